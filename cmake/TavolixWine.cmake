# Windows programs of a cross build run here under Wine, in a prefix of the build's own:
# build/<preset>/run-under-wine PROGRAM.exe [ARGUMENTS] runs one, and CTest runs every test
# program through it.
find_program(TAVOLIX_WINE wine REQUIRED)
find_program(TAVOLIX_WINESERVER wineserver REQUIRED)

set(TAVOLIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(TAVOLIX_WINE_RUN ${CMAKE_BINARY_DIR}/run-under-wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-under-wine.in ${TAVOLIX_WINE_RUN}
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVOLIX_WINE_RUN})

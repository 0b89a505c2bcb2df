# Windows programs of a cross build run here under Wine, in a prefix of the build's own:
# build/<preset>/run-under-wine PROGRAM.exe [ARGUMENTS] runs one, and CTest runs every test
# program through it.
find_program(TAVOLIX_WINE wine REQUIRED)
find_program(TAVOLIX_WINESERVER wineserver REQUIRED)
# Wine's own fonts (Debian's fonts-wine), which Debian's Wine leaves out of a new prefix.
find_path(TAVOLIX_WINE_FONTS sserife.fon PATHS /usr/share/wine/fonts NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(TAVOLIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# A font configuration without a single font folder: the prefix's programs see Wine's fonts
# only, as a Windows sees its own, never whatever fonts the machine has.
set(TAVOLIX_WINE_FONTCONFIG ${CMAKE_BINARY_DIR}/wine-fonts.conf)
file(WRITE ${TAVOLIX_WINE_FONTCONFIG}
     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
     "<fontconfig>\n</fontconfig>\n")
set(TAVOLIX_WINE_RUN ${CMAKE_BINARY_DIR}/run-under-wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-under-wine.in ${TAVOLIX_WINE_RUN}
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVOLIX_WINE_RUN})

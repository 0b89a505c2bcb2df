# Windows programs of a cross build run here under Wine, in a prefix of the build's own:
# build/<preset>/run-under-wine PROGRAM.exe [ARGUMENTS] runs one, and CTest runs every test
# program through it.
find_program(TAVOLIX_WINE wine REQUIRED)
find_program(TAVOLIX_WINESERVER wineserver REQUIRED)
# Wine's own fonts (Debian's fonts-wine), which Debian's Wine leaves out of a new prefix.
find_path(TAVOLIX_WINE_FONTS sserife.fon PATHS /usr/share/wine/fonts NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(TAVOLIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# Tests run side by side, each in a prefix of its own that CTest gives it (the resource
# wine_prefix, RESOURCE_GROUPS wine_prefix:1): as many prefixes as cmake/wine-resources.json,
# which the test preset hands to ctest, lists, with the ids 0, 1, ... that run-under-wine maps
# to folders.
set(TAVOLIX_WINE_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/wine-resources.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVOLIX_WINE_RESOURCES})
file(READ ${TAVOLIX_WINE_RESOURCES} wine_resources)
string(JSON TAVOLIX_WINEPREFIX_COUNT LENGTH "${wine_resources}" local 0 wine_prefix)
math(EXPR last_prefix "${TAVOLIX_WINEPREFIX_COUNT} - 1")
foreach(index RANGE ${last_prefix})
    string(JSON id GET "${wine_resources}" local 0 wine_prefix ${index} id)
    if(NOT id STREQUAL index)
        message(FATAL_ERROR "${TAVOLIX_WINE_RESOURCES}: wine_prefix ${index} has the id '${id}'")
    endif()
endforeach()
# Tests that run Wine programs: after the prefixes are made (the fixture wine), each in a prefix
# of its own, which no other test uses while it runs.
function(tavolix_in_wine_prefix)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_GROUPS wine_prefix:1)
endfunction()
# A font configuration without a single font folder: the prefix's programs see Wine's fonts
# only, as a Windows sees its own, never whatever fonts the machine has.
set(TAVOLIX_WINE_FONTCONFIG ${CMAKE_BINARY_DIR}/wine-fonts.conf)
file(WRITE ${TAVOLIX_WINE_FONTCONFIG}
     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
     "<fontconfig>\n</fontconfig>\n")
# The locale every Wine process gets (read by the starter as it runs).
set(TAVOLIX_WINE_LOCALE ${CMAKE_CURRENT_LIST_DIR}/wine-utf8-locale.sh)
set(TAVOLIX_WINE_RUN ${CMAKE_BINARY_DIR}/run-under-wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-under-wine.in ${TAVOLIX_WINE_RUN}
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVOLIX_WINE_RUN})

# Compiles through ccache where it is installed. Its cache lies in the user's cache folder
# (ccache's own default, ~/.cache/ccache), outside the checkout, so a fresh clone of the same
# sources compiles from it too. The compiler's whole command line is part of each entry's key:
# sanitizer, fuzzer and hardening flags as much as the sources and headers.
option(TAVOLIX_CCACHE "Compile through ccache when it is installed" ON)
find_program(TAVOLIX_CCACHE_PROGRAM ccache)
if(TAVOLIX_CCACHE AND TAVOLIX_CCACHE_PROGRAM)
    set(TAVOLIX_CCACHE_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher)
    # The launcher's paths in single quotes: a ' in one ends the quotes, is written escaped and
    # opens them again.
    foreach(path PROJECT_SOURCE_DIR CMAKE_BINARY_DIR TAVOLIX_CCACHE_PROGRAM)
        string(REPLACE "'" "'\\''" quoted_${path} "${${path}}")
    endforeach()
    configure_file(${CMAKE_CURRENT_LIST_DIR}/ccache-launcher.in ${TAVOLIX_CCACHE_LAUNCHER}
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
                   @ONLY)
    foreach(language C CXX)
        if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
            set(CMAKE_${language}_COMPILER_LAUNCHER ${TAVOLIX_CCACHE_LAUNCHER})
        endif()
    endforeach()
endif()

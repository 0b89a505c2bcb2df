# The hardening a distribution builds its own packages with, for everything built here: canaries
# on the stack, no stack jumps past the guard page, control-flow marks, and the relocation table
# read-only from start-up on. Fortify needs the optimiser, and the sanitizers check the same calls
# more closely, so it is left out where either is missing.
if(TAVOLIX_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(TAVOLIX_FORTIFY OFF)
else()
    set(TAVOLIX_FORTIFY ON)
endif()

if(NOT WIN32)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
    if(TAVOLIX_FORTIFY)
        add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    endif()
    add_link_options(LINKER:-z,relro,-z,now)
endif()

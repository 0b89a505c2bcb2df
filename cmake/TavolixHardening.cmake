# The hardening each platform expects of a program, for everything built here. Fortify needs the
# optimiser's object sizes, and the sanitizers check the same calls more closely, so it is left
# out where either is missing.
if(TAVOLIX_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(TAVOLIX_FORTIFY OFF)
else()
    set(TAVOLIX_FORTIFY ON)
endif()

# For the compilers only: the resource compiler takes none of these.
set(code "$<COMPILE_LANGUAGE:C,CXX>")
add_compile_options("$<${code}:-fstack-protector-strong>")
if(TAVOLIX_FORTIFY)
    add_compile_options("$<${code}:-U_FORTIFY_SOURCE>" "$<${code}:-D_FORTIFY_SOURCE=2>")
endif()

if(WIN32)
    # GCC's libssp, whose guard is seeded through ADVAPI32, and the PE header's
    # TERMINAL_SERVER_AWARE; ASLR with high-entropy addresses and NX are binutils' defaults. GCC
    # has no Control Flow Guard and MinGW's runtime no CET shadow stack: neither is claimed.
    add_link_options(-fstack-protector-strong -Wl,--tsaware)
else()
    # As a distribution builds its own packages: no stack jumps past the guard page, control-flow
    # marks, and the relocation table read-only from start-up on.
    add_compile_options("$<${code}:-fstack-clash-protection>" "$<${code}:-fcf-protection>")
    add_link_options(LINKER:-z,relro,-z,now)
endif()

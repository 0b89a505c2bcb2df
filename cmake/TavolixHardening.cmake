# The hardening each platform expects of a program, for everything built here, as distributions
# build their own packages. For the tests that check them: TAVOLIX_FORTIFY_FLAG, the fortify
# definition every source is compiled with, and TAVOLIX_CONTROL_FLOW_FLAG, the processor's flag
# for control-flow marks (each empty when there is none).

# Fortify reads object sizes that only the optimiser works out, and the sanitizers check the same
# calls more closely: it is on where this build's own flags optimise (the last -O wins, as with
# the compiler) and no sanitizer is. A level the builder's flags choose themselves is kept.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(build_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
string(REGEX MATCHALL "(^| )-O[^ ]*" optimisations "${build_flags}")
list(POP_BACK optimisations optimisation)
string(STRIP "${optimisation}" optimisation)
string(REGEX MATCH "-D *_FORTIFY_SOURCE(=[^ ]*)?" builders_fortify "${build_flags}")
if(TAVOLIX_SANITIZE OR optimisation STREQUAL "" OR optimisation STREQUAL "-O0")
    set(TAVOLIX_FORTIFY_FLAG "")
elseif(builders_fortify)
    set(TAVOLIX_FORTIFY_FLAG "${builders_fortify}")
else()
    set(TAVOLIX_FORTIFY_FLAG -D_FORTIFY_SOURCE=2)
endif()

# For the compilers only: the resource compiler takes none of these.
set(code "$<COMPILE_LANGUAGE:C,CXX>")
add_compile_options("$<${code}:-fstack-protector-strong>")
if(TAVOLIX_FORTIFY_FLAG AND NOT builders_fortify)
    # Some compilers define a level of their own when optimising.
    add_compile_options("$<${code}:-U_FORTIFY_SOURCE>" "$<${code}:${TAVOLIX_FORTIFY_FLAG}>")
endif()

if(WIN32)
    # GCC's libssp, whose guard is seeded through ADVAPI32; ASLR with high-entropy addresses, NX
    # and TERMINAL_SERVER_AWARE in the PE header, asked for rather than left to the linker's
    # defaults. GCC has no Control Flow Guard and MinGW's runtime no CET shadow stack: neither is
    # claimed.
    add_link_options(-fstack-protector-strong
                     LINKER:--dynamicbase,--high-entropy-va,--nxcompat,--tsaware)
else()
    # No stack jumps past the guard page, and the relocation table read-only from start-up on.
    add_compile_options("$<${code}:-fstack-clash-protection>")
    add_link_options(LINKER:-z,relro,-z,now)
    # Control-flow marks where the processor has them: CET on x86, PAC and BTI on arm64; other
    # processors' compilers reject both flags.
    set(TAVOLIX_CONTROL_FLOW_FLAG "")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
        set(TAVOLIX_CONTROL_FLOW_FLAG -fcf-protection)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        set(TAVOLIX_CONTROL_FLOW_FLAG -mbranch-protection=standard)
    endif()
    if(TAVOLIX_CONTROL_FLOW_FLAG)
        add_compile_options("$<${code}:${TAVOLIX_CONTROL_FLOW_FLAG}>")
    endif()
endif()

# The Windows edition hardened as Windows expects of a program: a canary on every stack frame
# holding an array or an address taken (GCC's libssp, whose guard is seeded through ADVAPI32),
# fortified string and memory calls where the optimiser knows the sizes, and the PE header's
# TERMINAL_SERVER_AWARE. ASLR with high-entropy addresses and NX are binutils' defaults.
# GCC has no Control Flow Guard and MinGW's runtime no CET shadow stack: neither is claimed.
add_compile_options(-fstack-protector-strong)
# Fortification needs the optimiser's object sizes; a debug build has none.
add_compile_definitions($<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>)
add_link_options(-fstack-protector-strong -Wl,--tsaware)

# Strict warnings for the project's own targets only; third-party headers come in as system headers.
function(tavolix_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
        -Wnull-dereference -Wformat=2 -Werror)
endfunction()

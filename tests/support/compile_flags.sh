# Shared by the hardening tests (sourced, not run): what a binary cannot show of its hardening is
# read from how each of its sources was compiled.

# Prints what is missing and returns 1 unless every C and C++ compile command of the database
# carries each flag.
#   every_source_compiled_with COMPILE_COMMANDS FLAG...
every_source_compiled_with() {
    local database=$1 commands missing flag result=0
    shift
    commands=$(grep '"command":.* -c ' "$database" || true)
    if [ -z "$commands" ]; then
        echo "FAIL: no compile command read from $database" >&2
        return 1
    fi
    for flag in "$@"; do
        missing=$(grep -vF -- " $flag " <<<"$commands" || true)
        if [ -n "$missing" ]; then
            echo "FAIL: $(wc -l <<<"$missing") sources compiled without $flag, as" \
                "$(head -n 1 <<<"$missing")" >&2
            result=1
        fi
    done
    return $result
}

#!/usr/bin/env bash
# The analysis cache (scripts/cached-analysis) replays a stored result only when nothing that
# decides it has changed. Each row changes one thing in a one-source project, runs the cache over
# it and expects the source analysed again or taken from the cache; a fake clang-tidy records its
# calls and reports a finding naming the source's path and the folder it ran in.
#
#   analysis_cache_test.sh CACHED_ANALYSIS CXX
set -euo pipefail

cached_analysis=$(realpath "$1")
cxx=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache
export TAVOLIX_ANALYSIS_TOOL=$scratch/bin/clang-tidy
unset TAVOLIX_ANALYSIS_CACHE
bin=$scratch/bin
status=0

mkdir "$bin"
echo "fake clang-tidy 1" >"$bin/version"
: >"$bin/calls"
cat >"$bin/clang-tidy" <<'EOF'
#!/usr/bin/env bash
# --version prints the file version beside it; an analysis adds a line to the file calls beside
# it, kills itself if a file crash is there, runs the file edit if there (a change made while it
# reads), and reports a finding in the source, its last argument.
here=$(dirname "$0")
if [ "$1" = --version ]; then
    cat "$here/version"
    exit 0
fi
echo "$*" >>"$here/calls"
[ ! -e "$here/crash" ] || kill -KILL $$
[ ! -e "$here/edit" ] || . "$here/edit"
echo "${*: -1}:3:5: warning: planted finding [fake-check]"
echo "1 warning treated as an error, in $PWD" >&2
exit 1
EOF
chmod +x "$bin/clang-tidy"

# Its compile database names the project where it lies, as a configuration in a clone would, and
# a folder of headers outside it, whose name sorts between the project's two places.
write_database() {
    cat >"$1/build/compile_commands.json" <<EOF
[{"directory": "$1/build", "file": "$1/src/main.cpp",
  "command": "$cxx -I$1/src -isystem $scratch/m ${2:-} -std=c++20 -o main.o -c $1/src/main.cpp"}]
EOF
}
mkdir "$scratch/m"
echo "int outside_value();" >"$scratch/m/outside.h"
project=$scratch/project
mkdir -p "$project/src" "$project/build"
echo "Checks: '-*,fake-check'" >"$project/.clang-tidy"
cat >"$project/src/shared.h" <<'EOF'
int shared_value();
#ifdef __clang__
int clang_only_a();
#endif
EOF
cat >"$project/src/main.cpp" <<'EOF'
#include <outside.h>

#include "shared.h"

int main() { return shared_value(); }  // NOLINT(other-check)
EOF
write_database "$project"

# A clone at another path, configured there.
# shellcheck disable=SC2317  # called from a row of the table below
copy_project() {
    mkdir "$scratch/a"
    cp -r "$project" "$scratch/a/"
    project=$scratch/a/project
    write_database "$project"
    cd "$project"
}

failed() {
    echo "FAIL: $name: $*" >&2
    status=1
}

cd "$project"
# name | change made in the project first | run under | tally | calls | outcome
while IFS='|' read -r -u 3 name change runner tally calls outcome; do
    eval "$change"
    calls_before=$(wc -l <"$bin/calls")
    cache_before=$(ls -A "$XDG_CACHE_HOME/tavolix/analysis" 2>/dev/null || true)
    : >"$scratch/tally"
    run_status=0
    # shellcheck disable=SC2086  # the runner is split into its words on purpose
    TAVOLIX_ANALYSIS_TALLY=$scratch/tally $runner "$cached_analysis" -p=build -quiet \
        "$project/src/main.cpp" >"$scratch/output" 2>&1 </dev/null || run_status=$?

    [ "$(paste -sd ' ' "$scratch/tally")" = "${tally/-/}" ] ||
        failed "expected '$tally', told '$(paste -sd ' ' "$scratch/tally")'"
    made=$(($(wc -l <"$bin/calls") - calls_before))
    [ "$made" -eq "$calls" ] || failed "expected $calls calls of the analyser, made $made"
    case $outcome in
        finding)
            expected="$project/src/main.cpp:3:5: warning: planted finding [fake-check]
1 warning treated as an error, in $project"
            [ "$run_status" -eq 1 ] || failed "exit status $run_status, expected 1"
            [ "$(cat "$scratch/output")" = "$expected" ] ||
                failed "output: $(cat "$scratch/output"); expected: $expected"
            ;;
        killed)
            [ "$run_status" -eq 137 ] || failed "exit status $run_status, expected 137 (SIGKILL)"
            ;;
        "not stored" | "without the cache")
            [ "$run_status" -eq 1 ] || failed "exit status $run_status, expected 1"
            grep -qF "${outcome/not stored/result not stored}" "$scratch/output" ||
                failed "no word of it: $(cat "$scratch/output")"
            [ "$(ls -A "$XDG_CACHE_HOME/tavolix/analysis")" = "$cache_before" ] ||
                failed "left in the cache: $(ls -A "$XDG_CACHE_HOME/tavolix/analysis")"
            ;;
    esac
done 3<<'ROWS'
first run|:||analysed|1|finding
nothing changed|:||cached|0|finding
a header it includes|echo 'int other_value();' >>src/shared.h||analysed|1|finding
.clang-tidy|echo "WarningsAsErrors: '*'" >>.clang-tidy||analysed|1|finding
the analyser's version|echo "fake clang-tidy 2" >"$bin/version"||analysed|1|finding
a NOLINT comment alone|sed -i 's/NOLINT(other-check)/NOLINT(fake-check)/' src/main.cpp||analysed|1|finding
a branch only clang reads|sed -i 's/clang_only_a/clang_only_b/' src/shared.h||analysed|1|finding
the compile command|write_database "$project" -DTAVOLIX_PLANTED||analysed|1|finding
a header it includes missing|mv src/shared.h src/shared.h.away||analysed|1|finding
still missing|:||analysed|1|finding
back again|mv src/shared.h.away src/shared.h||cached|0|finding
copied to another path|copy_project||cached|0|finding
the cache switched off|:|env TAVOLIX_ANALYSIS_CACHE=off|analysed|1|finding
the analyser killed|echo "fake clang-tidy 2b" >"$bin/version"; touch "$bin/crash"||analysed|1|killed
after the analyser was killed|rm "$bin/crash"||analysed|1|finding
again|:||cached|0|finding
the result cannot be stored|echo "fake clang-tidy 3" >"$bin/version"|strace -o /dev/null -e inject=rename:error=EIO|analysed|1|not stored
after it could not be stored|:||analysed|1|finding
killed before its result is in place|echo "fake clang-tidy 4" >"$bin/version"|strace -o /dev/null -e inject=fsync:signal=KILL|-|1|killed
after that kill|:||analysed|1|finding
again|:||cached|0|finding
a header changed while analysed|echo "fake clang-tidy 5" >"$bin/version"; echo 'echo "int late();" >>src/shared.h' >"$bin/edit"||analysed|1|not stored
the header as it was then|rm "$bin/edit"; sed -i '$d' src/shared.h||analysed|1|finding
again|:||cached|0|finding
an entry not of this script|for entry in "$XDG_CACHE_HOME"/tavolix/analysis/*.json; do echo '{"status": 256, "stdout": "", "stderr": ""}' >"$entry"; done||analysed|1|finding
a cache folder others may write|chmod 777 "$XDG_CACHE_HOME/tavolix/analysis"||analysed|1|without the cache
one whose parent others may write|chmod 700 "$XDG_CACHE_HOME/tavolix/analysis"; chmod 777 "$XDG_CACHE_HOME/tavolix"||analysed|1|without the cache
the folders the user's alone again|chmod 700 "$XDG_CACHE_HOME/tavolix"||cached|0|finding
ROWS

# A configuration named by file is not in the key: such a call goes to the analyser as it is.
name="a configuration file"
calls_before=$(wc -l <"$bin/calls")
: >"$scratch/tally"
TAVOLIX_ANALYSIS_TALLY=$scratch/tally "$cached_analysis" -p=build --config-file=.clang-tidy \
    -quiet "$project/src/main.cpp" >/dev/null 2>&1 || true
[ "$(wc -l <"$bin/calls")" -eq $((calls_before + 1)) ] || failed "the analyser was not called"
[ ! -s "$scratch/tally" ] || failed "went through the cache: $(cat "$scratch/tally")"


# Pruning removes what no run used for 30 days; a result given again counts as used.
name=pruning
cache=$XDG_CACHE_HOME/tavolix/analysis
find "$cache" -type f -exec touch -d '40 days ago' {} +
touch -d '2 days ago' "$cache/.new-left-by-a-kill"
"$cached_analysis" -p=build -quiet "$project/src/main.cpp" >/dev/null 2>&1 || true
mapfile -t used < <(find "$cache" -type f -newermt '1 day ago')
[ ${#used[@]} -eq 1 ] || failed "used just now: ${used[*]}"
"$cached_analysis" --prune
[ "$(find "$cache" -type f)" = "${used[*]}" ] || failed "left: $(find "$cache" -type f)"

exit $status

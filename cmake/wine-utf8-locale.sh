# Sourced by the Wine starter and by the tests that start Wine themselves. Wine turns a Windows
# file name into a Unix one through the locale's character set: in the C locale a Cyrillic name
# has no Unix form, where Windows itself has no such limit. A locale of the caller's that is UTF-8
# throughout is kept (it also gives Wine its code page); any other gives way to C.UTF-8, which
# every Debian has.
#
# `locale` takes each category from the environment as a program does (LC_ALL before LC_CTYPE
# before LANG, from LOCPATH where set) and complains when one cannot be had: Wine, setting them
# all at once, would then run in the C locale.
if [ "$(locale charmap 2>&1)" != UTF-8 ]; then
    LC_ALL=C.UTF-8
    export LC_ALL
    unset LOCPATH
fi

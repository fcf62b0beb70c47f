#!/usr/bin/env bash
# The bash completion of zelvaro-cli against the program's own help: every command, every
# option of every command and every --format value, nothing more; and the listed values. The
# program is completed as found on PATH and by its path.
#   bash_completion.sh <zelvaro-cli> <completion file>
set -uo pipefail
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ "$(basename "$cli")" = zelvaro-cli ] || { echo "FAIL: $cli is not named zelvaro-cli" >&2; exit 1; }
PATH="$(dirname "$cli"):$PATH"
# shellcheck disable=SC1090
source "$2"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

complete_words() {  # the words of the command line, the last one being completed
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _zelvaro_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
}
expect() {  # what, expected words (lines), actual words (lines)
    [ "$2" = "$3" ] || fail "$1: expected [$(echo $2)], completed [$(echo $3)]"
}

commands=$("$cli" --help | sed -n 's/^  zelvaro-cli \([a-z]*\) \[Optionen\].*/\1/p' | sort -u)
[ -n "$commands" ] || fail "no command in the help"
expect "commands" "$(printf '%s\n' $commands -h --help -V --version | sort -u)" "$(complete_words zelvaro-cli '')"
for command in $commands; do
    help=$("$cli" "$command" --help)
    options=$(grep -oE '^  (-[A-Za-z], )?--[a-z-]+' <<<"$help" | tr -d ' ' | tr ',' '\n' | sort -u)
    expect "options of $command" "$options" "$(complete_words zelvaro-cli "$command" -)"
    formats=$(sed -n 's/^  --format \([a-z|]*\).*/\1/p' <<<"$help" | tr '|' '\n' | sort -u)
    if [ -n "$formats" ]; then
        expect "formats of $command" "$formats" "$(complete_words zelvaro-cli "$command" --format '')"
        expect "formats of $command after =" "$formats" "$(complete_words zelvaro-cli "$command" --format = '')"
    fi
done
expect "objects" "$(printf '%s\n' M3 M30 M31 M32 M33 M34 M35 M36 M37 M38 M39)" \
    "$(complete_words zelvaro-cli hoehenverlauf --objekt M3)"
expect "a value of the user's own" "" "$(complete_words zelvaro-cli nachtplan --datum '')"
expect "by its path" "nachtplan naechte" "$(complete_words "$cli" na | tr '\n' ' ' | sed 's/ $//')"
if [ -r /usr/share/zoneinfo/tzdata.zi ]; then
    expect "zones" "Europe/Berlin" "$(complete_words zelvaro-cli naechte --zeitzone Europe/Berl)"
fi
[ "$failed" = 0 ] && echo "the completion offers every command and option of the help"
exit "$failed"

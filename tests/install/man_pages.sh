#!/usr/bin/env bash
# Both manual pages against the programs' own help: zelvaro-cli(1) names every command of
# `zelvaro-cli --help` (and of a command's own "Aufruf:" line), and in the section "OPTIONEN VON <BEFEHL>" every option of
# `zelvaro-cli BEFEHL --help` (with its --format values) and no option the command does not
# have; every option is described somewhere as an entry of its own. zelvaro(1) describes every
# option of `zelvaro --help`. Both carry the version and a section on each subject a user meets
# in both programs.
#   man_pages.sh <zelvaro-cli> <zelvaro> <folder of the pages>
set -uo pipefail
cli="$1" window="$2" pages="$3"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The page as plain words: roff's minus signs as "-", font changes and quotes gone.
plain() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\&//g' -e 's/"//g' "$1"; }
section() {  # page, title: the lines of that section
    plain "$1" | awk -v title="$2" '
        /^\.SH / { name = substr($0, 5); inside = (name == title); next }
        inside'
}
entries() {  # page: the tag lines of its .TP/.TQ entries
    plain "$1" | awk 'tag { print; tag = 0 } /^\.T[PQ]( |$)/ { tag = 1 }'
}
options_in() { grep -oE -- '(^|[^a-z-])(--[a-z][a-z0-9-]*|-[A-Za-z])\b' | grep -oE -- '-+[A-Za-z][a-z0-9-]*' | sort -u; }
help_options() {  # help text on stdin: the options it lists, one a line
    grep -oE '^  (-[A-Za-z], )?--[a-z][a-z0-9-]*' | tr -d ' ' | tr ',' '\n' | sort -u
}
GENERAL="-h --help -V --version"
without_general() { grep -vxF -e -h -e --help -e -V -e --version; }
upper() { tr '[:lower:]' '[:upper:]' <<<"$1"; }

cli_page="$pages/zelvaro-cli.1"
window_page="$pages/zelvaro.1"
for page in "$cli_page" "$window_page"; do [ -f "$page" ] || { echo "FAIL: no $page" >&2; exit 1; }; done

# The version of the pages is the programs'.
version=$("$cli" --version | awk '{print $2}')
for page in "$cli_page" "$window_page"; do
    grep -q "^\.TH .*\"Zelvaro $version\"" "$page" || fail "$(basename "$page"): not version $version"
done

help=$("$cli" --help)
commands=$(sed -n 's/^  zelvaro-cli \([a-z][a-z-]*\)\( .*\)\?$/\1/p' <<<"$help" | sort -u)
[ -n "$commands" ] || fail "no command in zelvaro-cli --help"
cli_entries=$(entries "$cli_page")
command_entries=$(section "$cli_page" BEFEHLE | awk 'tag { print; tag = 0 } /^\.T[PQ]( |$)/ { tag = 1 }')
synopsis=$(section "$cli_page" ÜBERSICHT)
for command in $commands; do
    grep -qE "^\.B(R)? $command( |$)" <<<"$command_entries" || fail "zelvaro-cli(1): command $command not under BEFEHLE"
    grep -qE "^\.B zelvaro-cli $command( |$)" <<<"$synopsis" || fail "zelvaro-cli(1): command $command not in ÜBERSICHT"
done
for option in $GENERAL; do
    grep -qE -- "(^|[ ,])$option([ ,]|$)" <<<"$command_entries" || fail "zelvaro-cli(1): $option not under BEFEHLE"
done

documented=$(options_in <<<"$cli_entries")
for command in $commands; do
    command_help=$("$cli" "$command" --help)
    # A command of commands ("Aufruf: zelvaro-cli projekt anlegen|zeigen NAME"): each of them under BEFEHLE.
    for sub in $(sed -n "s/^Aufruf: zelvaro-cli $command \([a-z][a-z|]*\) .*/\1/p" <<<"$command_help" | tr '|' ' '); do
        grep -qE "^\.B(R)? $sub( |$)" <<<"$(section "$cli_page" BEFEHLE)" || fail "zelvaro-cli(1): $command $sub not under BEFEHLE"
    done
    options=$(help_options <<<"$command_help" | without_general)
    title="OPTIONEN VON $(upper "$command")"
    named=$(section "$cli_page" "$title" | options_in | grep -- '^--' | sort -u)
    if [ -z "$options" ]; then
        [ -z "$named" ] || fail "zelvaro-cli(1): $title names options that $command does not have: $(echo $named)"
        continue
    fi
    [ -n "$named" ] || { fail "zelvaro-cli(1): no section \"$title\""; continue; }
    missing=$(comm -23 <(echo "$options") <(echo "$named"))
    [ -z "$missing" ] || fail "zelvaro-cli(1): $title lacks $(echo $missing)"
    stale=$(comm -13 <(echo "$options") <(echo "$named"))
    [ -z "$stale" ] || fail "zelvaro-cli(1): $title names $(echo $stale), which $command --help does not list"
    undescribed=$(comm -23 <(echo "$options") <(echo "$documented"))
    [ -z "$undescribed" ] || fail "zelvaro-cli(1): no entry describes $(echo $undescribed) ($command)"
    formats=$(sed -n 's/^  --format \([a-z|]*\).*/\1/p' <<<"$command_help" | tr '|' ' ')
    if [ -n "$formats" ]; then
        format_entry=$(section "$cli_page" "$title" | awk 'tag { print; tag = 0 } /^\.T[PQ]( |$)/ { tag = 1 }' |
                       grep -E -- '--format ' | head -1)
        for format in $formats; do
            grep -qE "(^| )$format( |\||$)" <<<"${format_entry#*--format}" ||
                fail "zelvaro-cli(1): $title: --format without $format"
        done
    fi
done

window_options=$("$window" --help | help_options)
window_entries=$(section "$window_page" OPTIONEN | awk 'tag { print; tag = 0 } /^\.T[PQ]( |$)/ { tag = 1 }' | options_in)
missing=$(comm -23 <(echo "$window_options") <(echo "$window_entries"))
[ -z "$missing" ] || fail "zelvaro(1): OPTIONEN lacks $(echo $missing)"

# The subjects of both programs, each a section in both pages; a subject whose command or
# option has not come yet is not asked for.
all_help="$help"$'\n'$(for command in $commands; do "$cli" "$command" --help; done)
subjects=("GESPEICHERTE ORTE|--ort" "HORIZONT|--horizont" "EKOS|^  zelvaro-cli ekos "
          "PROJEKTE|^  zelvaro-cli projekt " "AUSRÜSTUNG|--ausruestung")
for subject in "${subjects[@]}"; do
    title=${subject%%|*} sign=${subject#*|}
    grep -qE -- "$sign" <<<"$all_help" || continue
    for page in "$cli_page" "$window_page"; do
        [ -n "$(section "$page" "$title")" ] || fail "$(basename "$page"): no section \"$title\""
    done
done

[ "$failed" = 0 ] && echo "both manual pages cover every command and option of the help"
exit "$failed"

#!/usr/bin/env bash
# The installed folder of the cross build, stripped, as a ZIP file that comes out the same
# bytes whenever and wherever it is packed: every entry in sorted order with the time of the
# last commit (SOURCE_DATE_EPOCH when it is set, else the changelog's), modes without the
# umask's, no owner and no extra time fields. Called by windows.sh and by the test that packs
# twice.
#   pack_zip.sh BUILD FOLDER ZIP     (FOLDER's name is the ZIP's top folder)
set -euo pipefail
build="$1" folder="$2" zip="$3"
cd "$(dirname "$0")/../.."

# No package whose LIZENZEN.txt leaves out one of its program files: each one newly shipped
# needs its entry there, with the third-party code built into it.
licences_name() {
    local file missing=()
    while IFS= read -r file; do
        grep -qF "$(basename "$file")" "$folder/LIZENZEN.txt" || missing+=("${file#"$folder"/}")
    done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \) | sort)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "LIZENZEN.txt nennt nicht: ${missing[*]}" >&2
        return 1
    fi
}

epoch="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null ||
                              dpkg-parsechangelog -l packaging/linux/changelog -STimestamp)}"
# strip writes it into the header of each program and library instead of the time of day.
export SOURCE_DATE_EPOCH="$epoch"
rm -rf "$folder" "$zip"
cmake --install "$build" --prefix "$folder" >/dev/null
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
licences_name
chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch -h -d "@$epoch" {} +
zip="$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")"
# zip writes DOS times, which are local: in UTC they are the same everywhere.
(cd "$(dirname "$folder")" && find "$(basename "$folder")" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$zip")

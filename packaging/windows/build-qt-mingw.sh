#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows with Debian 12's MinGW-w64 from Debian's own qt6-base
# source package (with Debian's four CVE patches), using Debian's host Qt 6.4.2 tools: qtbase's
# Core, Gui, Widgets, Network, Test and Xml, the windows platform plug-in, the JPEG/ICO/GIF
# image plug-ins and Schannel TLS. About 7 minutes on 8 cores and 1.3 GB of build folder.
#
# Usage: build-qt-mingw.sh WORKDIR PREFIX   (needs the build packages below installed)
#
# The source package comes through a private apt configuration in WORKDIR/apt: the system's own
# package sources, copied with their source entries switched on. The system's configuration
# stays as it is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
W=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
jobs=${JOBS:-$(nproc)}
version=6.4.2+dfsg-10
cd "$W"

if [ ! -f qt6-base_6.4.2+dfsg.orig.tar.xz ] || [ ! -f qt6-base_$version.debian.tar.xz ]; then
    apt=$W/apt
    rm -rf "$apt" && mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    # One-line entries get a deb-src twin; deb822 entries take "deb-src" beside "deb".
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt/sources.list"
    else
        : > "$apt/sources.list"
    fi
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types: *deb *$/Types: deb-src/' "$file" > "$apt/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" > "$apt/sources.list.d/$(basename "$file")"
    done
    private=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
             -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1")
    apt-get "${private[@]}" update -qq
    apt-get "${private[@]}" source --download-only qt6-base=$version
fi

rm -rf src deb && mkdir -p src deb
tar -xf qt6-base_6.4.2+dfsg.orig.tar.xz -C src
tar -xf qt6-base_$version.debian.tar.xz -C deb
qtsrc=$W/src/qtbase-everywhere-src-6.4.2
for p in cve-2023-32762.diff cve-2023-32763.diff cve-2023-33285.diff cve-2023-24607.patch; do
    (cd "$qtsrc" && patch -p1 -s < "$W/deb/debian/patches/$p")
done

# -no-feature-tabletevent: Debian's source lacks src/3rdparty/wintab. Keep direct2d on: without
# it 6.4.2 fails to link qwindows.dll. -no-freetype: Windows draws text with DirectWrite/GDI
# (this also leaves out the "offscreen" platform plug-in).
rm -rf build "$prefix" && mkdir build && cd build
"$qtsrc"/configure -prefix "$prefix" -release -shared -xplatform win32-g++ -qt-host-path /usr \
    -nomake tests -nomake examples -no-feature-sql -no-dbus -no-icu -no-opengl -no-feature-vulkan \
    -no-openssl -schannel -qt-zlib -qt-libjpeg -qt-libpng -qt-pcre -qt-harfbuzz -no-freetype \
    -qt-doubleconversion -no-feature-tabletevent -no-feature-printsupport -no-feature-concurrent \
    -no-feature-gssapi -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake > "$W/configure.log" 2>&1
cmake --build . --parallel "$jobs" > "$W/build.log" 2>&1
cmake --install . > "$W/install.log" 2>&1
rm -rf "$W/build" "$W/src" "$W/deb"

#!/usr/bin/env bash
# The Windows program built and checked on Linux (called by ./setup.sh, which installs the
# packages first).
#   windows.sh windows       cross-builds with MinGW-w64 and packs build-windows/Zelvaro-1.0.0-win64.zip
#                            and the installer build-windows/Zelvaro-1.0.0-Setup.exe
#   windows.sh windows-test  the same with the tests, then runs them and the installer under Wine
#                            on an Xvfb display
# ZELVARO_JOBS: parallel build jobs (default: every processor).
# The cross-built Qt: the folder ZELVARO_MINGW_QT, else ~/.cache/zelvaro/qt-6.4.2-mingw-w64-x86_64,
# unpacked there from the archive ZELVARO_MINGW_QT_ARCHIVE or built by build-qt-mingw.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
mode="$1"
here=packaging/windows
jobs="${ZELVARO_JOBS:-$(nproc)}"  # parallel build jobs
cache="${XDG_CACHE_HOME:-$HOME/.cache}/zelvaro"
package=Zelvaro-1.0.0-win64
setup=Zelvaro-1.0.0-Setup.exe
build=build-windows
wine="$(command -v wine || echo /usr/lib/wine/wine64)"

cross_qt() {
    if [ -n "${ZELVARO_MINGW_QT:-}" ]; then
        qt="$(cd "$ZELVARO_MINGW_QT" && pwd)"
        return
    fi
    qt="$cache/qt-6.4.2-mingw-w64-x86_64"
    [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] && return
    mkdir -p "$cache"
    if [ -n "${ZELVARO_MINGW_QT_ARCHIVE:-}" ]; then
        echo "Entpacke $ZELVARO_MINGW_QT_ARCHIVE"
        tar -xJf "$ZELVARO_MINGW_QT_ARCHIVE" -C "$cache"
    else
        echo "Baue Qt 6.4.2 für Windows aus Debians qt6-base-Quellen (einige Minuten) …"
        "$here/build-qt-mingw.sh" "$cache/qt-build" "$qt"
    fi
}

# GoogleTest from Debian's source package googletest, built with MinGW once.
cross_gtest() {
    gtest="$cache/googletest-mingw"
    [ -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ] && return
    cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/$here/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$cache/googletest-build" -- -j"$jobs" --quiet
    cmake --install "$cache/googletest-build" >/dev/null
    rm -rf "$cache/googletest-build"
}

cross_build() {  # ON or OFF: with the tests
    # stb is header-only; its folder alone, not all of /usr/include, goes to the cross compiler.
    mkdir -p "$build/stb-include"
    ln -sfn /usr/include/stb "$build/stb-include/stb"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/$here/mingw-w64-x86_64.cmake" \
        -DCROSS_ROOTS="$qt;${gtest:-}" -DCMAKE_PREFIX_PATH="$qt;${gtest:-}" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DZELVARO_STB_INCLUDE_DIR="$PWD/$build/stb-include" \
        -DZELVARO_BUILD_TESTS="$1" -DZELVARO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -- -j"$jobs" --quiet
}

# The installed folder, stripped, as a ZIP file (the same bytes each time: pack_zip.sh).
pack() {
    local folder="$build/$package"
    "$here/pack_zip.sh" "$build" "$folder" "$build/$package.zip"
    echo "$build/$package.zip ($(du -sh "$folder" | cut -f1) entpackt)"
    installer "$folder"
}

# The same folder as an NSIS installer with German texts.
installer() {
    local folder="$1" lists="$build/nsis" setup="$build/$setup"
    mkdir -p "$lists"
    python3 "$here/nsis_lists.py" "$folder" "$lists/install.nsh" "$lists/uninstall.nsh"
    rm -f "$setup"
    makensis -V2 -DVERSION=1.0.0 -DSOURCE="$PWD/$folder" -DOUTFILE="$PWD/$setup" \
        -DSIZE_KB="$(du -sk "$folder" | cut -f1)" -DFILES="$PWD/$lists/install.nsh" \
        -DUNFILES="$PWD/$lists/uninstall.nsh" "$here/zelvaro.nsi" >/dev/null
    echo "$setup ($(du -sh "$setup" | cut -f1))"
}

case "$mode" in
    windows)
        cross_qt
        cross_build OFF
        pack ;;
    windows-test)
        cross_qt
        cross_gtest
        cross_build ON
        pack
        # The Linux build for the comparison of the command-line outputs.
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build build --target zelvaro-cli -- -j"$jobs" --quiet
        # Xvfb keeps its screen as a file there, for the screenshot.
        mkdir -p "$build/xvfb"
        exec xvfb-run -a -s "-screen 0 1600x1000x24 -fbdir $PWD/$build/xvfb" \
            "$here/wine_tests.sh" "$build" "$qt" "$package" "$setup" ;;
    *) echo "Aufruf: windows.sh windows|windows-test" >&2; exit 2 ;;
esac

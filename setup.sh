#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds in release mode, then starts Zelvaro
# (`./setup.sh run`), runs every test (`./setup.sh test`: the release build, the same tests
# under the sanitizers, and a short run of every fuzz target), the benchmarks
# (`./setup.sh bench`) or the fuzz targets for longer (`./setup.sh fuzz [SECONDS] [TARGET …]`).
# `./setup.sh package` builds the Debian package build/zelvaro_1.0.0_amd64.deb.
# `./setup.sh ekos-check` loads six nights into KStars itself, side by side (minutes; needs no display);
# `./setup.sh windows` cross-builds the Windows program with MinGW-w64 into a ZIP file and an installer,
# `./setup.sh windows-test` runs its tests under Wine (packaging/windows/windows.sh).
set -euo pipefail
cd "$(dirname "$0")"

# A mistyped mode installs nothing.
mode="${1:-run}"
case "$mode" in
    run|test|bench|fuzz|package|ekos-check|windows|windows-test) ;;
    *) echo "Aufruf: ./setup.sh [run|test|bench|fuzz [SEKUNDEN] [ZIEL …]|package|ekos-check|windows|windows-test]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] && shift
# The call to repeat, in a hint; as a path, so that it also runs under su.
setup_call="$(printf '%q ' "$(case "$0" in */*) echo "$0" ;; *) echo "./$0" ;; esac)" "$mode" "$@")"
setup_call="${setup_call% }"

# What the programs need to build and run; `run` installs only these (Qt's German texts for
# the dialogs and standard buttons among them).
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-image-formats-plugins libstb-dev
          fonts-dejavu-core qt6-translations-l10n)
# What cpack needs to build the .deb: dpkg-shlibdeps and file.
PACKAGE_TOOLS=(dpkg-dev file)
# The tests, benchmarks, sanitizers and fuzzing, and for the install and package tests cpack's
# helpers and the checkers of the desktop files and the .deb; the screenshot scripts in tools/
# (a virtual screen, a window manager, pointer and capture), and xprop for the window's class;
# python3 for reading the data CSV and for the install test's stand-in sky service.
DEVELOPMENT_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
                      "${PACKAGE_TOOLS[@]}" appstream desktop-file-utils lintian
                      xvfb xauth openbox xdotool x11-utils imagemagick python3)
case "$mode" in
    run) ;;
    package) PACKAGES+=("${PACKAGE_TOOLS[@]}") ;;
    *) PACKAGES+=("${DEVELOPMENT_PACKAGES[@]}") ;;
esac
# The Windows build on Linux: MinGW-w64, Wine, Xvfb and xdotool for its tests, Qt's German translations,
# and what builds the cross Qt (packaging/windows/build-qt-mingw.sh) when none is given.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
                  binutils-mingw-w64-x86-64 wine64 xvfb xauth qt6-translations-l10n qt6-base-dev-tools
                  googletest dpkg-dev xz-utils patch zip unzip xdotool python3 nsis fonts-wine)

# tools/check_ekos_in_kstars.sh: KStars itself with the INDI server its Ekos needs, a virtual
# screen and a D-Bus session of its own (`./setup.sh ekos-check`).
EKOS_CHECK_PACKAGES=(kstars indi-bin xvfb xauth dbus imagemagick python3 libglib2.0-bin)

# How a command runs as root: directly as root, else through sudo (as_root); fails without
# either (Debian installed with a root password has no sudo).
as_root=()
find_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null 2>&1 || return 1
    as_root=(sudo)
}
# Without a way to root nothing is changed: the user is told how to go on.
need_root() {  # the missing packages, for the message
    find_root && return 0
    {
        echo "Es fehlen Debian-Pakete: $*"
        echo "Zum Installieren braucht setup.sh Root-Rechte, und sudo ist nicht installiert."
        echo "Entweder als root ausführen: su -c '$setup_call'"
        echo "oder sudo installieren (als root: apt-get install sudo; dann den Benutzer mit"
        echo "„adduser BENUTZER sudo“ aufnehmen und neu anmelden) und $setup_call wiederholen."
    } >&2
    exit 2
}

install_missing() {  # Debian packages
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    need_root "${missing[@]}"
    echo "Installiere: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
install_missing "${PACKAGES[@]}"

jobs="$(nproc)"

build() {  # build directory, then CMake options
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -- -j"$jobs" --quiet
}

build_release() { build build -DCMAKE_BUILD_TYPE=Release -DZELVARO_BUILD_TESTS=ON -DZELVARO_BUILD_BENCHMARKS=ON; }

# clang for both: its UBSan and libFuzzer come from the same compiler.
build_sanitized() {
    build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DZELVARO_SANITIZE=ON -DZELVARO_BUILD_BENCHMARKS=OFF
}
build_fuzz() {
    build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DZELVARO_FUZZ=ON -DZELVARO_BUILD_TESTS=OFF -DZELVARO_BUILD_BENCHMARKS=OFF
}

# Leaks are reported at exit and fail the program; every finding stops it at once.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/leak_suppressions.txt"

FUZZ_SMOKE_SECONDS=25

# The tests of locale-free reading run under Turkish rules, where "i" has no ASCII upper case.
TEST_LOCALE=tr_TR.UTF-8
make_test_locale() {
    locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8' && return 0
    install_missing locales
    find_root && "${as_root[@]}" localedef -i tr_TR -f UTF-8 "$TEST_LOCALE" >/dev/null 2>&1 ||
        echo "Das Gebietsschema $TEST_LOCALE ließ sich nicht erzeugen; seine Tests werden übersprungen." >&2
}

# The three parts of `test`; each chains with && because errexit is off where it is called.
release_tests() { build_release && ctest --test-dir build --output-on-failure -j"$jobs"; }
sanitizer_tests() { build_sanitized && ctest --test-dir build-asan --output-on-failure -j"$jobs"; }
fuzz_smoke() { build_fuzz && fuzz/run.sh build-fuzz "$FUZZ_SMOKE_SECONDS"; }

case "$mode" in
    run)
        # The programs and what `cmake --install build` takes; no tests, no benchmarks.
        build build -DCMAKE_BUILD_TYPE=Release -DZELVARO_BUILD_TESTS=OFF -DZELVARO_BUILD_BENCHMARKS=OFF
        exec build/zelvaro "$@" ;;
    package)
        # The programs and what the package takes, then the .deb beside them.
        build build -DCMAKE_BUILD_TYPE=Release -DZELVARO_BUILD_TESTS=OFF -DZELVARO_BUILD_BENCHMARKS=OFF
        # The archive members of the .deb take the umask's modes: Debian's, so it builds the same.
        (cd build && umask 022 && cpack >/dev/null)
        ls build/zelvaro_*.deb ;;
    test)
        failed=()
        step() {  # name, then the command
            local name="$1"
            shift
            echo "== $name"
            "$@" || failed+=("$name")
        }
        make_test_locale
        step "Tests" release_tests
        step "Tests mit ASan, LSan und UBSan" sanitizer_tests
        step "Fuzzing, $FUZZ_SMOKE_SECONDS s je Ziel" fuzz_smoke
        if [ ${#failed[@]} -gt 0 ]; then
            printf 'Fehlgeschlagen: %s\n' "${failed[@]}" >&2
            exit 1
        fi ;;
    bench)
        build_release
        build/bench/zelvaro_benchmarks "$@" && exec build/bench/zelvaro_window_benchmarks "$@" ;;
    fuzz)
        build_fuzz
        exec fuzz/run.sh build-fuzz "${1:-600}" "${@:2}" ;;
    ekos-check)
        install_missing "${EKOS_CHECK_PACKAGES[@]}"
        build_release
        exec tools/check_ekos_in_kstars.sh build/zelvaro-cli ;;
    windows|windows-test)
        install_missing "${WINDOWS_PACKAGES[@]}"
        exec packaging/windows/windows.sh "$mode" ;;
esac

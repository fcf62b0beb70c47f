#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds in release mode, then starts Zelvaro
# (`./setup.sh run`) or runs every test (`./setup.sh test`) or the benchmarks (`./setup.sh bench`).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-image-formats-plugins libstb-dev fonts-dejavu-core)

missing=()
for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installiere: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -- -j"$(nproc)" --quiet

mode="${1:-run}"
[ $# -gt 0 ] && shift
case "$mode" in
    run)  exec build/zelvaro "$@" ;;
    test) exec ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
    bench) build/bench/zelvaro_benchmarks "$@" && exec build/bench/zelvaro_window_benchmarks "$@" ;;
    *) echo "Aufruf: ./setup.sh [run|test|bench]" >&2; exit 2 ;;
esac

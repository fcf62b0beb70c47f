#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds in release mode, then runs Zelvaro
# (`./setup.sh run [options]`) or every test (`./setup.sh test`).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-image-formats-plugins libstb-dev)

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
    run)  exec build/zelvaro-cli nachtplan "$@" ;;
    test) exec ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
    bench) exec build/bench/zelvaro_benchmarks "$@" ;;
    *) echo "Aufruf: ./setup.sh [run|test|bench]" >&2; exit 2 ;;
esac

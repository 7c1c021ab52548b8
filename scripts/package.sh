#!/usr/bin/env bash
# Builds the Debian package for show computers into build-package/ and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-package"
bash "$root/scripts/setup.sh" >&2
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DWAVELUMINA_BUILD_TESTS=OFF -DWAVELUMINA_BUILD_BENCH=OFF >&2
cmake --build "$out" -j "$(nproc)" >&2
rm -f "$out"/wavelumina_*.deb
(cd "$out" && cpack -G DEB >&2)
ls "$out"/wavelumina_*.deb

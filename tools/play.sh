#!/usr/bin/env bash
# Builds KRV and starts it with data/ as its home folder; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRV_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target krv >/dev/null
cd "$root/data"
exec "$root/build/krv" "$@"

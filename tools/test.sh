#!/usr/bin/env bash
# Builds KRV with sanitizers and index checks and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
b="$root/build-test"
cmake -S "$root" -B "$b" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DKRV_SANITIZE=ON -DKRV_CHECKED=ON -DKRV_TESTS=ON -DKRV_WERROR=ON
cmake --build "$b" -j"$(nproc)"
cd "$b"
ctest --output-on-failure -j"$(nproc)" --timeout 600

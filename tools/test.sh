#!/usr/bin/env bash
# Builds KRV with sanitizers and index checks and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
b="$root/build-test"
# The compiler cache is shared by every checkout of the project: paths are
# taken relative to the checkout, so the same sources hit the same entries.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$b" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DKRV_SANITIZE=ON -DKRV_CHECKED=ON -DKRV_TESTS=ON -DKRV_WERROR=ON
# One full build at a time on this machine: parallel checkouts building at
# once would only thrash its memory.
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
flock /tmp/krv-build.lock cmake --build "$b" -j"$jobs"
cd "$b"
# The tests under tmux watch a real terminal in real time: they run one at a
# time after the rest, so a loaded machine cannot starve them.
ctest --output-on-failure -j"$(nproc)" --timeout 600 -E Tmux
ctest --output-on-failure --timeout 600 -R Tmux

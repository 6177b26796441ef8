#!/usr/bin/env bash
# Builds the fastest KRV: a Release build compiled with a profile of sample
# runs (profile feedback). A counting build first plays the bundled season
# with statistics, box scores and line scores, and a thousand games between
# two bundled teams, each in a scratch copy of data/; the second build is
# then compiled with where those runs went. The games are the same as those
# of any other build: only the layout and inlining of the code change.
#
#   tools/build-fast.sh [folder] [cmake options...]
#
# The folder (build-fast by default) receives the program (folder/krv);
# further options go to its cmake, e.g. -DKRV_BENCH=ON for the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-fast}
[ $# -gt 0 ] && shift
case $out in /*) ;; *) out="$root/$out" ;; esac
counting="$out-counting"
profile="$out-profile"
"$root/tools/setup.sh"

jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
common=(-DCMAKE_BUILD_TYPE=Release -DKRV_PROFILE_DIR="$profile")

# The counting build, and a profile made afresh by its runs.
rm -rf "$profile"
cmake -S "$root" -B "$counting" "${common[@]}" -DKRV_TESTS=OFF -DKRV_BENCH=OFF \
      -DKRV_PROFILE_GENERATE=ON -DKRV_PROFILE_USE=OFF >/dev/null
flock /tmp/krv-build.lock cmake --build "$counting" -j"$jobs" --target krv >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sample() {
    local home="$scratch/home"
    rm -rf "$home"
    cp -R "$root/data" "$home"
    # Unattended: no terminal, a fixed seed, nothing to read, a time limit.
    if ! (cd "$home" && KRV_HEADLESS=1 KRV_SEED=2041 timeout 600 "$counting/krv" "$@" </dev/null >/dev/null 2>&1); then
        echo "build-fast: the sample run krv $* failed" >&2
        exit 1
    fi
}
sample /SCH:2041.SCH /ST:RUN /BX:BOX.TXT /LS:Y /X:Y
sample /V:2041ABOR /H:2041NTID /N:1000 /X:Y

# The optimised build. Its objects are compiled again from scratch, so none
# is left over from an earlier profile.
cmake -S "$root" -B "$out" "${common[@]}" -DKRV_TESTS=OFF -DKRV_PROFILE_GENERATE=OFF -DKRV_PROFILE_USE=ON "$@" >/dev/null
cmake --build "$out" --target clean >/dev/null
flock /tmp/krv-build.lock cmake --build "$out" -j"$jobs" >/dev/null
echo "build-fast: $out/krv"

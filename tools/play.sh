#!/usr/bin/env bash
# Builds KRV and starts it in the player's own home folder; arguments go to
# the program. The home folder is $KRV_HOME, else $XDG_DATA_HOME/krv (by
# default ~/.local/share/krv); the bundled files of data/ are copied into it
# where it does not have them yet, so playing never writes into the checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRV_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target krv >/dev/null
home=${KRV_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/krv}
mkdir -p "$home"
cp -R -n "$root/data/." "$home/"
cd "$home"
status=0
"$root/build/krv" "$@" || status=$?
# Killed by a signal, the program could not give the terminal back itself.
if [ "$status" -ge 128 ] && [ -t 0 ] && [ -t 1 ]; then
  stty sane 2>/dev/null || true
  tput rmcup 2>/dev/null || true
  tput cnorm 2>/dev/null || true
fi
exit "$status"

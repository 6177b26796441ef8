#!/usr/bin/env bash
# Installs what KRV needs to build on a Debian machine (only what is missing).
set -euo pipefail
need=()
for p in g++ cmake make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux ccache pkg-config libsdl2-mixer-dev timgm6mb-soundfont libstb-dev libchafa-dev; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${need[@]}"
fi

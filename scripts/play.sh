#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --play
cmake --preset dev >/dev/null
cmake --build --preset dev --target kalotta -j "$(nproc)"
exec ./build/kalotta

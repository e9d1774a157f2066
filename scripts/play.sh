#!/usr/bin/env bash
# Installs what building and playing need (and says what), builds the game alone, without the
# tests, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --play
cmake --preset dev -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset dev --target kalotta -j "$(nproc)"
exec ./build/kalotta

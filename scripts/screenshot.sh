#!/usr/bin/env bash
# Refreshes docs/screenshot.png, the README's picture: builds the game (ci preset) and lets the
# real-window test of a level in play take it under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build --preset ci --target kalotta -j "$(nproc)"
mkdir -p docs
SHOT=$PWD/docs/screenshot.png GAME=$PWD/build-ci/kalotta bash tests/xvfb/game_screenshot.sh

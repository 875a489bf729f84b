#!/usr/bin/env bash
# Builds the program, creates the demo SQLite database under demo/ when absent, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-packages.sh
bash scripts/build.sh
if [ ! -f demo/vexqz.db ] || [ ! -f demo/vexqz.con ]; then
  ./build/src/app/vexqz --create-demo demo
fi
exec ./build/src/app/vexqz demo/vexqz.con "$@"

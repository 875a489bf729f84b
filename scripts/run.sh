#!/usr/bin/env bash
# Builds the program (not the tests: scripts/test.sh builds those), creates the demo SQLite
# database under demo/ when absent, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-packages.sh
bash scripts/build.sh vexqz
if [ ! -f demo/vexqz.db ] || [ ! -f demo/vexqz.con ]; then
  ./build/src/app/vexqz --create-demo demo
fi
exec ./build/src/app/vexqz demo/vexqz.con "$@"

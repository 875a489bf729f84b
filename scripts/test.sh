#!/usr/bin/env bash
# Builds and runs every test through ctest (fresh Debian machine: installs what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-packages.sh
bash scripts/build.sh
cd build
# Twice as many tests as cores: the PostgreSQL pass spends much of its time waiting for the
# server, and the SQLite tests fill those waits.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(( $(nproc) * 2 ))"

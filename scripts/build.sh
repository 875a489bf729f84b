#!/usr/bin/env bash
# Configures and builds into build/: everything, or the targets named (scripts/build.sh vexqz).
set -euo pipefail
cd "$(dirname "$0")/.."
# Optimised, without debug information: it took two fifths of the compile time. A developer
# wanting a debugger configures build/ with the default type (RelWithDebInfo) instead.
# The areas' files compile in batches (VEXQZ_UNITY): a whole build takes a fraction of the
# time; a developer editing and rebuilding often may prefer -DVEXQZ_UNITY=OFF.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DVEXQZ_UNITY=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"

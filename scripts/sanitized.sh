#!/usr/bin/env bash
# Builds the given tests under the address and undefined-behaviour sanitizers in build-asan/
# and runs them (SQLite, and PostgreSQL when VEXQZ_TEST_PG is set). By hand only: too slow
# for every run.
#
#   bash scripts/sanitized.sh tst_two_stations [tst_... ...]
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -gt 0 ]] || { echo "usage: $0 TEST..." >&2; exit 2; }
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -O1"
[[ -f build-asan/CMakeCache.txt ]] ||
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXQZ_UNITY=ON \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "-DCMAKE_CXX_FLAGS=$flags" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
        "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
for t in "$@"; do cmake --build build-asan -j4 --target "$t"; done
# Any report stops the test with a failure; Qt's and the drivers' own leaks are not ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
regex="^($(IFS='|'; echo "$*"))(_pg)?\$"
cd build-asan && QT_QPA_PLATFORM=offscreen ctest -R "$regex" --output-on-failure

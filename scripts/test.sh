#!/usr/bin/env bash
# Builds and runs every test through ctest (fresh Debian machine: installs what is missing).
# VEXQZ_TEST_JOBS sets how many tests run at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-packages.sh
bash scripts/build.sh

# The cores no other work keeps busy, measured over two seconds (all of them where that cannot be
# read): on a machine whose other cores are busy, tests started by the count of all its cores
# each got a fraction of one, and the longest came near ctest's limit.
free_cores() {
    local cores=$1 a b busy idle
    read -r -a a < /proc/stat 2>/dev/null || { echo "$cores"; return; }
    sleep 2
    read -r -a b < /proc/stat 2>/dev/null || { echo "$cores"; return; }
    # cpu user nice system idle iowait irq softirq steal
    idle=$(( (b[4] + b[5]) - (a[4] + a[5]) ))
    busy=$(( (b[1] + b[2] + b[3] + b[6] + b[7] + b[8]) - (a[1] + a[2] + a[3] + a[6] + a[7] + a[8]) ))
    if (( idle + busy <= 0 )); then echo "$cores"; return; fi
    echo $(( (cores * idle + (idle + busy) / 2) / (idle + busy) ))
}

# Twice as many tests as free cores: the PostgreSQL pass spends much of its time waiting for the
# server, and the SQLite tests fill those waits. Two at the least.
jobs=${VEXQZ_TEST_JOBS:-}
if [[ -z "$jobs" ]]; then
    free=$(free_cores "$(nproc)")
    jobs=$(( free * 2 ))
    (( jobs >= 2 )) || jobs=2
    echo "test.sh: $free of $(nproc) cores free, $jobs tests at a time"
fi
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"

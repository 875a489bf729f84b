#!/usr/bin/env bash
# Builds and runs every test through ctest (fresh Debian machine: installs what is missing).
# VEXQZ_TEST_JOBS sets how many tests run at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-packages.sh
bash scripts/build.sh

# The cores this run may use that no other work keeps busy, measured over two seconds (all of
# them where that cannot be read): on a machine whose other cores are busy, tests started by the
# count of all its cores each got a fraction of one, and the longest came near ctest's limit.
cpu_times() {
    # idle and busy ticks, summed over the cores this process may run on
    local allowed
    allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status 2>/dev/null)
    awk -v allowed="${allowed:-}" '
        BEGIN {
            n = split(allowed, parts, ",")
            for (i = 1; i <= n; i++) {
                if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; c++) ok["cpu" c] = 1 }
                else ok["cpu" parts[i]] = 1
            }
        }
        /^cpu[0-9]+ / && (n == 0 || ($1 in ok)) {
            idle += $5 + $6
            busy += $2 + $3 + $4 + $7 + $8 + $9
        }
        END { print idle + 0, busy + 0 }' /proc/stat 2>/dev/null
}
free_cores() {
    local cores=$1 a b idle busy ai ab bi bb
    a=$(cpu_times) || a=""
    sleep 2
    b=$(cpu_times) || b=""
    read -r ai ab <<<"${a:-0 0}"
    read -r bi bb <<<"${b:-0 0}"
    idle=$(( bi - ai ))
    busy=$(( bb - ab ))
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
if [[ -z "${VEXQZ_TEST_PG:-}" ]]; then
    # ctest prints no skipped test's output: its reason is told here once.
    echo "test.sh: VEXQZ_TEST_PG names no server: the PostgreSQL pass (tests ending in _pg) is skipped" \
         "(ctest -R _pg -V, in build, shows each test's reason)"
fi
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"

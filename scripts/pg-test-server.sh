#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests' second backend.
#
#   eval "$(bash scripts/pg-test-server.sh start)"   # starts it, exports VEXQZ_TEST_PG and VEXQZ_PG_DIR
#   bash scripts/pg-test-server.sh stop "$VEXQZ_PG_DIR"
#
# The cluster lives in a temporary folder, listens on 127.0.0.1 on a free port only,
# and runs without durability (fsync off) or parallel workers (a worker costs more to start
# than a test's small queries take): it exists for one test run. Its table of locks has room
# for the tests' own databases: each test makes, fills again and drops a schema of some 500
# tables and indexes in one transaction, over a thousand locks, and a full parallel pass runs
# a dozen such at once. The server's default room (64 a connection, some 14,000 in all) could
# fill, and whatever asked for a lock then failed, in another test: a new connection refused at
# its start ("out of shared memory"), which a run tells as a lost connection. "start" also
# writes the export lines to $VEXQZ_PG_DIR/env. Run as root, the server runs as the
# "postgres" system user (created when missing). Beside the role vexqz, which owns the database,
# a role vexqz_leitor with the same password owns nothing: a station whose user may read tables
# another role owns but not analyse them.
set -euo pipefail

die() { echo "pg-test-server: $*" >&2; exit 1; }

pg_bindir() {
    local d
    d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
    [[ -n "$d" && -x "$d/initdb" && -x "$d/pg_ctl" ]] || die "PostgreSQL server binaries not found under /usr/lib/postgresql (Debian package postgresql)"
    echo "$d"
}

# Runs a command as the server's owner.
as_owner() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u "$OWNER" -- "$@"
    else
        "$@"
    fi
}

port_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
    local bin dir port pw i
    bin=$(pg_bindir)
    dir=${1:-$(mktemp -d /tmp/vexqz-pg.XXXXXX)}
    mkdir -p "$dir"
    if [[ $(id -u) -eq 0 ]]; then
        OWNER=postgres
        if ! id -u "$OWNER" >/dev/null 2>&1; then
            useradd --system --home-dir /var/lib/postgresql --shell /bin/bash "$OWNER" || die "cannot create user $OWNER"
        fi
        chown "$OWNER" "$dir"
    fi
    chmod 700 "$dir"
    pw=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    (cd / && as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust --no-sync -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1) \
        || { cat "$dir/initdb.log" >&2; die "initdb failed"; }
    # Socket in the cluster folder; TCP only on the loopback address; host logins need the password.
    echo "host all all 127.0.0.1/32 scram-sha-256" >"$dir/data/pg_hba.conf"
    echo "local all postgres trust" >>"$dir/data/pg_hba.conf"
    for i in $(seq 1 20); do
        port=$((20000 + RANDOM % 30000))
        port_free "$port" || continue
        if (cd / && as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
                -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c max_locks_per_transaction=256 -c max_parallel_workers_per_gather=0" \
                >/dev/null 2>&1); then
            break
        fi
        port=""
    done
    [[ -n "${port:-}" ]] || { tail -n 20 "$dir/server.log" >&2 || true; die "server did not start"; }
    as_owner "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U postgres -d postgres >/dev/null <<SQL \
        || die "cannot create role and database vexqz"
CREATE ROLE vexqz LOGIN PASSWORD '$pw';
CREATE ROLE vexqz_leitor LOGIN PASSWORD '$pw';
CREATE DATABASE vexqz OWNER vexqz;
SQL
    {
        echo "export VEXQZ_PG_DIR='$dir'"
        echo "export VEXQZ_TEST_PG='SERVER=127.0.0.1;PORT=$port;DATABASE=vexqz;UID=vexqz;PWD=$pw'"
    } >"$dir/env"
    cat "$dir/env"
}

stop() {
    local dir=${1:-${VEXQZ_PG_DIR:-}} bin
    [[ -n "$dir" ]] || die "usage: $0 stop <folder printed by start>"
    [[ -d "$dir" ]] || return 0
    bin=$(pg_bindir)
    if [[ -f "$dir/data/postmaster.pid" ]]; then
        OWNER=$(stat -c %U "$dir")
        (cd / && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1) || echo "pg-test-server: stop failed" >&2
    fi
    rm -rf "$dir"
}

case "${1:-}" in
    start) shift; start "$@" ;;
    stop) shift; stop "$@" ;;
    *) echo "usage: $0 start [folder] | stop <folder>" >&2; exit 2 ;;
esac

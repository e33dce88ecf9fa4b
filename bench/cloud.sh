#!/bin/sh
# Load figures of tankfall-cloud with wrk, each connection its own account:
# reads and durable updates at 64 keep-alive connections (requests/s, p50, p99)
# and one connection's p50, for the SQLite store and, when PostgreSQL is
# installed, for the PostgreSQL store. Targets are printed beside the figures.
#   bench/cloud.sh [SECONDS]    (default 10 seconds per run)
set -eu
cd "$(dirname "$0")/.."
SECONDS_PER_RUN="${1:-10}"
CONNS=64
command -v wrk >/dev/null || { echo "cloud bench: wrk is not installed (apt-get install wrk)"; exit 2; }
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTANKFALL_TESTS=OFF >/dev/null
cmake --build build-bench -j "${JOBS:-4}" --target tankfall-cloud >/dev/null
BIN="$PWD/build-bench/tankfall-cloud"
# CLOUD_BENCH_PIN=1 gives the server and wrk separate halves of the machine
# (fairer on a quiet machine; on one shared with other work the server then
# gets fewer processors than the scheduler would give it).
CPUS=$(nproc)
if [ "${CLOUD_BENCH_PIN:-0}" = 1 ] && [ "$CPUS" -ge 4 ] && command -v taskset >/dev/null; then
    HALF=$((CPUS / 2))
    ON_SERVER="taskset -c 0-$((HALF - 1))"
    ON_CLIENT="taskset -c $HALF-$((CPUS - 1))"
else
    ON_SERVER=""
    ON_CLIENT=""
fi
WORK="$(mktemp -d)"
SERVER_PID=""
PG_BIN=/usr/lib/postgresql/15/bin
cleanup() {
    [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null || true
    if [ -f "$WORK/pg/postmaster.pid" ]; then run_pg "$PG_BIN/pg_ctl" -D "$WORK/pg" -m fast stop >/dev/null 2>&1 || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

# PostgreSQL refuses to run as root: the cluster runs as "nobody" then.
run_pg() {
    if [ "$(id -u)" = 0 ]; then su nobody -s /bin/sh -c "$(printf '%s ' "$@")"; else "$@"; fi
}

SAVE='{\"skill\":{\"equipped\":[{\"0\":1,\"1\":3,\"2\":2},{\"0\":5,\"1\":2,\"2\":0},{\"0\":3,\"1\":1,\"2\":0}],\"collected\":[],\"lock\":[{\"0\":2,\"1\":0,\"2\":0}]},\"stage\":{\"0\":7,\"1\":7,\"2\":3},\"chest\":{\"0\":-1,\"1\":[{\"0\":96,\"1\":300.0,\"2\":0,\"3\":\"2026-01-01T00:00:31.66654Z\"}],\"2\":1},\"currency\":{\"0\":12,\"1\":950},\"exp\":{\"0\":0,\"1\":[{\"0\":0,\"1\":4,\"2\":90}]},\"level_progress\":{\"0\":[1,2]},\"daily_checkin\":{\"0\":3,\"1\":\"2026-01-01T00:00:00.0166666Z\"}}'

start_server() {  # $1: --db value
    $ON_SERVER "$BIN" --db "$1" --port 0 --access-log "$WORK/access.log" >"$WORK/out" 2>"$WORK/err" &
    SERVER_PID=$!
    for _ in $(seq 50); do grep -q listening "$WORK/out" 2>/dev/null && break; sleep 0.1; done
    PORT=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$WORK/out")
    [ -n "$PORT" ] || { cat "$WORK/err"; exit 1; }
    URL="http://127.0.0.1:$PORT"
    # One account per connection, with one entry each.
    : >"$WORK/auths.lua"
    echo "auths = {" >"$WORK/auths.lua"
    for n in $(seq $CONNS); do
        id="bench-$n"; cred="bench-credential-$n-0123456789"
        curl -s -o /dev/null -u "$id:$cred" -X POST "$URL/v1/login" -d '{"create":true}'
        curl -s -o /dev/null -u "$id:$cred" -X PUT "$URL/v1/entries" -d "{\"entries\":{\"$id\":\"$SAVE\"}}"
        echo "  {\"$id\", \"Basic $(printf '%s' "$id:$cred" | base64 -w0)\"}," >>"$WORK/auths.lua"
    done
    echo "}" >>"$WORK/auths.lua"
}

stop_server() { kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true; SERVER_PID=""; }

write_scripts() {
    cat >"$WORK/read.lua" <<LUA
dofile("$WORK/auths.lua")
local n = 0
function setup(thread) n = n + 1; thread:set("who", n) end
function init(args) wrk.headers["Authorization"] = auths[who][2] end
LUA
    cat >"$WORK/update.lua" <<LUA
dofile("$WORK/auths.lua")
local n = 0
function setup(thread) n = n + 1; thread:set("who", n) end
function init(args)
    wrk.method = "PUT"
    wrk.headers["Authorization"] = auths[who][2]
    wrk.headers["Content-Type"] = "application/json"
    wrk.body = '{"entries":{"' .. auths[who][1] .. '":"' .. [[$SAVE]] .. '"}}'
end
LUA
}

# Runs wrk and prints "rate p50 p99" (requests/s, milliseconds).
measure() {  # $1: script, $2: connections
    $ON_CLIENT wrk -t "$2" -c "$2" -d "${SECONDS_PER_RUN}s" --latency -s "$1" "$URL/v1/entries" >"$WORK/wrk.txt"
    if grep -q 'Non-2xx' "$WORK/wrk.txt"; then echo "cloud bench: some answers were errors:" >&2; cat "$WORK/wrk.txt" >&2; fi
    awk '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
        /Requests\/sec/ { rate = $2 }
        $1 == "50%" { p50 = ms($2) }
        $1 == "99%" { p99 = ms($2) }
        END { printf "%.0f %.3f %.3f\n", rate, p50, p99 }' "$WORK/wrk.txt"
}

report() {  # $1: store name
    write_scripts
    set -- "$1" $(measure "$WORK/read.lua" $CONNS) $(measure "$WORK/update.lua" $CONNS) $(measure "$WORK/read.lua" 1)
    printf '%s store, %s connections (one account each), %ss per run%s, load average %s:\n' "$1" "$CONNS" \
        "$SECONDS_PER_RUN" "${ON_SERVER:+, server on cpus 0-$((HALF - 1)) and wrk on the rest}" \
        "$(cut -d' ' -f1 /proc/loadavg)"
    printf '  reads:   %8s req/s  p50 %7s ms  p99 %7s ms   (target >= 20000 req/s, p99 <= 20 ms)\n' "$2" "$3" "$4"
    printf '  updates: %8s req/s  p50 %7s ms  p99 %7s ms   (target >= 5000 req/s, p99 <= 20 ms; each one durable)\n' "$5" "$6" "$7"
    printf '  one connection reads: p50 %s ms              (target <= 1 ms)\n' "${9}"
}

start_server "$WORK/cloud.db"
report SQLite
stop_server

if [ -x "$PG_BIN/initdb" ]; then
    mkdir -p "$WORK/pg" && chmod 777 "$WORK" && chown nobody "$WORK/pg" 2>/dev/null || true
    PGPORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    run_pg "$PG_BIN/initdb" -D "$WORK/pg" -U cloud --auth=trust >/dev/null
    run_pg $ON_SERVER "$PG_BIN/pg_ctl" -D "$WORK/pg" -o "'-p $PGPORT -k $WORK/pg -c listen_addresses=127.0.0.1 -c max_connections=200'" -l "$WORK/pg/log" -w start >/dev/null
    run_pg "$PG_BIN/createdb" -h 127.0.0.1 -p "$PGPORT" -U cloud cloud
    start_server "postgresql://cloud@127.0.0.1:$PGPORT/cloud"
    report PostgreSQL
    stop_server
else
    echo "PostgreSQL store: skipped ($PG_BIN/initdb not found; apt-get install postgresql)"
fi

#!/usr/bin/env bash
# A throw-away PostgreSQL server on 127.0.0.1 for the tests. Source this file, then
# call pg_test_server_start (exports GUSTREL_TEST_PG_URL) and pg_test_server_stop.
# Two roles: "postgres" (trusted) and "gustrel_pw", which must give the password
# "gustrel-test-pw" (for the tests of a refused password).

pg_test_server_start() {
  local bindir
  bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [[ -z "$bindir" ]]; then
    echo "PostgreSQL server binaries not found" >&2
    return 1
  fi
  PG_TEST_DIR=$(mktemp -d /tmp/gustrel-pg.XXXXXX)
  PG_TEST_PORT=${GUSTREL_TEST_PG_PORT:-$((20000 + RANDOM % 20000))}
  local as=()
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$PG_TEST_DIR"
    as=(runuser -u postgres --)
  fi
  "${as[@]}" "$bindir/initdb" -D "$PG_TEST_DIR/data" -U postgres --auth=trust -E UTF8 >/dev/null
  cat >"$PG_TEST_DIR/data/pg_hba.conf" <<HBA
host all gustrel_pw 127.0.0.1/32 scram-sha-256
host all all 127.0.0.1/32 trust
local all all trust
HBA
  "${as[@]}" "$bindir/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/server.log" -w \
    -o "-p $PG_TEST_PORT -k $PG_TEST_DIR -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
  "${as[@]}" "$bindir/psql" -h 127.0.0.1 -p "$PG_TEST_PORT" -U postgres -q \
    -c "CREATE ROLE gustrel_pw LOGIN PASSWORD 'gustrel-test-pw'" -c "CREATE DATABASE gustrel_test" >/dev/null
  PG_TEST_BINDIR=$bindir
  export GUSTREL_TEST_PG_URL="postgresql://postgres@127.0.0.1:$PG_TEST_PORT/gustrel_test"
  echo "PostgreSQL test server on 127.0.0.1:$PG_TEST_PORT"
}

pg_test_server_stop() {
  [[ -n "${PG_TEST_DIR:-}" ]] || return 0
  local as=()
  [[ $(id -u) -eq 0 ]] && as=(runuser -u postgres --)
  "${as[@]}" "$PG_TEST_BINDIR/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_TEST_DIR"
  PG_TEST_DIR=""
}

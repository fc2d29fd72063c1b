#!/usr/bin/env bash
# Quick start, second command: install what is missing, build, run the whole test
# suite (a throw-away PostgreSQL server is started for the database tests), then fuzz
# the log file parser for a short while (scripts/fuzz.sh; GUSTREL_FUZZ_SECONDS=0 skips).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/setup.sh --tests

# shellcheck source=scripts/pg-test-server.sh
source ./scripts/pg-test-server.sh
pg_test_server_start
trap pg_test_server_stop EXIT

export GUSTREL_TEST_PG_REQUIRED=1
ctest --preset default "$@"

./scripts/fuzz.sh

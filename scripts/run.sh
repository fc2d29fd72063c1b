#!/usr/bin/env bash
# Quick start, first command: install what is missing, build, start Gustrel.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/setup.sh
status=0
./build/default/bin/gustrel "$@" || status=$?
if [[ $status -eq 2 ]]; then
  echo "The command-line tool is ./build/default/bin/gustrel-cli (try: ./build/default/bin/gustrel-cli --help)." >&2
fi
exit $status

#!/usr/bin/env bash
# Quick start, first command: install what is missing, build, start Gustrel.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/setup.sh
exec ./build/default/bin/gustrel "$@"

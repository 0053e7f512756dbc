#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only the program: the test programs are built by scripts/test.sh.
scripts/build.sh --target kulmet-vantor
exec build/bin/kulmet-vantor "$@"

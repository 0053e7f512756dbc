#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it into the user's
# program folder (~/Kulmet-Vantor, another by $KULMET_FOLDER) and starts it
# from there; its arguments go to the program.
set -euo pipefail
folder="$(realpath -m -- "${KULMET_FOLDER:-$HOME/Kulmet-Vantor}")"
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only the program: the test programs are built by scripts/test.sh.
scripts/build.sh --target kulmet-vantor
scripts/install.sh "$folder"
exec "$folder/kulmet-vantor" "$@"

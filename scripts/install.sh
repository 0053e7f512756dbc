#!/usr/bin/env bash
# Installs the built program (build/bin) into a program folder of the user's
# and adds the desktop menu entry. The folder is the first argument, else
# $KULMET_FOLDER, else ~/Kulmet-Vantor.
#
# The program's own files (the program, Hilfe/, Hintergrund/, the icon) are
# brought up to date; nothing else is ever written over: the recipe books,
# the settings files and the pictures in Bilder/ are the user's.
set -euo pipefail
cd "$(dirname "$0")/.."

built=build/bin
folder="${1:-${KULMET_FOLDER:-$HOME/Kulmet-Vantor}}"
own_folders=(Hilfe Hintergrund)
icon=kulmet-vantor.png

if [ ! -x "$built/kulmet-vantor" ]; then
  echo "The program is not built: run scripts/build.sh first." >&2
  exit 1
fi
if [[ "$folder" == *$'\n'* ]]; then
  echo "The program folder's name must not hold a line break." >&2
  exit 1
fi
folder="$(realpath -m -- "$folder")"

is_own() {
  local name=$1 own
  [ "$name" = kulmet-vantor ] || [ "$name" = "$icon" ] && return 0
  for own in "${own_folders[@]}"; do [ "$name" = "$own" ] && return 0; done
  return 1
}

# A first install takes along what a user kept beside the built program
# before (books, settings, pictures), so that they are not left behind.
take_data_from_build() {
  local entry
  mkdir -p -- "$folder"
  for entry in "$built"/* "$built"/.[!.]*; do
    [ -e "$entry" ] || continue
    is_own "$(basename -- "$entry")" || cp -a -- "$entry" "$folder/"
  done
}

install_own_files() {
  local own file
  install -d -- "$folder" "$folder/Bilder"
  install -C -m 755 -- "$built/kulmet-vantor" "$folder/kulmet-vantor"
  install -C -m 644 -- "$built/$icon" "$folder/$icon"
  for own in "${own_folders[@]}"; do
    install -d -- "$folder/$own"
    (cd "$built/$own" && find . -type f -print0) | while IFS= read -r -d '' file; do
      install -C -D -m 644 -- "$built/$own/$file" "$folder/$own/$file"
    done
  done
}

# A value of the desktop entry's Exec key: quoted when it holds a character
# the key reserves, then escaped as every string value of the entry is.
exec_value() {
  local value=${1//%/%%}
  if [[ "$value" =~ [[:space:]\"\'\\\>\<~\|\&\;\$\*\?\#\(\)\`] ]]; then
    value=${value//\\/\\\\}
    value=${value//\"/\\\"}
    value=${value//\`/\\\`}
    value=${value//\$/\\\$}
    value="\"$value\""
  fi
  printf '%s' "${value//\\/\\\\}"
}

write_menu_entry() {
  local applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  mkdir -p -- "$applications"
  cat >"$applications/kulmet-vantor.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Kulmet-Vantor
GenericName=Rezeptverwaltung
Comment=Rezepte erfassen, suchen und drucken
Exec=$(exec_value "$folder/kulmet-vantor")
Icon=${folder//\\/\\\\}/$icon
Terminal=false
Categories=Office;
EOF
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$applications" || true
  fi
}

[ -e "$folder" ] || take_data_from_build
install_own_files
write_menu_entry
echo "Kulmet-Vantor is installed in $folder."

#!/usr/bin/env bash
# make install and make uninstall. Installs the program into <prefix>/bin,
# its web-process extension into <prefix>/lib/morvenna/web-extensions,
# its entry in the desktop's application menu into <prefix>/share/applications
# and its icon, one file per size of icons/*.png (read from the PNG header),
# into the hicolor theme, <prefix>/share/icons/hicolor/<n>x<n>/apps; every
# path is put under $DESTDIR when it is set (staged installs, packages).
# What was installed, files and the folders made for them, is listed in
# <prefix>/share/morvenna/install-manifest.txt; uninstall removes exactly
# those, the files first, then the folders it made, each only when empty.
#   tools/install.sh install <program> <prefix>
#   tools/install.sh uninstall <prefix>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
destdir="${DESTDIR:-}"

usage() {
  echo "usage: tools/install.sh install <program> <prefix> | uninstall <prefix>" >&2
  exit 2
}

# An absolute path with no "." or ".." parts and no line breaks: the only
# kind the manifest may hold.
plain_absolute() {
  local path="$1"
  [[ "$path" == /* && "$path" != *$'\n'* && "/$path/" != */./* && "/$path/" != */../* ]]
}

check_prefix() {
  plain_absolute "$1" || { echo "PREFIX musi być ścieżką bezwzględną bez „.” i „..”: $1" >&2; exit 2; }
}

# Width of a PNG image, or nothing when the file is not a PNG.
png_width() {
  local header
  header="$(od -An -tx1 -N24 "$1" | tr -d ' \n')"
  [[ "${header:0:16}" == 89504e470d0a1a0a ]] || return 0
  echo $((16#${header:32:8}))
}

install_all() {
  local program="$1" prefix="${2%/}"
  check_prefix "$prefix"
  [[ -x "$program" ]] || { echo "Brak zbudowanego programu: $program (najpierw make build)." >&2; exit 1; }
  local manifest="$prefix/share/morvenna/install-manifest.txt"
  local listed
  listed="$(mktemp)"
  # Folders made by an earlier install stay listed: they are still ours.
  if [[ -f "$destdir$manifest" ]]; then grep '^d ' "$destdir$manifest" >> "$listed" || true; fi

  # Makes the folders up to $1 that are missing, listing each.
  make_folder() {
    local folder="$1"
    [[ -d "$destdir$folder" ]] && return 0
    # DESTDIR itself is made if missing, but is not the install's to remove.
    [[ "$folder" == / ]] && { mkdir -p "$destdir/"; return 0; }
    make_folder "$(dirname "$folder")"
    mkdir "$destdir$folder"
    grep -qxF "d $folder" "$listed" || echo "d $folder" >> "$listed"
  }
  # Puts file $1 at $2 with mode $3, listing it.
  put() {
    make_folder "$(dirname "$2")"
    install -m "$3" "$1" "$destdir$2"
    echo "f $2" >> "$listed"
    echo "Zainstalowano $destdir$2"
  }

  put "$program" "$prefix/bin/morvenna" 755
  # The web-process extension through which the program's media player reads
  # recordings; an installed program looks for it in lib/morvenna.
  local extension
  for extension in "$(dirname "$program")"/web-extensions/*.so; do
    [[ -f "$extension" ]] || continue
    put "$extension" "$prefix/lib/morvenna/web-extensions/$(basename "$extension")" 644
  done
  local entry
  entry="$(mktemp)"
  sed "s|@BINDIR@|$prefix/bin|g" "$root/config/morvenna.desktop.in" > "$entry"
  put "$entry" "$prefix/share/applications/morvenna.desktop" 644
  rm -f "$entry"
  local icon width
  for icon in "$root"/icons/*.png; do
    width="$(png_width "$icon")"
    [[ -n "$width" ]] || continue
    put "$icon" "$prefix/share/icons/hicolor/${width}x${width}/apps/morvenna.png" 644
  done
  make_folder "$(dirname "$manifest")"
  echo "f $manifest" >> "$listed"
  # Folders first as they were made, then the files.
  { grep '^d ' "$listed"; grep '^f ' "$listed" | sort -u; } > "$destdir$manifest"
  chmod 644 "$destdir$manifest"
  rm -f "$listed"
  echo "Spis zainstalowanych plików: $destdir$manifest"
}

uninstall_all() {
  local prefix="${1%/}"
  check_prefix "$prefix"
  local manifest="$prefix/share/morvenna/install-manifest.txt"
  if [[ ! -f "$destdir$manifest" ]]; then
    echo "Morvenna nie jest zainstalowana w $destdir$prefix (brak $destdir$manifest): nic do usunięcia."
    return 0
  fi
  # The manifest is read as untrusted: every line must be a file ("f") inside
  # the prefix or a folder ("d") inside it, the prefix itself or one above it
  # (made when missing), each a plain absolute path, or nothing is removed.
  local line kind path
  while IFS= read -r line; do
    kind="${line:0:2}" path="${line:2}"
    if ! plain_absolute "$path" || ! { [[ "$kind" == "f " && "$path" == "$prefix"/* ]] ||
      [[ "$kind" == "d " && ( "$path" == "$prefix"/* || "$prefix/" == "$path"/* ) ]]; }; then
      echo "Spis $destdir$manifest ma nieprawidłowy wiersz: „$line”. Niczego nie usuwam." >&2
      exit 1
    fi
  done < "$destdir$manifest"
  local files folders
  files="$(grep '^f ' "$destdir$manifest" | cut -c3- || true)"
  folders="$(grep '^d ' "$destdir$manifest" | cut -c3- | tac || true)"
  while IFS= read -r path; do
    [[ -n "$path" ]] || continue
    if [[ -f "$destdir$path" || -L "$destdir$path" ]]; then rm -f "$destdir$path" && echo "Usunięto $destdir$path"; fi
  done <<< "$files"
  # The folders made by the install, deepest first, each only when empty.
  while IFS= read -r path; do
    [[ -n "$path" && -d "$destdir$path" ]] || continue
    if rmdir "$destdir$path" 2>/dev/null; then echo "Usunięto folder $destdir$path"
    else echo "Zostawiam folder $destdir$path: są w nim inne pliki."; fi
  done <<< "$folders"
}

case "${1:-}" in
  install) [[ $# -eq 3 ]] || usage; install_all "$2" "$3" ;;
  uninstall) [[ $# -eq 2 ]] || usage; uninstall_all "$2" ;;
  *) usage ;;
esac

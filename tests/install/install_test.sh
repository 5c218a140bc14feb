#!/usr/bin/env bash
# make install and make uninstall (tools/install.sh) into a scratch DESTDIR:
# the program, its web-process extension where the installed program looks
# for it, a desktop entry that desktop-file-validate accepts and the icons
# land where the freedesktop conventions put them, and nothing else;
# uninstalling leaves the tree as it was before, another program's file in a
# shared folder included; a manifest naming paths outside the prefix makes
# uninstall refuse and remove nothing.
#   tests/install/install_test.sh <program>
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$1"
extension="$(dirname "$program")/web-extensions/libmorvenna_media_extension.so"
[[ -f "$extension" ]] || { echo "NIE PRZESZEDŁ: brak zbudowanego rozszerzenia $extension" >&2; exit 1; }
scratch="$(mktemp -d "${TMPDIR:-/tmp}/morvenna-install-test-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export DESTDIR="$scratch/stage"
fail() { echo "NIE PRZESZEDŁ: $*" >&2; exit 1; }
command -v desktop-file-validate > /dev/null ||
  fail "Brak programu desktop-file-validate: zainstaluj pakiet Debiana desktop-file-utils („make deps” instaluje wszystkie z deps-apt.txt)."
tree() { (cd "$DESTDIR" && find . | LC_ALL=C sort); }
install_into() { "$root/tools/install.sh" install "$program" "$1" > "$scratch/log" || { cat "$scratch/log"; fail "install $1"; }; }
uninstall_from() { "$root/tools/install.sh" uninstall "$1" > "$scratch/log" 2>&1; }
# "<width> x <height>" from a PNG's header.
png_size() {
  local h
  h="$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')"
  echo "$((16#${h:0:8})) x $((16#${h:8:8}))"
}

for prefix in /usr/local /opt/morvenna; do
  rm -rf "$DESTDIR"
  # A shared folder that was there before, with another program's entry.
  mkdir -p "$DESTDIR$prefix/share/applications"
  echo "[Desktop Entry]" > "$DESTDIR$prefix/share/applications/inny.desktop"
  before="$(tree)"

  install_into "$prefix"
  install_into "$prefix" # a second install over the first changes nothing
  expected="$(printf '%s\n' bin/morvenna lib/morvenna/web-extensions/libmorvenna_media_extension.so \
    share/applications/morvenna.desktop \
    share/icons/hicolor/{32x32,128x128,256x256}/apps/morvenna.png share/morvenna/install-manifest.txt)"
  installed="$(cd "$DESTDIR$prefix" && find . -type f ! -name inny.desktop | sed 's|^\./||' | LC_ALL=C sort)"
  [[ "$installed" == "$(LC_ALL=C sort <<< "$expected")" ]] || fail "$prefix: zainstalowano: $installed"
  cmp -s "$program" "$DESTDIR$prefix/bin/morvenna" && [[ -x "$DESTDIR$prefix/bin/morvenna" ]] || fail "$prefix: program"
  cmp -s "$extension" "$DESTDIR$prefix/lib/morvenna/web-extensions/libmorvenna_media_extension.so" || fail "$prefix: rozszerzenie"

  entry="$DESTDIR$prefix/share/applications/morvenna.desktop"
  report="$(desktop-file-validate "$entry" 2>&1)" || fail "$prefix: desktop-file-validate: $report"
  [[ -z "$report" ]] || fail "$prefix: desktop-file-validate: $report"
  for line in "Exec=$prefix/bin/morvenna" "Icon=morvenna" "Name=Morvenna" "Type=Application"; do
    grep -qxF "$line" "$entry" || fail "$prefix: brak „$line” we wpisie"
  done
  grep -q '^Comment=Akta śledztw' "$entry" && grep -q '^Categories=.*Office;' "$entry" || fail "$prefix: opis lub kategorie"
  for size in 32 128 256; do
    [[ "$(png_size "$DESTDIR$prefix/share/icons/hicolor/${size}x${size}/apps/morvenna.png")" == "$size x $size" ]] ||
      fail "$prefix: ikona ${size}x${size}"
  done

  uninstall_from "$prefix" || { cat "$scratch/log"; fail "$prefix: uninstall"; }
  [[ "$(tree)" == "$before" ]] || fail "$prefix: po uninstall zostało: $(diff <(echo "$before") <(tree) || true)"
  uninstall_from "$prefix" || fail "$prefix: drugi uninstall"
  grep -q "nic do usunięcia" "$scratch/log" || fail "$prefix: drugi uninstall: $(cat "$scratch/log")"
  [[ "$(tree)" == "$before" ]] || fail "$prefix: drugi uninstall coś zmienił"
done

# A manifest that names what is not the install's own: nothing is removed.
prefix=/usr/local
manifest="$DESTDIR$prefix/share/morvenna/install-manifest.txt"
mkdir -p "$DESTDIR/etc" "$DESTDIR/usr/share"
echo keep > "$DESTDIR/etc/passwd"
echo keep > "$DESTDIR/usr/share/cudzy"
install_into "$prefix"
before="$(tree)"
for bad in "f /etc/passwd" "f $prefix/../../etc/passwd" "f $prefix/./bin/morvenna" "d /usr/share" "x $prefix/bin/morvenna" \
  "f relative/path" "f $prefix"; do
  cp "$manifest" "$scratch/manifest"
  echo "$bad" >> "$manifest"
  if uninstall_from "$prefix"; then fail "uninstall przyjął wiersz „$bad”"; fi
  grep -q "nieprawidłowy wiersz" "$scratch/log" || fail "„$bad”: $(cat "$scratch/log")"
  cp "$scratch/manifest" "$manifest"
  [[ "$(tree)" == "$before" ]] || fail "„$bad”: uninstall coś usunął"
done
uninstall_from "$prefix" || fail "uninstall po złych spisach"
[[ ! -e "$DESTDIR$prefix" ]] || fail "po uninstall zostało: $(tree)"
[[ "$(cat "$DESTDIR/etc/passwd" "$DESTDIR/usr/share/cudzy")" == $'keep\nkeep' ]] || fail "cudze pliki"
echo "install_and_uninstall: przeszedł"

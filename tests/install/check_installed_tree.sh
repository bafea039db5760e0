#!/usr/bin/env bash
# Checks what `cmake --install` put under a prefix: exactly the expected files,
# icons of the size their folder names, the font as shipped, and the desktop
# entry, AppStream metadata and manual page passing their validators, all
# under the one application id.
#
#   check_installed_tree.sh --root PREFIX_DIR --app-id ID --version X.Y.Z
#       --help-book NAME|none --font SOURCE_FONT --screenshots SOURCE_FOLDER
set -uo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$2" ;;
    --app-id) app_id="$2" ;;
    --version) version="$2" ;;
    --help-book) help_book="$2" ;;
    --font) source_font="$2" ;;
    --screenshots) screenshots="$2" ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The validators are part of the check: without them the test fails.
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream groff:groff-base; do
  command -v "${tool%%:*}" >/dev/null ||
    fail "${tool%%:*} is missing: install ${tool#*:} (scripts/install-deps.sh)"
done
[ "$failures" -eq 0 ] || exit 1

desktop="share/applications/$app_id.desktop"
metainfo="share/metainfo/$app_id.metainfo.xml"
manual="share/man/man1/morfello.1"
icon_sizes=(16 32 48 128 256)

# --- exactly these files, nothing else (no tools, tests or headers) ---
expected=(bin/morfello share/morfello/512.fnt "$desktop" "$metainfo" "$manual"
  "share/icons/hicolor/scalable/apps/$app_id.svg")
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
[ "$help_book" != none ] && expected+=("share/morfello/$help_book")

diff <(printf '%s\n' "${expected[@]}" | sort) \
     <(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort) >&2 ||
  fail "installed files differ from the expected list (< expected, > installed)"

# --- the program and its data ---
[ -x "$root/bin/morfello" ] || fail "bin/morfello is not an executable"
cmp -s "$source_font" "$root/share/morfello/512.fnt" ||
  fail "share/morfello/512.fnt is not the font of resources/"
if [ "$help_book" != none ] && [ ! -s "$root/share/morfello/$help_book" ]; then
  fail "the help book share/morfello/$help_book is empty"
fi

# --- icons: each PNG is as large as its folder says ---
for size in "${icon_sizes[@]}"; do
  png="$root/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  [ -f "$png" ] || continue
  # Signature (8 bytes), IHDR length and type (8 bytes), then width and height.
  read -r -a header < <(od -An -v -tu1 -N24 "$png" | tr -s ' \n' ' ')
  if [ "${#header[@]}" -ne 24 ] || [ "${header[1]}" != 80 ] || [ "${header[2]}" != 78 ]; then
    fail "$png is not a PNG file"
    continue
  fi
  width=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
  height=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
  [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] ||
    fail "icon in ${size}x$size is ${width}x$height"
done
svg="$root/share/icons/hicolor/scalable/apps/$app_id.svg"
[ -f "$svg" ] && ! grep -q '<svg' "$svg" && fail "$svg is not an SVG picture"

# --- desktop entry ---
if [ -f "$root/$desktop" ]; then
  desktop-file-validate "$root/$desktop" >&2 || fail "desktop-file-validate rejects $desktop"
  entry() { sed -n "s/^$1=//p" "$root/$desktop" | head -n1; }
  [ "$(entry Icon)" = "$app_id" ] || fail "desktop entry Icon=$(entry Icon), not $app_id"
  [ "$(entry StartupWMClass)" = "$app_id" ] ||
    fail "desktop entry StartupWMClass=$(entry StartupWMClass), not $app_id"
  [ "$(entry Exec)" = morfello ] || fail "desktop entry Exec=$(entry Exec), not the installed morfello"
fi

# --- AppStream metadata ---
if [ -f "$root/$metainfo" ]; then
  appstreamcli validate --no-net "$root/$metainfo" >&2 ||
    fail "appstreamcli validate rejects $metainfo"
  meta() { grep -o "$1" "$root/$metainfo" | head -n1 | sed 's/<[^>]*>//g; s/.*"\(.*\)".*/\1/'; }
  [ "$(meta '<id>[^<]*</id>')" = "$app_id" ] || fail "metainfo id is not $app_id"
  [ "$(meta '<launchable type="desktop-id">[^<]*</launchable>')" = "$app_id.desktop" ] ||
    fail "metainfo does not launch $app_id.desktop"
  [ "$(meta '<release version="[^"]*"')" = "$version" ] ||
    fail "the newest release in the metainfo is not the project's version $version"
  grep -q '<content_rating type="oars-1.1"' "$root/$metainfo" || fail "metainfo has no OARS rating"
  shots=$(grep -o '<image>[^<]*</image>' "$root/$metainfo" | sed 's/<[^>]*>//g; s#.*/##')
  [ -n "$shots" ] || fail "metainfo names no screenshot"
  for shot in $shots; do
    [ -f "$screenshots/$shot" ] || fail "screenshot $shot named in the metainfo is not in $screenshots"
  done
fi

# --- manual page: groff formats it without a warning ---
if [ -f "$root/$manual" ]; then
  warnings=$(groff -man -ww -z -K utf8 "$root/$manual" 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $manual: $warnings"
  grep -q '^\.SH NAME' "$root/$manual" || fail "$manual has no NAME section"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree OK: ${#expected[@]} files under $root"

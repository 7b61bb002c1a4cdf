#!/usr/bin/env bash
# A fingerprint of everything the engine paints, for changes that must not change a pixel. Builds the
# gallery and the program, runs scripts/gallery.sh (every page, the buttons hot and pressed, the menus and
# the MDI window, in both skins, and the gallery unskinned) and scripts/demo.sh (the program's window,
# folder browser, error dialog, hot close button and system menu, in both skins, the skins' contact sheets
# and the picture of the workbook), then writes one line per screenshot, "sha256  name", sorted by name.
# The hash covers the pixels only, not the PNG file (which carries a time stamp).
#
# What changes from run to run whatever the code does is painted black before hashing or left out:
#   the date pickers (gallery Edits page, raw dialog)  they show today's date (2 pixels around too)
#   the location field of the program's window         it shows the folder of this working copy
#   demo/window-busy                                   taken while the import runs: left out
#   demo/window-hot-close                              taken a fixed time after the mouse moves onto the
#                                                      close button: it differed between two runs of the
#                                                      same code on a busy machine, so it is left out
#   gallery both-*, gallery-both-skins                 side-by-side copies of shots hashed anyway: left out
#   demo/dpi-*                                         the window at other DPIs than 96: this record keeps
#                                                      the 96-DPI pixels that must not change, these do
# Nothing else moved in repeated runs: no control has the focus in a shot, so no caret shows, the progress
# bars stand still, and the media players are shown before anything plays.
#
# Usage: scripts/pixel-hashes.sh [--no-run] [FILE]   writes FILE (default out/pixel-hashes.txt); --no-run
#                                                    hashes the screenshots already in out/gallery, out/demo
#        scripts/pixel-hashes.sh --compare A B       lists the names whose hash differs (or that one file
#                                                    lacks); exits 1 when there is any
# tests/pixel-hashes/baseline.txt holds the hashes of the sources it was committed with. A change that must
# keep every pixel: scripts/pixel-hashes.sh, then
#   scripts/pixel-hashes.sh --compare tests/pixel-hashes/baseline.txt out/pixel-hashes.txt
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = --compare ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --compare A B" >&2; exit 2; }
  differ="$(join -j 2 -a 1 -a 2 -e '-' -o '0,1.1,2.1' <(sort -k 2 "$2") <(sort -k 2 "$3") |
            awk '$2 != $3 { print $1 "  " $2 " -> " $3 }')"
  if [ -z "$differ" ]; then
    echo "pixel-hashes: identical ($(wc -l <"$2") screenshots)"
    exit 0
  fi
  echo "pixel-hashes: these differ (name  hash in $2 -> hash in $3):"
  echo "$differ"
  exit 1
fi

run=1
[ "${1:-}" = --no-run ] && { run=0; shift; }
result="${1:-$root/out/pixel-hashes.txt}"
gallery="$root/out/gallery"
demo="$root/out/demo"

if [ "$run" = 1 ]; then
  # gallery.sh builds the gallery only when it is missing: build it from these sources in any case.
  bash "$root/scripts/build.sh" "$(bash "$root/scripts/windows-tree.sh")" SkinGallery
  rm -rf "$gallery"
  bash "$root/scripts/gallery.sh"
  bash "$root/scripts/demo.sh"
fi

# The screen rectangles of the date pickers in a gallery run's layout: "x y w h" per picker.
date_pickers() { # args: layout file
  tr -d '\r' <"$1" | awk '($1 == "EditsPage" && $2 == "GalleryDatePicker") || ($1 == "RawDialog" && $2 == "153") {
    print $3, $4, $5, $6 }'
}

# The layout of the run that took a gallery shot.
layout_of() { # args: shot name
  case "$1" in
    second-*|gallery-second) echo "$gallery/layout-second.txt" ;;
    gallery-unskinned) echo "$gallery/layout-unskinned.txt" ;;
    *) echo "$gallery/layout-first.txt" ;;
  esac
}

hash_pixels() { # args: png [rectangle "x0,y0 x1,y1" in the image to paint black...]
  local png="$1"; shift
  local draw=() r
  for r in "$@"; do draw+=(-draw "rectangle $r"); done
  convert "$png" +repage -fill black "${draw[@]}" rgba:- | sha256sum | cut -d' ' -f1
}

# A gallery shot keeps its place on the screen as its page offset: the date pickers move with it.
hash_gallery_shot() { # args: png
  local png="$1" name ox oy x y w h masks=()
  name="$(basename "$png" .png)"
  read -r ox oy < <(identify -format '%X %Y\n' "$png" | head -1 | tr -d '+')
  while read -r x y w h; do
    masks+=("$((x - ox - 2)),$((y - oy - 2)) $((x - ox + w + 1)),$((y - oy + h + 1))")
  done < <(date_pickers "$(layout_of "$name")")
  hash_pixels "$png" "${masks[@]}"
}

location_field="80,84 340,116" # in the program's window shots of either skin
location_beside_menu="174,84 340,116" # where the open system menu does not cover it

tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
{
  for png in "$gallery"/*.png; do
    name="$(basename "$png" .png)"
    case "$name" in both-*|gallery-both-skins) continue ;; esac
    echo "$(hash_gallery_shot "$png")  gallery/$name"
  done
  for png in "$demo"/*.png; do
    name="$(basename "$png" .png)"
    case "$name" in
      window-busy|window-hot-close|dpi-*) continue ;;
      window|window-second) echo "$(hash_pixels "$png" "$location_field")  demo/$name" ;;
      system-menu) echo "$(hash_pixels "$png" "$location_beside_menu")  demo/$name" ;;
      *) echo "$(hash_pixels "$png")  demo/$name" ;;
    esac
  done
} | sort -k 2 >"$tmp"
[ -s "$tmp" ] || { echo "pixel-hashes: no screenshots in $gallery or $demo" >&2; exit 1; }
mkdir -p "$(dirname "$result")"
mv "$tmp" "$result"
echo "pixel-hashes: $(wc -l <"$result") screenshots in $result"

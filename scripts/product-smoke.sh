#!/usr/bin/env bash
# Starts the shipped 32-bit program (build/win32/app/Grivelle.exe) under Wine and imports a folder of three
# pictures through the Excel stand-in: its skinned main window must come up, the import must place three
# pictures, and the folder browser must open. Where 32-bit programs run under an emulator this is the one
# run of the product itself (the other Windows tests run the 64-bit build), so it keeps to that path.
# Usage: scripts/product-smoke.sh   (after scripts/build.sh win32; uses its own prefix build/win32/wineprefix)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GRV_BUILD_ROOT:-$root/build}"
windows="$build/win32"
work="$windows/product-smoke"
grivelle="$windows/app/Grivelle.exe"
driver="$windows/app/GrivelleDriver.exe"
standin="$windows/tools/excel-standin/ExcelStandin.exe"
for f in "$grivelle" "$driver" "$standin"; do
  [ -f "$f" ] || { echo "product-smoke: missing $f (run scripts/build.sh win32)" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/pictures"
/usr/bin/python3 "$root/app/driver/make_sample_pictures.py" "$work/all" >/dev/null
cp "$work/all/img1.jpg" "$work/all/img2.jpg" "$work/all/img10.jpg" "$work/pictures/"

GRV_WINEPREFIX="$windows/wineprefix"
GRV_WINEARCH=win32
source "$root/scripts/wine-env.sh"
grivelle_pid=""
finish() {
  [ -n "$grivelle_pid" ] && { pkill -P "$grivelle_pid" 2>/dev/null; kill "$grivelle_pid" 2>/dev/null; } || true
  grv_wine_down
}
trap finish EXIT
grv_wine_up || { echo "product-smoke: could not start Wine" >&2; exit 1; }
bash "$root/tools/excel-standin/register.sh" "$windows/wine-run" "$standin" >/dev/null
export GRV_STANDIN_SNAPSHOT="$work/snapshot.json" GRV_STANDIN_LOG="$work/calls.jsonl"

winpath() { winepath -w "$1" 2>/dev/null; }
wine "$grivelle" </dev/null >"$work/grivelle.log" 2>&1 &
grivelle_pid=$!
wine "$driver" --timeout 240000 --folder "$(winpath "$work/pictures")" --done "$(winpath "$work/snapshot.json")" \
     --shot "$(winpath "$work/window.bmp")" --shot-browser "$(winpath "$work/browser.bmp")" </dev/null

/usr/bin/python3 - "$work" "$root" <<'PY'
import json, sys
from PIL import Image
work = sys.argv[1]
pictures = json.load(open(f"{work}/snapshot.json"))["workbooks"][0]["sheets"][0]["pictures"]
assert len(pictures) == 3, f"the workbook holds {len(pictures)} pictures, not 3"
window = Image.open(f"{work}/window.bmp").convert("RGB")
# Skinned: a column of the caption, clear of the title and the buttons, shows the active frame of the skin's
# top border (resources/skin/frame_top.bmp, two frames stacked) row for row.
top = Image.open(f"{sys.argv[2]}/resources/skin/frame_top.bmp").convert("RGB")
rows = top.height // 2
column = [window.getpixel((window.width // 2, y)) for y in range(rows)]
expected = [top.getpixel((top.width // 2, y)) for y in range(rows)]
assert column == expected, f"the caption is not the skin's top border: {column} != {expected}"
print(f"product-smoke: 32-bit Grivelle.exe imported 3 pictures; window {window.size[0]}x{window.size[1]}")
PY

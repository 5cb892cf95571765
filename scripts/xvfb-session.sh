#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the demo in a real window under Xvfb, as a person would with the mouse, and takes
# screenshots on the way: for looking at the dialog on a machine without a screen.
#   scripts/xvfb-session.sh [OUTDIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/demo-run/xvfb}"
mkdir -p "$out" "$root/demo-run/Palettes"
"$root/build/bin/tesmo-palette" samples "$root/demo-run/Palettes" >/dev/null
# Xvfb takes the first free display itself and writes its number once it is ready.
displayfile="$(mktemp)"
demo=""
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $demo $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "xvfb-session: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "xvfb-session: Xvfb did not report a display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$displayfile")"
echo "xvfb-session: display $DISPLAY"
cd "$root/demo-run"
"$root/build/bin/Project1" >"$out/demo.log" 2>&1 &
demo=$!
shot() { sleep 1; xwd -root -silent | convert xwd:- "$out/$1.png"; echo "wrote $out/$1.png"; }
click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
win=$(xdotool search --sync --name '^Form1$' | head -1)
xdotool windowmove "$win" 10 10
shot 01-demo
# "Execute": the palette dialog opens.
eval "$(xdotool getwindowgeometry --shell "$win")"
click_at $((X + 45)) $((Y + 20))
# The dialog's title, in English or German (LANG=de_DE.UTF-8: "Eine Palette auswählen...").
dlg=$(xdotool search --sync --name '^(Select a palette|Eine Palette ausw)' | head -1)
xdotool windowmove "$dlg" 200 60
sleep 1
shot 02-dialog-open
eval "$(xdotool getwindowgeometry --shell "$dlg")"
# The second folder in the list (small icons), then its second palette, then a double click.
click_at $((X + 40)) $((Y + 42))
shot 03-folder-open
click_at $((X + 250)) $((Y + 85))
shot 04-palette-chosen
xdotool mousemove $((X + 250)) $((Y + 85)) click --repeat 2 --delay 80 1
shot 05-confirmed

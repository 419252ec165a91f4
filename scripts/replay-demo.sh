#!/bin/sh
# Records a windowed session by real key presses on a virtual display (Xvfb + xdotool), then
# replays it headless and in a window, and compares the three summary lines and saves:
#   scripts/replay-demo.sh [build-dir] [work-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/rel}
work=${2:-$(mktemp -d)}
exe=$build/src/turbolanes
export TL_ASSET_DIR=${TL_ASSET_DIR:-$root/assets} SDL_AUDIODRIVER=dummy
mkdir -p "$work"
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

"$exe" --frames 3600 --seed 9 --data-dir "$work/recorded" --record "$work/played.session" \
    > "$work/recorded.txt" 2> "$work/recorded.err" &
game=$!
window=$(xdotool search --sync --onlyvisible --pid $game | head -1)
xdotool windowfocus --sync "$window"
press() { xdotool key --window "$window" "$@"; sleep 0.4; }
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; sleep 0.3; }
sleep 3
press Return; sleep 2; press Escape; sleep 1; press Return; sleep 3; press Return; sleep 1
for _ in 1 2 3 4 5 6 7 8 9 10; do hold Left 0.5; press space; hold Right 0.7; press Up; done
wait $game

"$exe" --headless --replay "$work/played.session" --data-dir "$work/headless" > "$work/headless.txt" 2> "$work/headless.err"
"$exe" --replay "$work/played.session" --replay-speed 2 --data-dir "$work/windowed" > "$work/windowed.txt" \
    2> "$work/windowed.err"
for run in headless windowed; do
    cmp -s "$work/recorded.txt" "$work/$run.txt" && echo "$run replay: same summary" || echo "$run replay: DIFFERENT summary"
    grep '^replay:' "$work/$run.err" || true
done
cat "$work/recorded.txt"
echo "session: $(wc -c < "$work/played.session") bytes in $work"

#!/bin/sh
# Re-records the golden sessions under tests/golden (run it after a change that alters runs on
# purpose, then commit the new files with that change):
#   scripts/record-golden.sh [build-dir]        (default build/rel)
# Each session is recorded headless from a fresh data folder, optionally seeded with a
# preference file, and its summary line is kept beside it; tests/golden.cmake replays each and
# compares. GOLDEN_ARGS ("--hash-every 60" unless set, so each summary holds its hash list) is
# added to every run and kept in the session's .args file, so the replay adds it too.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/rel}
exe=$build/src/turbolanes
out=$root/tests/golden
extra=${GOLDEN_ARGS-"--hash-every 60"}
export TL_ASSET_DIR=${TL_ASSET_DIR:-$root/assets} SDL_AUDIODRIVER=dummy
[ -x "$exe" ] || { echo "record-golden: no $exe (build it first)" >&2; exit 1; }

# record NAME PREFS-JSON ARGS...: PREFS-JSON is written as the starting preference file ("" for none).
record() {
    name=$1 prefs=$2
    shift 2
    data=$(mktemp -d)
    [ -z "$prefs" ] || printf '%s\n' "$prefs" > "$data/preferences.json"
    # shellcheck disable=SC2086 # GOLDEN_ARGS is a list of words
    "$exe" --headless --data-dir "$data" --record "$out/$name.session" "$@" $extra > "$out/$name.summary"
    printf '%s\n' "$extra" > "$out/$name.args"
    rm -rf "$data"
    echo "record-golden: $name: $(wc -c < "$out/$name.session") bytes"
}

# The whole game from the intro: the bot watches an advert, buys a car, continues, restarts and
# goes back to the menu within these ticks (the summary's adverts, gold_shop, continues,
# restarts and scenes say so).
record whole_game "" --frames 60000 --seed 1 --autopilot
# Half speed with the left-handed layout, on the road.
record half_speed_left_handed '{"access_offered": 1, "tutorial": 1, "access_speed": 0.5, "access_left_handed": 1}' \
    --scene PlayScene --frames 20000 --seed 5 --autopilot
# The older lane runner, from its title.
record legacy_runner "" --scene Title --frames 6000 --seed 7 --autopilot

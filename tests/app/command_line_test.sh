#!/bin/bash
# What the game and the driver say, and how they exit, when seen from a shell. Takes the folder of the executables.
game=$1/quenbrisk drive=$1/quenbrisk-drive
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch XDG_RUNTIME_DIR=$scratch
cd "$scratch" || exit
faults=0

# expect passes|fails TEXT COMMAND...
expect() {
    local wanted=$1 text=$2 output outcome=passes
    shift 2
    output=$(timeout 60 "$@" 2>&1) || outcome=fails
    [[ $outcome == "$wanted" && $output == *"$text"* ]] && return
    printf '%s\n  %s, and should say "%s":\n%s\n' "$*" $outcome "$text" "$output"
    faults=1
}

expect passes "--data-dir" "$game" --help
expect passes "Quenbrisk " "$game" --version
expect fails "Usage" "$game" --no-such-option
expect fails "not a size" "$game" --phone 390
expect fails "no display" env SDL_VIDEODRIVER=x11 "$game"
expect fails "OpenGL" env SDL_VIDEODRIVER=dummy "$game"

expect fails "line 2: jump: there is no such command" "$drive" <<<$'wait 0.1\njump'
expect fails "in vain" "$drive" <<<'until Nothing 0.1'
expect fails "no active object" "$drive" <<<'click Nothing'
expect fails "not plugged in" "$drive" <<<'pad 1 down south'
expect fails "seconds" "$drive" <<<'wait nan'

expect passes "" "$drive" <<<'record second.wav 1'
expect passes $((44 + 48000 * 4)) stat --format %s second.wav

mkdir damaged && echo '{"half' >damaged/preferences.json
expect passes "is damaged" "$drive" --data-dir damaged <<<'until-scene MainMenu'
expect passes '{"half' cat damaged/preferences.json.damaged

replay=$'wait 3\nmonkey 20\nstats'
expect passes "$("$drive" --seed 5 <<<"$replay" || echo "a first run that passes")" "$drive" --seed 5 <<<"$replay"

exit $faults

#!/bin/bash
# Installs the game, moves the installed folder, and plays it from elsewhere for a few seconds: it must find its
# content from where its executable stands. Takes the build folder.
build=$1
unset DISPLAY WAYLAND_DISPLAY
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch XDG_RUNTIME_DIR=$scratch SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake --install "$build" --prefix "$scratch/installed" >/dev/null || exit
mv "$scratch/installed" "$scratch/moved"
echo "Installed: $(du -sh "$scratch/moved" | cut -f1)"
mkdir "$scratch/elsewhere" && cd "$scratch/elsewhere" || exit

# play SECONDS: the game's log, and whether it was still running at the end
play() {
    timeout "$1" "$scratch/moved/bin/quenbrisk" --data-dir "$scratch/data" >log 2>&1
    local outcome=$?
    ((outcome == 124)) || echo "The game stopped by itself, with $outcome."
    grep '^error:' log
}

faults=$(play 8)
[[ -z $faults && -s $scratch/data/preferences.json ]] || {
    printf 'The installed game did not start cleanly:\n%s\n' "$faults"
    cat log
    exit 1
}

# The same check without the content must fail, or it proves nothing.
rm -rf "$scratch/moved/share"
[[ $(play 4) == *"no content catalog"* ]] || {
    echo "Without its content, the installed game reported no missing catalog."
    exit 1
}

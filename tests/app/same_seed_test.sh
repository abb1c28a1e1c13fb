#!/bin/sh
# The same seed plays the same match, and another seed plays another.
set -eu
drive="$1/quenbrisk-drive"

play() {
    printf 'versus 4\nbrawl 2000 6\nbrawl 10\nstats\n' | "$drive" --size 320x180 --seed "$1"
}

first=$(play 7)
second=$(play 7)
other=$(play 8)
printf '%s\n' "$first" "$second" "$other"
test "$first" = "$second"
test "$first" != "$other"

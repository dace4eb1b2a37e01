#!/usr/bin/env bash
# A real xterm, black on white as Debian's default xterm is, on a virtual X display: kestravo
# runs in it to its end, a space typed at its last prompt, then the shell writes a line; the
# screenshot shows the title window as drawn and every other cell the terminal's own white,
# the shell's line on row 6. Waits are on what is watched (a file, a display), with limits.
# Usage: xterm_check.sh KESTRAVO KESTRAVO_PACK
set -uo pipefail
kestravo=$1
pack=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits until the command succeeds, trying again every tenth of a second, for at most 60 seconds.
wait_for() {
  local until=$((SECONDS + 60))
  while [ $SECONDS -lt $until ]; do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

printf '@ Light theme\n@H the end of a run\n an entry on the PC black\n@@\n@ Next\n a second\n@@\n' > "$work/source.txt"
mkdir "$work/home"
"$pack" encode "$work/source.txt" "$work/home/SAMPLE-A.DAY" || exit 1

Xvfb -displayfd 3 -screen 0 800x400x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# Echo is off from the start (the program gives back the modes it found), so a space typed
# again after the run has ended shows nowhere.
cat > "$work/run.sh" << INNER
#!/bin/sh
stty -echo
KESTRAVO_HOME="$work/home" LC_ALL=C SDL_AUDIODRIVER=dummy "$kestravo" /Q
echo "\$? SHELL\$"
touch "$work/ended"
exec sleep 600
INNER
chmod +x "$work/run.sh"
xterm -geometry 80x25+0+0 -fn 6x13 -fg black -bg white -b 2 -bw 0 +sb -xrm 'XTerm*cursorBlink: false' \
  -e "$work/run.sh" 2> "$work/xterm.log" &
pids+=($!)

# The space goes in once the program waits at its closing prompt; until then it is typed again.
typed() {
  test -e "$work/ended" && return 0
  xdotool search --class xterm > /dev/null 2>&1 && xdotool search --class xterm windowfocus --sync key space \
    > /dev/null 2>&1
  test -e "$work/ended"
}
wait_for typed || { echo "the run did not end"; cat "$work/xterm.log"; exit 1; }
wait_for test -s "$work/home/KESTRAVO.CFG" || { echo "no configuration written"; exit 1; }
# The screen as it is once the shell's line shows: screenshots until one passes, or the last.
shows() {
  xwd -root -silent > "$work/screen.xwd" && python3 "$here/xterm_colours.py" "$work/screen.xwd" 6 13 2 > "$work/check"
}
wait_for shows
status=$?
cat "$work/check"
exit $status

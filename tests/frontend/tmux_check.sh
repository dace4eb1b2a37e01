#!/usr/bin/env bash
# The real kestravo in a real terminal (tmux), at 80 x 25 and at 80 x 24:
#  - the first run shows the title window and the first entry; a key ends it with the title
#    window on rows 1-4 and the shell going on at row 6;
#  - a second run the same day with /O says "KESTRAVO has been run today." and exits 0, and
#    with standard error redirected the file gets the message;
#  - SIGTERM, SIGINT and SIGHUP during a run end it by that signal; Ctrl-Z gives the terminal
#    back until SIGCONT, which draws the screen anew; so does a resize;
#  - /O with standard error to /dev/null on a day that already had its run shows nothing;
#  - in a locale without UTF-8 only printable ASCII reaches the terminal;
#  - the terminal's modes (stty -g), its cursor and its autowrap are as before after every run;
#  - with SDL's disk driver for sound, the first entry's beep lands in the driver's file;
#  - a data file that cannot be opened ends with status 1 and its message still readable;
#  - a terminal that cannot run it (too small, TERM=dumb or unknown, not a terminal) gets one line on
#    standard error, status 2, nothing on standard output, and no file is written.
# Usage: tmux_check.sh KESTRAVO SAMPLE-A.DAY. Without tmux or without the program it fails: the
# configure step has made sure of both, so their absence is a broken set-up, not a reason to skip.
set -uo pipefail

binary=$1
sample=$2
if ! command -v tmux >/dev/null 2>&1; then
  echo "FAILED: tmux is not installed (Debian package tmux); the real terminal check did not run"
  exit 1
fi
if [ ! -x "$binary" ] || [ ! -f "$sample" ]; then
  echo "FAILED: $binary or $sample is not built"
  exit 1
fi

work=$(mktemp -d)
sock=""
prog="$work/prog"
failures=0
cleanup() {
  for s in "$work"/tmux-*.sock; do
    [ -S "$s" ] && tmux -S "$s" kill-server >/dev/null 2>&1
  done
  sleep 0.2
  rm -rf "$work" 2>/dev/null
}
trap cleanup EXIT

# A program directory of its own (portable: KESTRAVO_HOME), so that runs do not touch the
# build's nor the user's state.
mkdir -p "$prog"
cp "$binary" "$sample" "$prog/"
[ -f "$(dirname "$sample")/KESTREL.SCR" ] && cp "$(dirname "$sample")/KESTREL.SCR" "$prog/"
# Runs the program with the arguments given and notes its exit status in the file named first,
# then the terminal's modes. A plain sh in between: an interactive shell whose job dies of
# SIGINT would drop the rest of its command line.
cat > "$prog/runner" <<'RUNNER'
#!/bin/sh
status=$1
shift
sh -c 'echo $$ > pid; exec ./kestravo "$@"' kestravo "$@"
echo $? > "$status.tmp"
stty -g > after
mv "$status.tmp" "$status"
RUNNER
chmod +x "$prog/runner"

term=screen
infocmp tmux-256color >/dev/null 2>&1 && term=tmux-256color

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  tmux -S "$sock" capture-pane -p -t k 2>/dev/null
  echo "----------------"
  failures=$((failures + 1))
}

screen_text() { tmux -S "$sock" capture-pane -p -t k; }
screen_row() { screen_text | sed -n "${1}p"; }

# Waits (up to $2 seconds) until the screen shows $1.
wait_for_text() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

wait_for_file() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

type_line() { tmux -S "$sock" send-keys -t k -l "$1" && tmux -S "$sock" send-keys -t k Enter; }

start_terminal() {  # rows
  sock="$work/tmux-$1.sock"
  tmux -u -S "$sock" -f /dev/null new-session -d -s k -x 80 -y "$1" \
    "cd '$prog' && env -i PATH='$PATH' HOME='$work' KESTRAVO_HOME='$prog' TERM=$term LC_ALL=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
  tmux -S "$sock" set-option -g default-terminal "$term" >/dev/null
  tmux -S "$sock" resize-window -t k -x 80 -y "$1" >/dev/null 2>&1
  wait_for_text '$' 10 || fail "no shell in tmux"
  rm -f "$prog/before"
  type_line 'ulimit -c 0; stty -g > before'
  wait_for_file "$prog/before" 10 || fail "the shell did not note its terminal modes"
}

pane_flags() { tmux -S "$sock" display-message -p -t k '#{cursor_flag} #{wrap_flag}'; }

# One run of kestravo with the arguments given; the status lands in file $1.
run() {
  local status=$1
  shift
  rm -f "$prog/$status" "$prog/pid"
  type_line "clear; ./runner $status $*"
  # Once the program's process is there, the screen was cleared: what shows next is this run's.
  wait_for_file "$prog/pid" 10 || fail "kestravo $* did not start"
}

# Waits (up to 5 seconds) until screen row $1 matches the pattern $2.
wait_for_row() {
  local i
  for ((i = 0; i < 50; i++)); do
    screen_row "$1" | grep -q -- "$2" && return 0
    sleep 0.1
  done
  return 1
}

check_restored() {  # what
  cmp -s "$prog/before" "$prog/after" || fail "$1: stty -g differs afterwards: $(cat "$prog/before") / $(cat "$prog/after")"
  [ "$(pane_flags)" = "1 1" ] || fail "$1: cursor or autowrap not given back (cursor, wrap: $(pane_flags))"
}

check_size() {  # rows
  local rows=$1
  echo "== 80 x $rows"
  start_terminal "$rows"
  rm -f "$prog/KESTRAVO.CFG"

  run status1
  wait_for_text 'epiphany' 30 || fail "80x$rows: the first entry did not show"
  wait_for_text 'to end...' 30 || fail "80x$rows: the closing prompt did not show"
  screen_row 1 | grep -q '^╔' || fail "80x$rows: row 1 is not the title window's top"
  screen_text | grep -qF 'K E S T R A V O' || fail "80x$rows: no title"
  tmux -S "$sock" send-keys -t k Space
  wait_for_file "$prog/status1" 20 || fail "80x$rows: the run did not end after a key"
  [ "$(cat "$prog/status1")" = 0 ] || fail "80x$rows: exit status $(cat "$prog/status1"), not 0"
  wait_for_row 6 '^\$' || fail "80x$rows: the shell did not go on at row 6"
  screen_row 1 | grep -q '^╔' || fail "80x$rows: after the run row 1 is not the title window"
  screen_row 2 | grep -qF 'K E S T R A V O' || fail "80x$rows: after the run row 2 has no title"
  screen_row 4 | grep -q '^╚' || fail "80x$rows: after the run row 4 is not the title window's bottom"
  check_restored "80x$rows first run"

  run status2 /O
  wait_for_file "$prog/status2" 20 || fail "80x$rows: the /O run did not end"
  [ "$(cat "$prog/status2")" = 0 ] || fail "80x$rows: /O exit status $(cat "$prog/status2"), not 0"
  screen_text | grep -qF 'KESTRAVO has been run today.' || fail "80x$rows: /O did not say it has been run today"
  check_restored "80x$rows /O run"

  rm -f "$prog/log" "$prog/status5"
  type_line "clear; ./runner status5 /O 2> log"
  wait_for_file "$prog/status5" 20 || fail "80x$rows: the /O run with 2>log did not end"
  grep -qF 'KESTRAVO has been run today.' "$prog/log" || fail "80x$rows: 2>log did not keep the message"

  rm -f "$prog/status10"
  type_line "clear; ./runner status10 /O 2>/dev/null"
  wait_for_file "$prog/status10" 20 || fail "80x$rows: the /O run with 2>/dev/null did not end"
  screen_text | grep -qF 'run today' && fail "80x$rows: /O 2>/dev/null showed something"
  screen_row 1 | grep -q '^╔' && fail "80x$rows: /O 2>/dev/null drew on the terminal"
  check_restored "80x$rows /O 2>/dev/null run"
}

check_signal() {  # name status
  run status3
  wait_for_text 'any key' 30 || fail "SIG$1: the run did not get to a prompt"
  kill -"$1" "$(cat "$prog/pid")"
  wait_for_file "$prog/status3" 20 || fail "SIG$1 did not end the run"
  [ "$(cat "$prog/status3")" = "$2" ] || fail "SIG$1: exit status $(cat "$prog/status3"), not $2"
  check_restored "SIG$1"
}

# Ctrl-Z's signal: the terminal is given back while stopped; on resume the screen is drawn anew.
check_suspend() {
  echo "== suspend and resume"
  local tty
  tty=$(tmux -S "$sock" display-message -p -t k '#{pane_tty}')
  run status4
  wait_for_text 'to end...' 30 || fail "suspend: the run did not get to its prompt"
  tmux -S "$sock" send-keys -t k C-z  # the terminal's suspend key: the shell gets it back
  wait_for_text 'Stopped' 10 || fail "suspend: Ctrl-Z did not stop the program"
  printf '\033[H\033[2Jscribbled over' > "$tty"
  type_line 'fg'
  wait_for_text 'to end...' 10 || fail "suspend: fg did not draw the prompt again"
  screen_text | grep -qF 'scribbled over' && fail "suspend: the screen was not drawn anew on resume"
  screen_row 2 | grep -qF 'K E S T R A V O' || fail "suspend: no title after resume"
  screen_text | grep -qF 'to end...' || fail "suspend: no prompt after resume"
  tmux -S "$sock" send-keys -t k Space
  wait_for_file "$prog/status4" 20 || fail "suspend: the run did not end after a key"
  [ "$(cat "$prog/status4")" = 0 ] || fail "suspend: exit status $(cat "$prog/status4"), not 0"
  check_restored "suspend"
}

# A resize during a run draws the screen anew, at the top left of the new size.
check_resize() {
  echo "== resize"
  run status6
  wait_for_text 'to end...' 30 || fail "resize: the run did not get to its prompt"
  tmux -S "$sock" resize-window -t k -x 100 -y 30
  sleep 0.5 # the redraw that follows the resize; the checks below wait longer on a busy machine
  wait_for_row 1 '^╔═*╗$' || fail "resize: row 1 is not the title window's top after growing"
  wait_for_text 'to end...' 10 || fail "resize: no prompt after growing"
  tmux -S "$sock" resize-window -t k -x 80 -y 25
  sleep 0.5
  wait_for_row 2 'K E S T R A V O' || fail "resize: no title after shrinking back"
  tmux -S "$sock" send-keys -t k Space
  wait_for_file "$prog/status6" 20 || fail "resize: the run did not end after a key"
  check_restored "resize"
}

# In a locale without UTF-8 the glyphs are plain ASCII stand-ins.
check_ascii() {
  echo "== a locale without UTF-8"
  rm -f "$prog/status7" "$prog/pid"
  type_line "clear; LC_ALL=C ./runner status7"
  wait_for_file "$prog/pid" 10 || fail "ASCII: kestravo did not start"
  wait_for_text 'to end...' 30 || fail "ASCII: the run did not get to its prompt"
  screen_row 1 | grep -q '^+-*+$' || fail "ASCII: the title window's top is not drawn in ASCII"
  screen_text | LC_ALL=C grep -q '[^ -~]' && fail "ASCII: a byte that is not printable ASCII reached the terminal"
  tmux -S "$sock" send-keys -t k Space
  wait_for_file "$prog/status7" 20 || fail "ASCII: the run did not end after a key"
  check_restored "ASCII"
}

# The first entry beeps at 880 Hz for 25 ms: through SDL's disk driver the real binary's sound
# is a file of 16-bit samples at 48000 Hz, which must hold that beep.
check_disk_audio() {
  echo "== sound through SDL's disk driver"
  rm -f "$prog/KESTRAVO.CFG" "$prog/status8" "$work/audio.raw" "$prog/pid"
  type_line "clear; SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='$work/audio.raw' ./runner status8"
  wait_for_file "$prog/pid" 10 || fail "disk audio: kestravo did not start"
  wait_for_text 'to end...' 30 || fail "disk audio: the run did not get to its prompt"
  sleep 0.3
  tmux -S "$sock" send-keys -t k Space
  wait_for_file "$prog/status8" 20 || fail "disk audio: the run did not end after a key"
  [ -s "$work/audio.raw" ] || { fail "disk audio: the driver wrote nothing"; return; }
  python3 - "$work/audio.raw" <<'PY' || fail "disk audio: no 25 ms beep of 880 Hz in the driver's output"
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
sounding = [i for i, v in enumerate(samples) if v != 0]
if not sounding:
    sys.exit(1)
first, last = sounding[0], sounding[-1]
flips = sum(1 for i in range(first + 1, last + 1) if (samples[i] > 0) != (samples[i - 1] > 0))
length_ms = (last - first + 1) / 48.0
print("beep: %.1f ms, %d flips" % (length_ms, flips))
# The wait behind the beep may run long on a busy machine (the program's thread waits its turn
# after the 25 ms), never short; its exact length is the headless tests' to check. The pitch
# is read from the flips per millisecond (880 Hz flips 1.76 times a millisecond).
sys.exit(0 if 24 <= length_ms <= 45 and 1.66 <= flips / length_ms <= 1.86 else 1)
PY
  check_restored "disk audio"
}

# The data file named in the configuration is missing and the name typed in the dialog names
# no file either: status 1, and the message is still there to read after the program ends.
check_lost_data_file() {
  echo "== a data file that cannot be opened"
  printf '00000000\r\n0\r\n0\r\nGONE.DAY\r\n' > "$prog/KESTRAVO.CFG"
  rm -f "$prog/status9" "$prog/pid"
  run status9
  wait_for_text 'new data filename' 20 || fail "missing data file: no dialog"
  type_line nothere
  wait_for_file "$prog/status9" 20 || fail "missing data file: the run did not end"
  [ "$(cat "$prog/status9")" = 1 ] || fail "missing data file: exit status $(cat "$prog/status9"), not 1"
  screen_text | grep -qF 'Error opening' || fail "missing data file: the message is not on the screen"
  check_restored "missing data file"
}

check_refusals() {
  echo "== terminals that cannot run it"
  cp "$prog/KESTRAVO.CFG" "$work/cfg.before"
  rm -f "$prog/err" "$prog/st"
  type_line "clear; stty rows 23; ./kestravo 2> err; echo \$? > st; stty rows 24"
  wait_for_file "$prog/st" 10 || fail "too small: no end"
  [ "$(cat "$prog/st")" = 2 ] && grep -q '80 x 24' "$prog/err" ||
    fail "too small: status $(cat "$prog/st"), err: $(cat "$prog/err")"
  rm -f "$prog/st" "$prog/err"
  type_line "TERM=dumb ./kestravo 2> err; echo \$? > st"
  wait_for_file "$prog/st" 10
  [ "$(cat "$prog/st")" = 2 ] && grep -q 'dumb' "$prog/err" && [ "$(wc -l < "$prog/err")" = 1 ] ||
    fail "TERM=dumb: status $(cat "$prog/st"), err: $(cat "$prog/err")"
  rm -f "$prog/st" "$prog/err"
  type_line "TERM=no-such-terminal ./kestravo 2> err; echo \$? > st"
  wait_for_file "$prog/st" 10
  [ "$(cat "$prog/st")" = 2 ] && grep -q 'no-such-terminal' "$prog/err" ||
    fail "unknown TERM: status $(cat "$prog/st"), err: $(cat "$prog/err")"
  rm -f "$prog/st" "$prog/err" "$prog/out"
  type_line "./kestravo < /dev/null > out 2> err; echo \$? > st"
  wait_for_file "$prog/st" 10
  [ "$(cat "$prog/st")" = 2 ] && [ ! -s "$prog/out" ] && [ "$(wc -l < "$prog/err")" = 1 ] ||
    fail "not a terminal: status $(cat "$prog/st"), out $(wc -c < "$prog/out") bytes, err: $(cat "$prog/err")"
  cmp -s "$prog/KESTRAVO.CFG" "$work/cfg.before" || fail "a refused run changed the configuration"
  check_restored "refused runs"
}

check_size 25
echo "== signals"
check_signal TERM 143
check_signal INT 130
check_signal HUP 129
check_suspend
check_resize
check_ascii
check_size 24
check_disk_audio
check_lost_data_file
check_refusals

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all terminal checks passed"

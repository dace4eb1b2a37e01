#!/usr/bin/env bash
# The real kestravo --plain where there is no terminal: in a pipe, with no TERM and standard
# input from /dev/null (or closed) in a session of its own, with TERM=dumb, in the C locale; /O twice; a
# data file used up (KESTRAVO.CFG byte for byte as it was); and the README's recipes, run as
# printed (the cron and banner lines' commands in a scratch home).
#   plain_calls.sh KESTRAVO KESTRAVO-PACK SAMPLE-A.DAY README.md
set -euo pipefail

kestravo=$1 pack=$2 sample=$3 readme=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/kestravo-plain.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/share/kestravo"
cp "$kestravo" "$work/bin/kestravo"
cp "$sample" "$work/share/kestravo/SAMPLE-A.DAY"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh scratch home: the configuration in it, the data found through XDG_DATA_DIRS.
new_home() {
  home=$work/home-$1
  mkdir -p "$home"
}

# Runs a command line in the scratch home, without a terminal or TERM, standard input from
# /dev/null; out, err and status are what it gave.
run() {
  set +e
  env -u TERM -u KESTRAVO_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME="$home" XDG_DATA_DIRS="$work/share" \
    PATH="$work/bin:$PATH" LC_ALL="${locale:-C.UTF-8}" setsid sh -c "$1" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  set -e
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# The text a plain run writes: the title line first, no escape or other control byte.
is_plain_text() {
  [ "$(head -n 1 "$work/out")" = "Sample A: a year of words" ] || fail "$1: not the title line first: $out"
  if LC_ALL=C grep -q '[[:cntrl:]]' "$work/out"; then fail "$1: a control byte in: $out"; fi
}

config_of() { od -An -c "$home/.local/state/kestravo/KESTRAVO.CFG"; }

# In a pipe and with no terminal at all: the day's entry, and the day moved on.
new_home pipe
run "kestravo --plain | cat"
[ "$status" -eq 0 ] || fail "in a pipe: status $status: $err"
is_plain_text "in a pipe"
case $out in *epiphany*) ;; *) fail "in a pipe: not the first entry: $out" ;; esac
[ "$(head -c 8 "$home/.local/state/kestravo/KESTRAVO.CFG")" = "$(date +%Y%m%d)" ] || fail "the day was not counted"

# As cron may start it: standard input closed, not even /dev/null.
new_home closed
run "kestravo --plain <&-"
[ "$status" -eq 0 ] || fail "standard input closed: status $status: $err"
is_plain_text "standard input closed"

new_home dumb
run "TERM=dumb kestravo -p"
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "TERM=dumb: status $status: $err"
is_plain_text "TERM=dumb"

# Standard output that takes nothing: the run says so and ends with status 1.
new_home full
run "kestravo --plain >/dev/full"
[ "$status" -eq 1 ] && [ "$err" = "kestravo: cannot write to standard output" ] || fail "/dev/full: status $status: $err"

# The C locale: ASCII stand-ins only.
new_home ascii
locale=C run "kestravo --plain"
locale=
[ "$status" -eq 0 ] || fail "C locale: status $status"
if LC_ALL=C grep -q '[^ -~]' "$work/out"; then fail "C locale: a byte that is not printable ASCII: $out"; fi

# /O twice: the second run writes nothing on standard output.
new_home once
run "kestravo --plain /O"
first=$out
[ "$status" -eq 0 ] && [ -n "$first" ] || fail "/O, first run: status $status: $err"
run "kestravo --plain /O"
[ "$status" -eq 0 ] || fail "/O, second run: status $status"
[ -z "$out" ] || fail "/O, second run wrote: $out"
[ "$err" = "KESTRAVO has been run today." ] || fail "/O, second run said: $err"
run "kestravo --plain"
[ "$out" = "$first" ] || fail "a second run the same day showed another entry: $out"

# A data file of one entry: it is written out, then the run stops where the dialog would ask;
# the next run finds it used up at once. KESTRAVO.CFG stays as each found it.
new_home used-up
printf '@ One word\n@H\n ^Bsolo^b   the only entry\n@@\n' >"$work/solo.txt"
mkdir -p "$home/.local/share/kestravo"
"$pack" encode "$work/solo.txt" "$home/.local/share/kestravo/SOLO.DAY"
mkdir -p "$home/.local/state/kestravo"
printf '20200101\r\n0\r\n0\r\nSOLO.DAY\r\n' >"$home/.local/state/kestravo/KESTRAVO.CFG"
run "kestravo --plain /S"
[ "$status" -eq 3 ] || fail "the last entry: status $status"
[ "$(head -n 1 "$work/out")" = "One word" ] && [[ $out == *"solo   the only entry"* ]] || fail "the last entry: $out"
[ "$err" = "kestravo: the data file SOLO.DAY is used up; run kestravo in a terminal to choose another" ] ||
  fail "the last entry said: $err"
stored=$(config_of)
run "kestravo --plain /S"
[ "$status" -eq 3 ] && [ -z "$out" ] || fail "used up: status $status: $out"
[ "$err" = "kestravo: the data file SOLO.DAY is used up; run kestravo in a terminal to choose another" ] ||
  fail "used up said: $err"
[ "$(config_of)" = "$stored" ] || fail "used up: KESTRAVO.CFG changed"
printf '20200101\r\n0\r\n0\r\nGONE.DAY\r\n' >"$home/.local/state/kestravo/KESTRAVO.CFG"
stored=$(config_of)
run "kestravo --plain"
[ "$status" -eq 3 ] && [ -z "$out" ] || fail "cannot be opened: status $status: $out"
[ "$err" = "kestravo: the data file GONE.DAY cannot be opened; run kestravo in a terminal to choose another" ] ||
  fail "cannot be opened said: $err"
[ "$(config_of)" = "$stored" ] || fail "cannot be opened: KESTRAVO.CFG changed"
run "kestravo --plain /f"
[ "$status" -eq 3 ] && [ -z "$out" ] && [ "$(config_of)" = "$stored" ] || fail "/F: status $status"

# A plain run and a terminal run at once take turns with the configuration: both wait on the
# lock another process holds, and once it is let go each moves on one entry (/S), as two runs
# one after the other do.
new_home lock-reference
run "kestravo --plain /S /Q && kestravo --plain /S /Q"
[ "$status" -eq 0 ] || fail "two plain runs one after the other: status $status"
reference=$(config_of)
new_home lock
state=$home/.local/state/kestravo
mkdir -p "$state"
mkfifo "$work/hold" "$work/keys"
flock "$state" cat "$work/hold" >/dev/null &
holder=$!
for ((tries = 0; tries < 1000; tries++)); do
  flock -n "$state" true || break
  sleep 0.01
done
[ "$tries" -lt 1000 ] || fail "the lock was never taken"
exec 8<>"$work/keys"
printf '                    ' >&8
env -u KESTRAVO_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME="$home" XDG_DATA_DIRS="$work/share" TERM=xterm \
  LC_ALL=C.UTF-8 timeout 60 script -qec "$work/bin/kestravo /S /Q" /dev/null <"$work/keys" >"$work/term.out" 2>&1 &
terminal=$!
env -u TERM -u KESTRAVO_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME="$home" XDG_DATA_DIRS="$work/share" \
  timeout 60 "$work/bin/kestravo" --plain /S /Q </dev/null >"$work/out" 2>"$work/err" &
plain=$!
echo >"$work/hold"
wait "$holder"
set +e
wait "$terminal"
terminal_status=$?
wait "$plain"
plain_status=$?
set -e
exec 8>&-
[ "$terminal_status" -eq 0 ] || fail "the terminal run beside a plain run: status $terminal_status: $(cat "$work/term.out")"
[ "$plain_status" -eq 0 ] || fail "the plain run beside a terminal run: status $plain_status: $(cat "$work/err")"
is_plain_text "the plain run beside a terminal run"
[ "$(config_of)" = "$reference" ] || fail "a plain and a terminal run at once did not both move on: $(config_of)"

# The README's recipes, as printed. The section's code blocks, one file each.
awk -v dir="$work" '
  /^## / { in_section = ($0 == "## The day'"'"'s word as plain text") }
  in_section && /^```/ { if (open) { open = 0; close(file) } else { open = 1; file = dir "/recipe-" ++n }; next }
  open { print > file }
' "$readme"
[ -f "$work/recipe-5" ] || fail "the README has fewer than five recipes"
grep -q 'cowsay' "$work/recipe-1" && grep -q update-motd "$readme" && grep -q '/O 2>/dev/null' "$work/recipe-3" &&
  grep -q mail "$work/recipe-4" || fail "the recipes are not where this test looks"

if command -v cowsay >/dev/null || [ -x /usr/games/cowsay ]; then
  new_home cow
  PATH="$PATH:/usr/games" run "$(cat "$work/recipe-1")"
  [ "$status" -eq 0 ] && [[ $out == *"Sample A: a year"* ]] && [[ $out == *"(oo)"* ]] || fail "cowsay: $out $err"
fi

# The banner script with its home in the scratch directory: the word at the first login of
# the day, nothing at the second.
sed "s|/var/lib/kestravo|$work/home-motd|" "$work/recipe-2" >"$work/60-kestravo"
mkdir -p "$work/home-motd"
new_home motd-caller
run "sh $work/60-kestravo"
[ "$status" -eq 0 ] || fail "the banner script: status $status"
is_plain_text "the banner script"
run "sh $work/60-kestravo"
[ "$status" -eq 0 ] && [ -z "$out" ] && [ -z "$err" ] || fail "the banner script, second login: $out $err"

new_home profile
run "$(cat "$work/recipe-3")"
is_plain_text "the .profile line"

# The cron line's command: the five time fields and the mail behind the pipe left out; its
# PATH finds kestravo where a user's own install puts it.
new_home cron
mkdir -p "$home/.local/bin"
cp "$kestravo" "$home/.local/bin/kestravo"
command=$(sed -e 's/^\([^ ]* \)\{5\}//' -e 's/ | mail .*$//' "$work/recipe-4")
run "$command"
[ "$status" -eq 0 ] || fail "the cron line ($command): status $status: $err"
is_plain_text "the cron line"

new_home reader
run "$(cat "$work/recipe-5")"
is_plain_text "the screen reader's line"
echo "plain runs: all passed"

#!/bin/bash
# Every command of docs/AUTHORING.md run exactly as printed, so that the guide cannot drift from
# the tools: from a scratch copy of the project's root, with the built tools on PATH as an
# install puts them, and a scratch HOME (no XDG variable set, so the paths are the guide's
# ~/.local/...). A command is a line of a code block (four blanks in) that begins with one of
# the programs the guide has the reader type; it must end with status 0, or with the status its
# comment names ("# status 3"). The lines run in the guide's order, in one shell, so each
# finds what the ones before it made.
#
# Two stand-ins, first on PATH, where the real program needs a terminal the test has not:
# - asciinema: "asciinema play FILE" would play the recording in real time; the stand-in reads
#   the whole recording with the real "asciinema cat" under script(1)'s terminal instead.
# - kestravo: the program takes over the terminal and waits for the reader's keys; the stand-in
#   runs the same switches on kestravo-sim in a program folder made of what the installed
#   program sees (the data files of ~/.local/share/kestravo/, the configuration of
#   ~/.local/state/kestravo/), typing "WORDS" and Enter at the new-data-file dialog as the guide
#   says to, and puts the configuration the run wrote back where the program keeps it.
#   bash authoring_commands.sh SOURCE_DIR BUILD_DIR WORK
set -u
source_dir=$1 build_dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work/root" "$work/home" "$work/stand-ins" || exit 1
cp -r "$source_dir/docs" "$work/root/" || exit 1
unset XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_HOME XDG_DATA_DIRS KESTRAVO_HOME
export HOME=$work/home
export PATH=$work/stand-ins:$build_dir:$PATH

cat >"$work/stand-ins/asciinema" <<'STAND_IN'
#!/bin/bash
# Stand-in for "asciinema play FILE" (see authoring_commands.sh): the real asciinema reads the
# recording whole, on a terminal lent by script(1).
[ "$1" = play ] && [ $# -eq 2 ] || { echo "asciinema stand-in: only 'play FILE'" >&2; exit 2; }
out=$(script -qec "$ASCIINEMA cat '$2'" /dev/null) || exit 1
case $out in *"Data File:"*) exit 0 ;; *) echo "asciinema: the recording shows no day" >&2; exit 1 ;; esac
STAND_IN
cat >"$work/stand-ins/kestravo" <<'STAND_IN'
#!/bin/bash
# Stand-in for the terminal program (see authoring_commands.sh).
data=$HOME/.local/share/kestravo state=$HOME/.local/state/kestravo
program=$(mktemp -d) || exit 1
trap 'rm -rf "$program"' EXIT
cp "$data"/*.DAY "$program/" || exit 1
[ -f "$state/KESTRAVO.CFG" ] && cp "$state/KESTRAVO.CFG" "$program/"
out=$(kestravo-sim --dir "$program" --keys 'WORDS\r' "$@")
status=$?
# The keys run out at the first entry's closing prompt: the day is on the screen.
case $out in *"Data File:"*) ;; *) echo "kestravo: no day shown" >&2; exit 1 ;; esac
[ $status -eq 3 ] || { echo "kestravo: status $status" >&2; exit 1; }
mkdir -p "$state" && cp "$program/KESTRAVO.CFG" "$state/"
STAND_IN
chmod +x "$work/stand-ins/"*
export ASCIINEMA=${ASCIINEMA:-$(PATH=${PATH#*:} command -v asciinema)}

cd "$work/root" || exit 1
commands=$(grep -E '^    (kestravo|kestravo-pack|kestravo-sim|kestravo-dict|asciinema|cp|mkdir)( |$)' docs/AUTHORING.md |
  sed 's/^    //')
[ -n "$commands" ] || { echo "no commands found in docs/AUTHORING.md" >&2; exit 1; }
failed=0
while IFS= read -r command; do
  expected=0
  [[ $command =~ \#\ status\ ([0-9]+) ]] && expected=${BASH_REMATCH[1]}
  bash -c "$command" >"$work/out.txt" 2>"$work/err.txt" </dev/null
  status=$?
  if [ $status -ne "$expected" ]; then
    echo "FAILED (status $status, not $expected): $command" >&2
    cat "$work/err.txt" >&2
    failed=1
  else
    echo "ok: $command"
  fi
done <<<"$commands"
exit $failed

#!/usr/bin/env bash
# The Debian package unpacked into a scratch root (dpkg -x) and its kestravo run under tmux as
# a user who cannot write there: as root, the user nobody with a scratch home of its own; as
# anyone else, oneself with the root made read-only. The data is found through
# XDG_DATA_DIRS=ROOT/usr/share, and the program starts in the root, so that a file written
# beside the program, in its data folder or in the current folder would be refused. For each
# way of naming the state folder (XDG_STATE_HOME unset, absolute, relative and so ignored):
#  - the first run shows the first entry and ends with status 0 after a key;
#  - KESTRAVO.CFG lands in that user's XDG state folder, owned by the user, and nowhere else;
#  - a second run with /O reads it back: "KESTRAVO has been run today.", status 0;
#  - nothing in the root changed.
# Usage: user_run.sh PACKAGE_DIR (the folder package.deb left kestravo_*.deb in).
set -uo pipefail
. "$(dirname "$0")/package_lib.sh"

debs=("$1"/kestravo_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAILED: no single kestravo_*.deb in $1 (package.deb makes it)"
  exit 1
fi

work=$(mktemp -d)
sock="$work/tmux.sock"
root="$work/root"
home="$work/home"
cleanup() {
  [ -S "$sock" ] && tmux -S "$sock" kill-server > /dev/null 2>&1
  chmod -R u+w "$work" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
dpkg -x "${debs[0]}" "$root" || {
  echo "FAILED: dpkg -x ${debs[0]}"
  exit 1
}

as=()
if [ "$(id -u)" -eq 0 ]; then
  if ! getent passwd nobody > /dev/null || ! getent group nogroup > /dev/null; then
    echo "FAILED: running as root, the check needs the user nobody and the group nogroup"
    exit 1
  fi
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  user=nobody
  if ! "${as[@]}" test -x "$root/usr/games/kestravo"; then
    echo "FAILED: nobody cannot reach $root; set TMPDIR to a folder every user may enter"
    exit 1
  fi
else
  chmod -R a-w "$root"
  user=$(id -un)
fi
if "${as[@]}" test -w "$root/usr/games" || "${as[@]}" test -w "$root/usr/share/kestravo" || "${as[@]}" test -w "$root"; then
  echo "FAILED: $user can write to the unpacked package; the check would prove nothing"
  exit 1
fi
listing() { (cd "$root" && find . -printf '%p %s %T@\n' | sort); }
listing > "$work/root.before"

term=screen
infocmp tmux-256color > /dev/null 2>&1 && term=tmux-256color
echo "set -g remain-on-exit on" > "$work/tmux.conf"

screen_text() { tmux -S "$sock" capture-pane -p -t k 2> /dev/null; }
show_screen() {
  echo "---- screen ----"
  screen_text
  echo "----------------"
}

# Polls (every 0.1 s, up to $1 seconds) until the rest of the line, a command, succeeds.
wait_until() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
screen_shows() { screen_text | grep -qF -- "$1"; }
# Whether the screen shows $1 or the run is over (so a run that ends early fails at once).
shows_or_ended() { screen_shows "$1" || [ -f "$out/status" ]; }

# Starts kestravo ARGS... in a tmux terminal of its own as the user, in the environment that
# $state_env adds, noting its process id in $out/pid and its exit status in $out/status.
start_run() {
  out="$work/run$((++runs))"
  mkdir "$out"
  [ -S "$sock" ] && tmux -S "$sock" kill-server > /dev/null 2>&1
  # A socket of its own for each run: a busy machine may still be taking the last run's server
  # down, which took the new session with it ("server exited unexpectedly").
  sock="$work/tmux-$runs.sock"
  local command=("${as[@]}" env -i "HOME=$home" "PATH=$root/usr/games:$root/usr/bin:/usr/bin:/bin" "TERM=$term"
    LC_ALL=C.UTF-8 "XDG_DATA_DIRS=$root/usr/share" "${state_env[@]}" kestravo "$@")
  {
    echo "cd $(printf %q "$root")"
    printf 'sh -c %q sh %q' 'echo $$ > "$1/pid"; shift; exec "$@"' "$out"
    printf ' %q' "${command[@]}"
    echo
    echo "echo \$? > $(printf %q "$out/status.tmp") && mv $(printf %q "$out/status.tmp") $(printf %q "$out/status")"
  } > "$out/runner"
  tmux -u -S "$sock" -f "$work/tmux.conf" new-session -d -s k -x 80 -y 25 "sh $(printf %q "$out/runner")"
  tmux -S "$sock" resize-window -t k -x 80 -y 25 > /dev/null 2>&1
  wait_until 10 test -s "$out/pid" || fail "$case_name: kestravo $* did not start"
}

runs=0
# name, XDG_STATE_HOME ("-": unset), the state folder expected, relative to the home
while read -r case_name state_home expected; do
  echo "== XDG_STATE_HOME $case_name"
  chmod -R u+w "$home" 2> /dev/null
  rm -rf "$home"
  mkdir "$home"
  [ ${#as[@]} -gt 0 ] && chown nobody:nogroup "$home"
  state_env=()
  [ "$state_home" = - ] || state_env=("XDG_STATE_HOME=${state_home/#HOME/$home}")

  start_run
  if wait_until 30 shows_or_ended 'to end...' && screen_shows 'epiphany'; then
    tmux -S "$sock" send-keys -t k Space
  else
    fail "$case_name: the first entry did not show"
    show_screen
  fi
  wait_until 20 test -f "$out/status" || fail "$case_name: the first run did not end"
  [ "$(cat "$out/status" 2> /dev/null)" = 0 ] || fail "$case_name: the first run's status is $(cat "$out/status" 2> /dev/null), not 0"

  config="$home/$expected/KESTRAVO.CFG"
  if [ ! -f "$config" ]; then
    fail "$case_name: no KESTRAVO.CFG in ~/$expected"
  elif [ "$(stat -c %U "$config")" != "$user" ]; then
    fail "$case_name: ~/$expected/KESTRAVO.CFG is owned by $(stat -c %U "$config"), not $user"
  fi
  others=$(find "$work" -name KESTRAVO.CFG ! -path "$config")
  [ -z "$others" ] || fail "$case_name: KESTRAVO.CFG written elsewhere too: ${others//$work/WORK}"

  start_run /O
  wait_until 20 test -f "$out/status" || fail "$case_name: the /O run did not end"
  [ "$(cat "$out/status" 2> /dev/null)" = 0 ] || fail "$case_name: the /O run's status is $(cat "$out/status" 2> /dev/null), not 0"
  # The /O run leaves the terminal alone: its one plain line may have gone up into the pane's
  # history as tmux sized the window after it had ended.
  tmux -S "$sock" capture-pane -p -S - -t k | grep -qF 'KESTRAVO has been run today.' || {
    fail "$case_name: the /O run did not find today's run in ~/$expected"
    show_screen
  }
done <<CASES
unset - .local/state/kestravo
absolute HOME/state-elsewhere state-elsewhere/kestravo
relative state-relative .local/state/kestravo
CASES

listing | cmp -s "$work/root.before" - || fail "the runs changed the unpacked package"
finish "installed-package run"

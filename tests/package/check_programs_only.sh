#!/usr/bin/env bash
# A build configured as the README's per-user install configures it (-DKESTRAVO_TESTS=OFF)
# links the programs and the data's image maker alone: no test, benchmark or fuzzer.
# Usage: check_programs_only.sh SOURCE_DIR
set -uo pipefail
source=$1
. "$(dirname "$0")/package_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRAVO_TESTS=OFF > "$work/log" 2>&1; then
  cat "$work/log"
  fail "configuring with -DKESTRAVO_TESTS=OFF failed"
  finish programs-only
fi
linked=$(cd "$work" && ninja -t targets all | grep 'EXECUTABLE_LINKER' | cut -d: -f1 | sort | tr '\n' ' ')
[ "$linked" = "data/kestravo-mkimage kestravo kestravo-dict kestravo-pack kestravo-sim " ] ||
  fail "a build without the tests links $linked"
finish programs-only

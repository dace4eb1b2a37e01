#!/usr/bin/env bash
# `cmake --install BUILD --prefix P --strip` into a scratch prefix (a name with a space in it)
# under the usual umask 022: the GNU layout and nothing else (no test programs, no benchmarks,
# no build helpers), the programs stripped, files and folders readable by everyone, the manual
# pages' footers naming KESTRAVO, its version and the release date. Then the uninstall target:
# nothing is left of the install, not an empty folder, and what was there before stays.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
. "$(dirname "$0")/package_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/my prefix"

# What a user has before installing: a bin folder made for the purpose, and a folder of another program.
mkdir -p "$prefix/bin" "$prefix/share/applications"

if ! (umask 022 && cmake --install "$build" --prefix "$prefix" --strip > "$work/log" 2>&1); then
  cat "$work/log"
  fail "cmake --install failed"
  finish install
fi

# The release: the project's version, and the date of packaging/changelog's first entry.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
released=$(LC_ALL=C date -d "$(sed -n 's/^ -- .*>  //p' "$source/packaging/changelog" | head -n 1)" '+%B %-d, %Y')
man_pages "$source" | while read -r section name; do
  footer=$(mandoc -T ascii "$prefix/share/man/man$section/$name" | tail -n 1 | tr -s ' ')
  [ "$footer" = "KESTRAVO $version $released KESTRAVO $version" ] ||
    fail "install: $name ends with \"$footer\", not KESTRAVO $version and $released"
done

check_tree "$prefix" "install" < <(
  echo "755 bin/kestravo"
  echo "755 bin/kestravo-dict"
  echo "755 bin/kestravo-pack"
  echo "755 bin/kestravo-sim"
  echo "644 share/kestravo/SAMPLE-A.DAY"
  echo "644 share/kestravo/KESTREL.SCR"
  echo "644 share/kestravo/HALCYON.SCR"
  echo "644 share/kestravo/KALEIDO.SCR"
  echo "644 share/kestravo/LABYRINT.SCR"
  echo "644 share/kestravo/MEANDER.SCR"
  echo "644 share/kestravo/ORRERY.SCR"
  echo "644 share/kestravo/VIGNETTE.SCR"
  echo "644 share/doc/kestravo/README.md"
  echo "644 share/doc/kestravo/LICENSE"
  echo "644 share/doc/kestravo/CHANGELOG.md"
  man_pages "$source" | while read -r section name; do echo "644 share/man/man$section/$name"; done
)

for program in kestravo kestravo-dict kestravo-pack kestravo-sim; do
  [ -f "$prefix/bin/$program" ] && has_symbols "$prefix/bin/$program" && fail "install: bin/$program is not stripped"
done
cmp -s "$build/SAMPLE-A.DAY" "$prefix/share/kestravo/SAMPLE-A.DAY" ||
  fail "install: share/kestravo/SAMPLE-A.DAY is not the data file the build made"

if ! cmake --build "$build" --target uninstall > "$work/log" 2>&1; then
  cat "$work/log"
  fail "the uninstall target failed"
fi
left=$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./bin ./share ./share/applications " ] || fail "uninstall: left $left"
finish install

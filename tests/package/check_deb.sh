#!/usr/bin/env bash
# `cpack -G DEB` in the build directory, under umask 077, into OUT_DIR, then the package as
# Debian wants it: its control fields (section games, priority optional, a maintainer, the
# libraries the programs need in Depends, SDL2 in Depends or Recommends as the program loads
# it), its files (the game in /usr/games, the data, the documents with the copyright file and
# changelog.gz, every manual page compressed, nothing else) owned by root with sound modes,
# every .gz made by gzip -9n, the changelog's version the package's, and no error from lintian.
# The package is left in OUT_DIR for the run as a user (user_run.sh).
# Usage: check_deb.sh BUILD_DIR SOURCE_DIR OUT_DIR VERSION
set -uo pipefail
build=$1
source=$2
out=$(realpath -m "$3")
version=$4
. "$(dirname "$0")/package_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
if ! (umask 077 && cd "$build" && cpack -G DEB -B "$out" > "$work/log" 2>&1); then
  cat "$work/log"
  fail "cpack -G DEB failed"
  finish package
fi
debs=("$out"/kestravo_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made ${#debs[@]} packages named kestravo_*.deb: ${debs[*]}"
  finish package
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "${deb##*/}" = "kestravo_${version}_$arch.deb" ] || fail "the package is named ${deb##*/}, not kestravo_${version}_$arch.deb"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
while read -r name want; do
  [ "$(field "$name")" = "$want" ] || fail "control: $name is '$(field "$name")', not '$want'"
done <<FIELDS
Package kestravo
Version $version
Architecture $arch
Section games
Priority optional
FIELDS
field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' || fail "control: Maintainer '$(field Maintainer)' is not 'Name <address>'"
depends=$(field Depends)
recommends=$(field Recommends)
has_package() {  # LIST PACKAGE
  tr ',|' '\n\n' <<< "$1" | sed 's/(.*//; s/ //g' | grep -qxF -- "$2"
}
for library in libc6 libstdc++6 libtinfo6; do
  has_package "$depends" "$library" || fail "control: Depends '$depends' lacks $library"
done

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
# SDL2: a library the program is linked with is a dependency; one it loads at run time, a
# recommendation.
if [ ! -f "$root/usr/games/kestravo" ]; then
  :  # missing, as the tree's check says
elif readelf -d "$root/usr/games/kestravo" | grep -q 'NEEDED.*libSDL2'; then
  has_package "$depends" libsdl2-2.0-0 || fail "control: kestravo links SDL2 but Depends '$depends' lacks libsdl2-2.0-0"
else
  has_package "$recommends" libsdl2-2.0-0 || fail "control: kestravo loads SDL2 at run time but Recommends '$recommends' lacks libsdl2-2.0-0"
fi

# The files, their modes and their owner.
doc=usr/share/doc/kestravo
check_tree "$root" "package" < <(
  echo "755 usr/games/kestravo"
  echo "755 usr/bin/kestravo-dict"
  echo "755 usr/bin/kestravo-pack"
  echo "755 usr/bin/kestravo-sim"
  echo "644 usr/share/kestravo/SAMPLE-A.DAY"
  echo "644 usr/share/kestravo/KESTREL.SCR"
  echo "644 usr/share/kestravo/HALCYON.SCR"
  echo "644 usr/share/kestravo/KALEIDO.SCR"
  echo "644 usr/share/kestravo/LABYRINT.SCR"
  echo "644 usr/share/kestravo/MEANDER.SCR"
  echo "644 usr/share/kestravo/ORRERY.SCR"
  echo "644 usr/share/kestravo/VIGNETTE.SCR"
  echo "644 $doc/README.md"
  echo "644 $doc/CHANGELOG.md"
  echo "644 $doc/copyright"
  echo "644 $doc/changelog.gz"
  man_pages "$source" | while read -r section name; do echo "644 usr/share/man/man$section/$name.gz"; done
)
owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v --numeric-owner | awk '{print $2}' | sort -u)
[ "$owners" = "0/0" ] || fail "package: files owned by $(tr '\n' ' ' <<< "$owners"), not only 0/0 (root)"
for program in usr/games/kestravo usr/bin/kestravo-dict usr/bin/kestravo-pack usr/bin/kestravo-sim; do
  [ -f "$root/$program" ] && has_symbols "$root/$program" && fail "package: $program is not stripped"
done

# gzip -9n: no file name and no time stamp in the header (flags bit 3, bytes 4-7), and the
# header's mark of the best compression (byte 8 is 2).
while read -r gz; do
  read -r -a header < <(od -An -tu1 -N9 "$gz")
  gzip -t "$gz" 2> /dev/null || fail "package: ${gz#"$root"/} is not a sound gzip file"
  [ $((header[3] & 8)) -eq 0 ] || fail "package: ${gz#"$root"/} keeps a file name (not gzip -n)"
  [ "${header[*]:4:4}" = "0 0 0 0" ] || fail "package: ${gz#"$root"/} keeps a time stamp (not gzip -n)"
  [ "${header[8]}" = 2 ] || fail "package: ${gz#"$root"/} is not compressed with gzip -9"
done < <(find "$root" -name '*.gz')

# The Debian changelog's newest entry is this version; the copyright file is machine-readable.
zcat "$root/$doc/changelog.gz" > "$work/changelog" 2> /dev/null
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2> /dev/null)
[ "$changelog_version" = "$version" ] || fail "package: the Debian changelog's newest entry is '$changelog_version', not $version"
# Where it says each program is, the package has it (the game in /usr/games, the tools in /usr/bin).
changes=$(dpkg-parsechangelog -l "$work/changelog" -S Changes 2> /dev/null | tr -s ' \n' '  ')
case "$changes" in
  *"kestravo in /usr/games"*) ;;
  *) fail "package: the Debian changelog does not say that kestravo is in /usr/games" ;;
esac
for tool in kestravo-dict kestravo-pack kestravo-sim; do
  case "$changes" in
    *"$tool"*"in /usr/bin"*) ;;
    *) fail "package: the Debian changelog does not say that $tool is in /usr/bin" ;;
  esac
done
head -1 "$root/$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "package: the copyright file is not in the machine-readable format"

# lintian: any error fails; warnings are shown.
lintian --fail-on error --display-info "$deb" > "$work/lintian" 2>&1
lintian_status=$?
grep -v 'running with root privileges' "$work/lintian"
[ $lintian_status -eq 0 ] || fail "lintian reports errors (status $lintian_status)"
finish package

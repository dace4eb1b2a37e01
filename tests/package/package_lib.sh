# What the package checks share (sourced, not run): failures counted, the expected tree of an
# installed KESTRAVO compared with what is there, and the manual pages the sources hold.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Ends the check: status 1 when anything failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all $1 checks passed"
}

# Prints "SECTION NAME" for each manual page in SOURCE_DIR/man (kestravo.6 gives "6 kestravo.6").
man_pages() {  # SOURCE_DIR
  local page name
  for page in "$1"/man/*.[16]; do
    [ -f "$page" ] || continue
    name=${page##*/}
    echo "${name##*.} $name"
  done
}

# Compares the tree under ROOT with the table on standard input, one "MODE PATH" a line (PATH
# relative to ROOT): every file listed is there with that mode, no other file is there, and
# every folder is 755.
check_tree() {  # ROOT WHAT
  local root=$1 what=$2 mode path actual
  local expected
  expected=$(sort -k2)
  while read -r mode path; do
    if [ ! -f "$root/$path" ]; then
      fail "$what: $path is missing"
      continue
    fi
    actual=$(stat -c %a "$root/$path")
    [ "$actual" = "$mode" ] || fail "$what: $path has mode $actual, not $mode"
  done <<< "$expected"
  while read -r path; do
    grep -qxF -- "$path" <<< "$(cut -d' ' -f2- <<< "$expected")" || fail "$what: $path should not be there"
  done < <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
  while read -r path; do
    fail "$what: folder $path has mode $(stat -c %a "$root/$path"), not 755"
  done < <(cd "$root" && find . -mindepth 1 -type d ! -perm 755 | sed 's|^\./||')
}

# Whether the ELF file still has its symbol table (--strip should have taken it out).
has_symbols() {  # FILE
  readelf -S --wide "$1" | grep -qF '.symtab'
}

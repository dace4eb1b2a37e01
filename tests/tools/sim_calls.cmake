# The calls of kestravo-sim itself, in a scratch directory with no data file:
#   cmake -DSIM=path/to/kestravo-sim -DWORK=scratch-directory -P sim_calls.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(sim expected_status)
  execute_process(COMMAND "${SIM}" ${ARGN} WORKING_DIRECTORY "${WORK}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "kestravo-sim ${ARGN}: status ${status}, not ${expected_status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect text in)
  string(FIND "${in}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${text}\" in:\n${in}")
  endif()
endfunction()

# The file's bytes as they are (file(READ) without HEX drops carriage returns).
function(expect_file path bytes)
  file(READ "${path}" found HEX)
  string(HEX "${bytes}" wanted)
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "${path} holds ${found}, not ${wanted}")
  endif()
endfunction()

# Wrong calls: status 2 and the reason, then where to read more, in the form of every
# KESTRAVO tool. A date that no calendar has, or a time out of its layout, is a wrong call too,
# not some other day.
set(layout "--now wants \"YYYY-MM-DD HH:MM:SS\"")
foreach(call "--format;pdf|--format wants text, cells, ansi or html, not 'pdf'"
             "--format=cell|--format wants text, cells, ansi or html, not 'cell'"
             "--now;yesterday|${layout}" "--keys;\\x4|--keys: "
             "--frobnicate|unknown option '--frobnicate'" "/S;--frob=1|unknown option '--frob=1'"
             "-x|unknown option '-x'" "--dir|option '--dir' needs a value"
             "--tones=yes|option '--tones' takes no value" "--now;2026-02-29 09:00:00|${layout}"
             "--now=2026-04-31 09:00:00|${layout}" "--now;2026-01-0509:00:00|${layout}"
             "--now;2026-1-5 9:00:00|${layout}")
  string(FIND "${call}" "|" bar)
  string(SUBSTRING "${call}" 0 ${bar} args)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${call}" ${bar} -1 why)
  sim(2 ${args})
  expect("kestravo-sim: ${why}" "${err}")
  expect("\nTry 'kestravo-sim --help' for more information.\n" "${err}")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "kestravo-sim ${args} wrote to standard output:\n${out}")
  endif()
endforeach()

# --help and --version answer on standard output, status 0, and run nothing.
foreach(call "--help" "-h" "/O;--help" "--version" "-V")
  sim(0 ${call})
  if(NOT err STREQUAL "" OR EXISTS "${WORK}/KESTRAVO.CFG")
    message(FATAL_ERROR "kestravo-sim ${call} ran the program or complained: ${err}")
  endif()
endforeach()
sim(0 --help)
expect("Usage: kestravo-sim [OPTION...] [--] [SWITCH...]" "${out}")
expect("--format=FORMAT" "${out}")
sim(0 --version)
expect("kestravo-sim (KESTRAVO) " "${out}")

# No data file: the dialog asks for a name; a name that opens nothing ends the run with its
# message, its status and the screen cleared.
sim(1 --dir=${WORK} "--now=2026-03-01 09:00:00" --keys "none\\r" --image "${WORK}/end.scr")
expect("=== 1 key cursor=" "${out}")
expect("new data filename:" "${out}")
expect("=== 5 key cursor=" "${out}")
expect("=== 6 end cursor=" "${out}")
expect("=== exit 1\n=== stderr\nError opening ${WORK}/NONE.DAY.\n" "${out}")
file(SIZE "${WORK}/end.scr" size)
if(NOT size EQUAL 4000)
  message(FATAL_ERROR "the screen image has ${size} bytes, not 4000")
endif()
# The configuration keeps what it held: the name stored only once its file opens.
expect_file("${WORK}/KESTRAVO.CFG" "00000000\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n")

# The keys run out at the dialog: a last snapshot says so, status 3.
sim(3 --dir "${WORK}" /F --keys "ab" --format=cells)
expect("=== 3 end cursor=" "${out}")
expect(" no keys left\n" "${out}")
expect("=== exit 3" "${out}")
expect("7070707070" "${out}")  # the dialog's attributes in the cells format
expect_file("${WORK}/KESTRAVO.CFG" "00000000\r\n0\r\n0\r\n.DAY\r\n")  # "/F" reached the program

# ANSI colours: the dialog's black on light grey.
sim(3 --dir "${WORK}" --keys= --format ansi)
string(ASCII 27 esc)
expect("${esc}[0;30;47m" "${out}")

# --data: a source encoded on the fly in a scratch program directory; no file is left in the
# current directory, and KESTRAVO.CFG is written back only to a --dir that was named. A bad
# source is refused with its place, as kestravo-pack check says it.
file(MAKE_DIRECTORY "${WORK}/author")
file(WRITE "${WORK}/author/words.txt" "@ Words\n@H\n ^Bfirst^b\n@T[abc]\n@@\n ^Bsecond^b\n@@\n")
execute_process(COMMAND "${SIM}" --data words.txt "--now=2026-03-01 09:00:00" --keys "" --frames /Q
                WORKING_DIRECTORY "${WORK}/author"
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 3)
  message(FATAL_ERROR "kestravo-sim --data: status ${status}\n${out}")
endif()
expect("Data File: Words" "${out}")
expect("=== 1 frame 0ms cursor=" "${out}")
expect("=== 2 frame 30ms cursor=" "${out}")  # the teletype's second character, 30 ms on
expect("=== 4 frame 90ms cursor=" "${out}")  # the line feed and the closing prompt
expect("=== 5 end cursor=" "${out}")
file(GLOB left "${WORK}/author/*")
if(NOT left STREQUAL "${WORK}/author/words.txt")
  message(FATAL_ERROR "kestravo-sim --data left files: ${left}")
endif()
execute_process(COMMAND "${SIM}" --data words.txt --dir . "--now=2026-03-01 09:00:00" --keys "\\r" /Q
                WORKING_DIRECTORY "${WORK}/author" OUTPUT_QUIET)
# 38: just after the first entry's "@@" line, in the data file as stored (CR LF lines).
expect_file("${WORK}/author/KESTRAVO.CFG" "20260301\r\n0\r\n38\r\nwords.DAY\r\n")
execute_process(COMMAND "${SIM}" --data words.txt --dir . "--now=2026-03-02 09:00:00" /Q
                WORKING_DIRECTORY "${WORK}/author" OUTPUT_VARIABLE out)
expect("second" "${out}")
# A configuration of exactly three lines (no data-file line) keeps them: the next day's entry.
file(WRITE "${WORK}/author/KESTRAVO.CFG" "20260301\r\n0\r\n38\r\n")
execute_process(COMMAND "${SIM}" --data words.txt --dir . "--now=2026-03-02 09:00:00" /Q
                WORKING_DIRECTORY "${WORK}/author" OUTPUT_VARIABLE out)
expect("second" "${out}")
string(FIND "${out}" "first" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a three-line configuration was not kept:\n${out}")
endif()
file(WRITE "${WORK}/author/bad.txt" "@ T\n@H\n a✓\n@@\n")
execute_process(COMMAND "${SIM}" --data bad.txt WORKING_DIRECTORY "${WORK}/author"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "kestravo-sim --data bad.txt: status ${status}")
endif()
expect("kestravo-sim: bad.txt:3:3: character" "${err}")

# Without --keys the run answers every wait itself, a space at each prompt and the current
# data file's name at the dialog, and ends with the program's own status: the day's entry, a
# key at its prompt, then the end. The recording is written for asciinema to play.
sim(0 --data "${WORK}/author/words.txt" "--now=2026-03-05 09:00:00" --cast "${WORK}/day.cast")
expect("=== 1 key cursor=" "${out}")
expect("first" "${out}")
expect("=== 2 end cursor=" "${out}")
expect("=== exit 0\n" "${out}")
file(STRINGS "${WORK}/day.cast" header LIMIT_COUNT 1)
expect("{\"version\": 2, \"width\": 80, \"height\": 25" "${header}")
# A data file used up: the dialog takes the current name (from KESTRAVO.CFG), so the next
# run starts the file over at its beginning.
file(MAKE_DIRECTORY "${WORK}/used")
file(WRITE "${WORK}/used/W.DAY" "@ t\r\nh\r\n ?\r\n@@\r\n")
file(WRITE "${WORK}/used/KESTRAVO.CFG" "20260301\r\n0\r\n16\r\nW.DAY\r\n")
sim(0 --dir "${WORK}/used" "--now=2026-03-02 09:00:00")
expect("new data filename:" "${out}")
expect("=== exit 0\n" "${out}")
expect_file("${WORK}/used/KESTRAVO.CFG" "20260302\r\n0\r\n0\r\nW.DAY\r\n")
# Keys given that do not reach the end: status 3, as before.
sim(3 --dir "${WORK}/used" "--now=2026-03-03 09:00:00" --keys=)
expect(" no keys left\n" "${out}")

# Outputs that cannot be written: one message that names the file and says why, status 2, and
# the old file as it was (a file size limit stands in for a full disk; the screen image is
# 4000 bytes, the PNG some 3000, both over the limit of 512).
set(limited sh -c "trap '' XFSZ\nulimit -f 1\nexec \"$0\" \"$@\"" "${SIM}")  # no ';': it would split the list
foreach(option --png --image --wav --cast)
  file(WRITE "${WORK}/old.out" "old")
  execute_process(COMMAND ${limited} --dir "${WORK}/used" --keys= --tones ${option} "${WORK}/old.out" OUTPUT_QUIET
                  ERROR_VARIABLE err RESULT_VARIABLE status)
  if(option STREQUAL "--png" OR option STREQUAL "--image")
    if(NOT status EQUAL 2 OR NOT err STREQUAL "kestravo-sim: cannot write ${WORK}/old.out: File too large\n")
      message(FATAL_ERROR "kestravo-sim ${option} over a size limit: status ${status}, ${err}")
    endif()
    expect_file("${WORK}/old.out" "old")
  endif()
endforeach()
sim(2 --dir "${WORK}/used" --keys= --wav nodir/x.wav)
expect("kestravo-sim: cannot write nodir/x.wav: No such file or directory\n" "${err}")
sim(2 --dir "${WORK}/used" --keys= --cast /dev/full)
expect("kestravo-sim: cannot write /dev/full: No space left on device\n" "${err}")
# A device is written into, never replaced by a file (a node of our own, made as root).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  execute_process(COMMAND mknod "${WORK}/null" c 1 3 RESULT_VARIABLE made)
  if(made EQUAL 0)
    sim(3 --dir "${WORK}/used" --keys= --cast "${WORK}/null" --wav "${WORK}/null" --png "${WORK}/null")
    execute_process(COMMAND test -c "${WORK}/null" RESULT_VARIABLE still_device)
    if(NOT still_device EQUAL 0)
      message(FATAL_ERROR "kestravo-sim replaced a device node with a file")
    endif()
  endif()
endif()

# Standard output that cannot take the screens: one message, status 1, --help and --version
# included.
foreach(call "--help" "--version" "--dir;${WORK}/used;--keys=")
  execute_process(COMMAND "${SIM}" ${call} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT err STREQUAL "kestravo-sim: cannot write standard output: No space left on device\n")
    message(FATAL_ERROR "kestravo-sim ${call} > /dev/full: status ${status}, ${err}")
  endif()
endforeach()

# --data finds ~RIF's images as the program does: beside the data file (run from elsewhere),
# then in the user's data directory; an image in neither shows the image error.
file(MAKE_DIRECTORY "${WORK}/pictures" "${WORK}/xdg/kestravo")
string(REPEAT "x " 2000 picture)  # the cell x in black on green, the screen over
file(WRITE "${WORK}/pictures/BESIDE.SCR" "${picture}")
file(WRITE "${WORK}/xdg/kestravo/SHARED.SCR" "${picture}")
file(WRITE "${WORK}/pictures/pic.txt" "@ P\n@H\n ~RIF[beside.scr]~GUK\n ~RIF[SHARED.SCR]~GUK\n@@\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${WORK}/xdg" --unset=KESTRAVO_HOME
                        "${SIM}" --data pictures/pic.txt --frames /Q
                WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(out MATCHES "ERROR READING IMAGE-FILE")
  message(FATAL_ERROR "kestravo-sim --data did not find an image beside its data file or in XDG_DATA_HOME:\n${out}")
endif()
expect("xxxxxxxxxx" "${out}")
file(WRITE "${WORK}/pictures/gone.txt" "@ P\n@H\n ~RIF[GONE.SCR]~GUK\n@@\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${WORK}/xdg" --unset=KESTRAVO_HOME
                        "${SIM}" --data pictures/gone.txt /Q
                WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out)
expect("ERROR READING IMAGE-FILE" "${out}")

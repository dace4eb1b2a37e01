# kestravo's own words on its command line, without a terminal: --help and --version (and -h,
# -V) are answered before the terminal check, with status 0 and no file touched; every other
# argument goes on to the program, which refuses a pipe with status 2.
#   cmake -DKESTRAVO=path/to/kestravo -DVERSION=project-version -DWORK=scratch -P kestravo_calls.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/bin")
file(COPY "${KESTRAVO}" DESTINATION "${WORK}/bin")
# A configuration of long ago beside the program: a run that got as far as the program would
# move it on to today.
set(old_config "20200101\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n")
file(WRITE "${WORK}/bin/KESTRAVO.CFG" "${old_config}")

# Runs the copy with the arguments, standard input from /dev/null and the output caught, in an
# environment whose every per-user directory lies in the scratch directory.
function(kestravo expected_status)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_STATE_HOME=${WORK}/state
                          XDG_DATA_HOME=${WORK}/data ${WORK}/bin/kestravo ${ARGN}
                  INPUT_FILE /dev/null WORKING_DIRECTORY "${WORK}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "kestravo ${ARGN}: status ${status}, not ${expected_status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect text in call)
  string(FIND "${in}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kestravo ${call}: expected \"${text}\" in:\n${in}")
  endif()
endfunction()

kestravo(0 --help)
set(help "${out}")
if(NOT err STREQUAL "")
  message(FATAL_ERROR "kestravo --help wrote to standard error: ${err}")
endif()
foreach(text "Usage: kestravo [-p | --plain] [/S] [/O] [/F] [/Q]" "-p, --plain" "  /S  " "  /O  " "  /F  " "  /Q  " "--version" "KESTRAVO_HOME"
             "XDG_STATE_HOME" "XDG_DATA_HOME" "XDG_DATA_DIRS" "TERM" "COLORTERM" "NO_COLOR" "SDL_AUDIODRIVER"
             "kestravo(6)")
  expect("${text}" "${help}" --help)
endforeach()

kestravo(0 --version)
set(version "${out}")
string(REGEX MATCH "^[^\n]*" first_line "${version}")
if(NOT first_line STREQUAL "kestravo (KESTRAVO) ${VERSION}")
  message(FATAL_ERROR "kestravo --version begins \"${first_line}\", not \"kestravo (KESTRAVO) ${VERSION}\"")
endif()
expect("MIT License" "${version}" --version)

# The short forms, and the first of the two words anywhere on the line, answer the same.
foreach(call "-h;help" "/O;--help;help" "--help;--version;help" "-V;version" "/q;--version;help;version"
             "--version;-h;version")
  list(POP_BACK call answer)
  kestravo(0 ${call})
  if(NOT out STREQUAL "${${answer}}")
    message(FATAL_ERROR "kestravo ${call}: not the ${answer} text:\n${out}")
  endif()
endforeach()

# Anything else is the program's: with no terminal it is refused, the refusal naming the way
# that needs none, and nothing goes to standard output.
foreach(call "/O" "-H" "-v" "--HELP" "--helpme" "help" "/?" "-P" "--PLAIN" "--plain=yes")
  kestravo(2 ${call})
  expect("kestravo: standard input and standard output must be a terminal; kestravo --plain writes the day's entry as plain text"
         "${err}" "${call}")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "kestravo ${call} wrote to standard output: ${out}")
  endif()
endforeach()

# No call touched a file: the scratch directory holds the program and its old configuration.
file(GLOB_RECURSE left RELATIVE "${WORK}" LIST_DIRECTORIES true "${WORK}/*")
list(SORT left)
if(NOT left STREQUAL "bin;bin/KESTRAVO.CFG;bin/kestravo")
  message(FATAL_ERROR "the calls left: ${left}")
endif()
file(READ "${WORK}/bin/KESTRAVO.CFG" config HEX)
string(HEX "${old_config}" wanted)
if(NOT config STREQUAL wanted)
  message(FATAL_ERROR "the calls changed KESTRAVO.CFG")
endif()

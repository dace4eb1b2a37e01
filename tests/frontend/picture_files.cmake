# kestravo-sim's files as their readers read them: the HTML page parsed by python3's
# html.parser and shown by headless Chromium, whose screenshot has the colours of the PNG cell
# by cell; the recording read by asciinema.
#   cmake -DSIM=... -DDATA=SAMPLE-A.DAY -DPYTHON=... -DCHROMIUM=... -DASCIINEMA=...
#         -DHERE=this-folder -DWORK=scratch -P picture_files.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/profile")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The first day at its closing prompt (no keys: they run out there, status 3).
execute_process(COMMAND "${SIM}" --data "${DATA}" "--now=2026-03-01 09:00:00" --keys "" --format html --png "${WORK}/sim.png"
                        --cast "${WORK}/run.cast" /Q
                OUTPUT_FILE "${WORK}/page.html" RESULT_VARIABLE status)
if(NOT status EQUAL 3)
  message(FATAL_ERROR "kestravo-sim: status ${status}, not 3")
endif()

run("${PYTHON}" "${HERE}/check_html.py" "${WORK}/page.html" "K E S T R A V O  v1.1" 1 "f0 b7")

# Chromium as a user's browser, in a profile of its own; no sandbox only where it cannot have
# one (as root). It writes the screenshot before it ends; the timeout bounds the wait.
set(sandbox "")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(sandbox --no-sandbox)
endif()
run("${CHROMIUM}" --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
    --disable-sync "--user-data-dir=${WORK}/profile" ${sandbox} --hide-scrollbars --window-size=720,400
    "--screenshot=${WORK}/browser.png" "file://${WORK}/page.html")
if(NOT EXISTS "${WORK}/browser.png")
  message(FATAL_ERROR "Chromium wrote no screenshot")
endif()
run("${PYTHON}" "${HERE}/compare_screenshot.py" "${WORK}/browser.png" "${WORK}/sim.png")
message(STATUS "${out}")

# asciinema reads the recording whole (cat: the output without its timing); it wants a
# terminal, which script(1) lends it.
run(script -qec "${ASCIINEMA} cat ${WORK}/run.cast" /dev/null)
string(FIND "${out}" "epiphany" at)
if(at EQUAL -1)
  message(FATAL_ERROR "asciinema cat shows no entry:\n${out}")
endif()

# Runs the built kestravo-sim on the bundled SAMPLE-A.DAY in the build directory, as the README
# does, and checks that the first entry shows in its pop-up under the title window, then the
# closing prompt. A KESTRAVO.CFG already there is put aside for the run and given back.
#   cmake -DSIM=path/to/kestravo-sim -DDIR=build-directory -P sim_sample_run.cmake
if(NOT EXISTS "${DIR}/SAMPLE-A.DAY")
  message(FATAL_ERROR "${DIR}/SAMPLE-A.DAY is missing: the data target was not built")
endif()

set(cfg "${DIR}/KESTRAVO.CFG")
set(saved "${DIR}/KESTRAVO.CFG.sim-test")
if(EXISTS "${cfg}")
  file(RENAME "${cfg}" "${saved}")
endif()

execute_process(COMMAND "${SIM}" --dir "${DIR}" --now "2026-03-01 09:00:00" --keys "\\r"
                WORKING_DIRECTORY "${DIR}"
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status)

file(REMOVE "${cfg}")
if(EXISTS "${saved}")
  file(RENAME "${saved}" "${cfg}")
endif()

if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestravo-sim ended with ${status}: ${err}\n${out}")
endif()
set(expected
    "=== 1 key cursor="
    "  K E S T R A V O  v1.1"
    "  Data File: Sample A: a year of words"
    "╔═"
    " epiphany   ih-PIF-uh-nee   noun"
    "... and then, all at once, it made sense."
    " any key to end..."
    "=== 2 end cursor=6,1 shown"
    "=== exit 0")
foreach(text IN LISTS expected)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kestravo-sim did not show \"${text}\":\n${out}")
  endif()
endforeach()

# One picture of docs/AUTHORING.md: kestravo-sim runs SOURCE with KEYS until they run out
# (status 3) or the program ends (0), and its PNG of the last screen, or of frame FRAME,
# becomes PNG.
#   cmake -DSIM=... -DSOURCE=... -DKEYS=... [-DFRAME=N] -DIMAGES=dir -DPNG=out.png -P picture.cmake
get_filename_component(dir "${PNG}" DIRECTORY)
get_filename_component(stem "${PNG}" NAME_WE)
file(MAKE_DIRECTORY "${dir}")
set(frames "")
set(target "${PNG}")
if(FRAME)
  set(frames --frames)
  # The frames get names of this picture's own, since other pictures are made at the same time.
  set(target "${dir}/${stem}-frames-of.png")
endif()
execute_process(COMMAND "${SIM}" --data "${SOURCE}" "--now=2026-03-01 09:00:00" --keys "${KEYS}"
                        --image-dir "${IMAGES}" ${frames} --png "${target}" /Q
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0 AND NOT status EQUAL 3)
  message(FATAL_ERROR "kestravo-sim on ${SOURCE}: status ${status}")
endif()
if(FRAME)
  string(LENGTH "${FRAME}" digits)
  set(number "${FRAME}")
  while(digits LESS 4)
    set(number "0${number}")
    math(EXPR digits "${digits} + 1")
  endwhile()
  file(RENAME "${dir}/${stem}-frames-of-${number}.png" "${PNG}")
  file(GLOB rest "${dir}/${stem}-frames-of-*.png")
  if(rest)
    file(REMOVE ${rest})
  endif()
endif()

# Runs one replay of a mode headless in a fresh data directory (cmake -P script), after the
# replay its "# after:" header names, if any, on the same data directory.
#   -DOUTWIT=<executable> -DMODE=<mode> -DREPLAY=<file> -DDATA_DIR=<dir>
foreach(var OUTWIT MODE REPLAY DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_mode_replay: -D${var}=... is missing")
  endif()
endforeach()

function(seed_of file out)
  file(STRINGS ${file} lines REGEX "^# seed: [0-9]+$" LIMIT_COUNT 1)
  set(seed 1)
  if(lines)
    string(REGEX REPLACE "^# seed: " "" seed "${lines}")
  endif()
  set(${out} ${seed} PARENT_SCOPE)
endfunction()

# The puzzle-style builds open the daily reward calendar on a fresh save; a claim pending keeps it
# shut, as in the level walkthroughs.
set(quiet)
if(MODE STREQUAL "arena")
  set(quiet --set _timer=Standby --time-url http://127.0.0.1:9)
endif()

function(play file)
  seed_of(${file} seed)
  # "# level: N" starts the puzzle-style build at level N.
  file(STRINGS ${file} level REGEX "^# level: [0-9]+$" LIMIT_COUNT 1)
  set(start)
  if(level)
    string(REGEX REPLACE "^# level: " "" level "${level}")
    set(start --level ${level})
  endif()
  execute_process(
    COMMAND ${OUTWIT} --headless --mode ${MODE} --seed ${seed} --ads none ${quiet} ${start} --replay ${file} --data-dir ${DATA_DIR}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  message("${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mode ${MODE} replay ${file} failed (exit ${rc}):\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(STRINGS ${REPLAY} after REGEX "^# after: .+\\.replay$" LIMIT_COUNT 1)
if(after)
  string(REGEX REPLACE "^# after: " "" after "${after}")
  get_filename_component(dir ${REPLAY} DIRECTORY)
  play(${dir}/${after})
endif()
play(${REPLAY})
file(REMOVE_RECURSE ${DATA_DIR})

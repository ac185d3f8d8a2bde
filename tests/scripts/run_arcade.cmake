# Runs arcade replays headless, one program each, in order, on one fresh data directory.
# -DOUTWIT=the game  -DREPLAYS=a|b|...  -DSETS=KEY=VALUE|...  (written before the first replay only)
# -DDATA_DIR=the directory
foreach(var OUTWIT REPLAYS DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_arcade: -D${var}=... is missing")
  endif()
endforeach()
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
string(REPLACE "|" ";" replays "${REPLAYS}")
set(args "")
if(SETS)
  string(REPLACE "|" ";" sets "${SETS}")
  foreach(s ${sets})
    list(APPEND args --set ${s})
  endforeach()
endif()
foreach(replay ${replays})
  execute_process(
    COMMAND ${OUTWIT} --headless --mode arcade ${args} --replay ${replay} --data-dir ${DATA_DIR}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  message("${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "arcade replay ${replay} failed (exit ${rc}):\n${err}")
  endif()
  set(args "")
endforeach()
file(REMOVE_RECURSE ${DATA_DIR})

# Plays one hint walkthrough with the outwit executable, headless, in a fresh data directory
# (cmake -P script). The daily reward stays shut ("_timer" = "Standby", no time server).
#   -DOUTWIT=<executable> -DREPLAY=<file> -DDATA_DIR=<dir> [-DSETS=KEY=VALUE;...]
foreach(var OUTWIT REPLAY DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_hints_replay: -D${var}=... is missing")
  endif()
endforeach()
set(args --headless --ads all --time-url http://127.0.0.1:9 --set _timer=Standby --data-dir ${DATA_DIR}
         --replay ${REPLAY})
foreach(s ${SETS})
  list(APPEND args --set ${s})
endforeach()
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(COMMAND ${OUTWIT} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
file(REMOVE_RECURSE ${DATA_DIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${REPLAY} failed (exit ${rc}):\n${err}")
endif()

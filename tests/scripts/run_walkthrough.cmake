# Runs one walkthrough replay headless in a fresh data directory (cmake -P script).
#   -DOUTWIT=<executable> -DLEVEL=<N> -DREPLAY=<file> -DADS=<none|all|...> -DDATA_DIR=<dir>
foreach(var OUTWIT LEVEL REPLAY ADS DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_walkthrough: -D${var}=... is missing")
  endif()
endforeach()
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(
  # A daily claim pending keeps the calendar popup off the level (see app/autoplay.h).
  COMMAND ${OUTWIT} --headless --ads ${ADS} --level ${LEVEL} --set _timer=Standby --time-url http://127.0.0.1:9
          --replay ${REPLAY} --data-dir ${DATA_DIR}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL} walkthrough ${REPLAY} failed (exit ${rc}):\n${err}")
endif()
file(REMOVE_RECURSE ${DATA_DIR})

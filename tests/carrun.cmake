# The car run's replays, played by the executable headless (--mode carrun) in a fresh data
# directory. An entry lists replays played one after the other on the same data directory, each a
# separate run of the program (so the second sees what the first left in the save, as a restart
# would), with the store writes the first run starts with (comma-separated). See tests/carrun/run_carrun_replays.cmake.
set(OUTWIT_CARRUN_TRACK "Obstacle1=2,Obstacle2=0,Obstacle3=2,Obstacle4=1,LevelObstacles=1")
set(OUTWIT_CARRUN_REPLAYS
    "carrun_won|carrun_won|${OUTWIT_CARRUN_TRACK}"
    "carrun_lost|carrun_lost|${OUTWIT_CARRUN_TRACK}"
    "carrun_garage|carrun_garage_buy+carrun_garage_kept|Coins=24")
foreach(entry ${OUTWIT_CARRUN_REPLAYS})
  string(REPLACE "|" ";" parts "${entry}")
  list(POP_FRONT parts name replays)
  string(REPLACE "+" ";" replays "${replays}")
  set(files "")
  foreach(r ${replays})
    list(APPEND files ${CMAKE_SOURCE_DIR}/content/walkthroughs/${r}.replay)
  endforeach()
  string(REPLACE ";" "|" files "${files}")
  string(REPLACE "," "|" sets "${parts}")
  add_test(NAME walkthrough.${name}
           COMMAND ${CMAKE_COMMAND} -DOUTWIT=$<TARGET_FILE:outwit> "-DREPLAYS=${files}" "-DSETS=${sets}"
                   -DDATA_DIR=${CMAKE_BINARY_DIR}/walkthrough-data/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/carrun/run_carrun_replays.cmake)
  set_tests_properties(walkthrough.${name} PROPERTIES TIMEOUT 120 LABELS walkthrough)
endforeach()

# The arcade's replays (content/arcade/*.replay), each a CTest entry: the game runs headless in
# --mode arcade with the replay in a fresh data directory and passes when every expectation held.
# arcade.restartKeepsProgress plays two replays one after the other on the same data directory,
# each in a program of its own: what the first stored, the second finds.
# See tests/scripts/run_arcade.cmake.
set(OUTWIT_ARCADE_REPLAYS ${CMAKE_SOURCE_DIR}/content/arcade)
function(outwit_arcade_test name replays sets)
  add_test(NAME arcade.${name}
           COMMAND ${CMAKE_COMMAND} -DOUTWIT=$<TARGET_FILE:outwit> "-DREPLAYS=${replays}" "-DSETS=${sets}"
                   -DDATA_DIR=${CMAKE_BINARY_DIR}/arcade-data/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/scripts/run_arcade.cmake)
  set_tests_properties(arcade.${name} PROPERTIES TIMEOUT 120 LABELS arcade)
endfunction()
outwit_arcade_test(world1Clear "${OUTWIT_ARCADE_REPLAYS}/arcade_world1_clear.replay" "")
outwit_arcade_test(world1Lost "${OUTWIT_ARCADE_REPLAYS}/arcade_world1_lost.replay" "")
outwit_arcade_test(switchWorlds "${OUTWIT_ARCADE_REPLAYS}/arcade_switch_worlds.replay" "World1Difficulty=1")
outwit_arcade_test(restartKeepsProgress
                   "${OUTWIT_ARCADE_REPLAYS}/arcade_world1_clear.replay|${OUTWIT_ARCADE_REPLAYS}/arcade_after_restart.replay" "")

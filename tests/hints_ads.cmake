# The daily reward tests and the hint walkthroughs run the reference time server in-process.
foreach(test daily_reward_test hints_walkthrough_test)
  if(TARGET ${test} AND TARGET outwit_timeserver_lib)
    target_link_libraries(${test} PRIVATE outwit_timeserver_lib)
  endif()
endforeach()

# The hint walkthroughs that need no time server, played by the executable itself as well.
set(OUTWIT_HINT_REPLAYS "hints_token" "hints_video|HintInt=0" "hints_skip" "races_hint_fade" "races_levels_fade|Level2=1")
foreach(entry ${OUTWIT_HINT_REPLAYS})
  string(REPLACE "|" ";" parts "${entry}")
  list(POP_FRONT parts name)
  add_test(NAME walkthrough.${name}
           COMMAND ${CMAKE_COMMAND} -DOUTWIT=$<TARGET_FILE:outwit>
                   -DREPLAY=${CMAKE_SOURCE_DIR}/content/walkthroughs/${name}.replay
                   -DDATA_DIR=${CMAKE_BINARY_DIR}/walkthrough-data/${name} "-DSETS=${parts}"
                   -P ${CMAKE_CURRENT_LIST_DIR}/hints_ads/run_hints_replay.cmake)
  set_tests_properties(walkthrough.${name} PROPERTIES TIMEOUT 120 LABELS walkthrough)
endforeach()

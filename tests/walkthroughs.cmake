# One CTest entry per walkthrough replay (content/walkthroughs/level_NNN*.replay): the game runs
# headless on level NNN with the replay, in a fresh data directory, and the test passes when every
# expectation held. Replays named level_NNN_ad.replay run with the house ads on (--ads all), the
# others with no ads. See tests/scripts/run_walkthrough.cmake (kept out of tests/ itself, whose .cmake files
# are all included by the root).
# (The other replays of that folder, hints_* and races_*, are run by tests/hints_ads.cmake.)
file(GLOB OUTWIT_WALKTHROUGHS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/walkthroughs/level_*.replay)
foreach(replay ${OUTWIT_WALKTHROUGHS})
  get_filename_component(name ${replay} NAME_WE)
  if(NOT name MATCHES "^level_0*([0-9]+)")
    message(WARNING "walkthrough ${replay}: the name does not start with level_NNN; not registered")
    continue()
  endif()
  set(level ${CMAKE_MATCH_1})
  set(ads none)
  if(name MATCHES "_ad$")
    set(ads all)
  endif()
  add_test(NAME walkthrough.${name}
           COMMAND ${CMAKE_COMMAND} -DOUTWIT=$<TARGET_FILE:outwit> -DLEVEL=${level} -DREPLAY=${replay}
                   -DADS=${ads} -DDATA_DIR=${CMAKE_BINARY_DIR}/walkthrough-data/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/scripts/run_walkthrough.cmake)
  set_tests_properties(walkthrough.${name} PROPERTIES TIMEOUT 120 LABELS walkthrough)
endforeach()

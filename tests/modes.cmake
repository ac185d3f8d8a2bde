# One CTest entry per replay of the other modes (content/modes/<mode>_<what>.replay): the game runs
# headless in that mode on a fresh data directory and passes when every expectation held.
# Header comments of a replay:
#   # seed: N            run with --seed N (the default seed otherwise)
#   # level: N           start the puzzle-style build (arena) at level N
#   # after: FILE.replay  first play FILE (from the same folder) on the same data directory, as an
#                        earlier run of the program: the replay then checks what a restart finds
file(GLOB OUTWIT_MODE_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/modes/*.replay)
foreach(replay ${OUTWIT_MODE_REPLAYS})
  get_filename_component(name ${replay} NAME_WE)
  if(NOT name MATCHES "^([a-z]+)_")
    message(WARNING "mode replay ${replay}: the name does not start with <mode>_; not registered")
    continue()
  endif()
  set(mode ${CMAKE_MATCH_1})
  add_test(NAME mode.${name}
           COMMAND ${CMAKE_COMMAND} -DOUTWIT=$<TARGET_FILE:outwit> -DMODE=${mode} -DREPLAY=${replay}
                   -DDATA_DIR=${CMAKE_BINARY_DIR}/mode-data/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/scripts/run_mode_replay.cmake)
  set_tests_properties(mode.${name} PROPERTIES TIMEOUT 180 LABELS mode)
endforeach()

# The layer check of scripts/check-layers: it holds on src/, and it catches an upward include
# (the fixture tree has a toolkit file including the puzzle game).
add_test(NAME layers.src COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/src)
add_test(NAME layers.catchesUpwardInclude
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/tests/fixtures/layers)
set_tests_properties(layers.catchesUpwardInclude PROPERTIES
  PASS_REGULAR_EXPRESSION "toolkit/upward.cpp: #include \"puzzle/buttons_script.h\": toolkit/ may include only")
add_test(NAME docs.levelsCurrent COMMAND ${CMAKE_SOURCE_DIR}/scripts/levels-doc --check)

# The README's play command on its headless path (no display): the time server starts at once
# and the built levels play by their walkthroughs.
add_test(NAME play.headless COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
         OUTWIT_BUILD_DIR=${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/scripts/play --data-dir ${CMAKE_BINARY_DIR}/play-data)
set_tests_properties(play.headless PROPERTIES TIMEOUT 300
  FAIL_REGULAR_EXPRESSION "did not start;FAIL"
  PASS_REGULAR_EXPRESSION "playing the built levels headless")

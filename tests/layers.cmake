# The layer check of scripts/check-layers: it holds on src/, and it catches an upward include
# (the fixture tree has a toolkit file including the puzzle game).
add_test(NAME layers.src COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/src)
add_test(NAME layers.catchesUpwardInclude
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/tests/fixtures/layers)
set_tests_properties(layers.catchesUpwardInclude PROPERTIES
  PASS_REGULAR_EXPRESSION "toolkit/upward.cpp: #include \"puzzle/buttons_script.h\": toolkit/ may include only")
add_test(NAME docs.levelsCurrent COMMAND ${CMAKE_SOURCE_DIR}/scripts/levels-doc --check)

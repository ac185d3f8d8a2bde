# The web GET tests run against the reference time server, in-process and as a program.
if(TARGET web_test AND TARGET outwit_timeserver_lib)
  target_link_libraries(web_test PRIVATE outwit_timeserver_lib)
  add_dependencies(web_test outwit-timeserver)
  target_compile_definitions(web_test PRIVATE
    OUTWIT_TIMESERVER_EXE="$<TARGET_FILE:outwit-timeserver>")
endif()

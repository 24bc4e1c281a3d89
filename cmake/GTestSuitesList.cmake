# Run by ondrix_add_gtest_suites after a build: lists the suites of
# EXECUTABLE and writes one add_test per suite into OUTPUT.
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends with a dot (typed and
  # parameterised suites may add a comment after it); test cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${suite}]=] \"${EXECUTABLE}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES LABELS ${LABEL})\n")
    if(SCREEN_SUITES AND suite MATCHES "${SCREEN_SUITES}")
      string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES RESOURCE_LOCK x_screen)\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")

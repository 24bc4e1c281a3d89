# Run by ondrix_add_gtest_suites after a build: lists the suites of
# EXECUTABLE and writes one add_test per suite into OUTPUT. A suite of more
# than kShardSize test cases is split into shards of about that many
# (GoogleTest's GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX), so that one long
# parameterised suite does not run alone at the end of a parallel run. A
# LAUNCHER (scripts/own-display) runs in front of each test process; without
# one, the process is told that it has no display (DISPLAY=none): with
# DISPLAY unset JUCE opens :0, which in a parallel run is another test's own
# display, and ends with it. Suites matching NO_GLX_SUITES have the launcher
# start its server without OpenGL.
set(kShardSize 16)

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

set(command "\"${EXECUTABLE}\"")
set(no_display "")
if(LAUNCHER)
  set(command "\"${LAUNCHER}\" ${command}")
else()
  set(no_display " ENVIRONMENT_MODIFICATION DISPLAY=set:none")
endif()

set(script "")
function(add_suite suite cases)
  set(properties "LABELS ${LABEL}${no_display}")
  if(GL_SUITES AND suite MATCHES "${GL_SUITES}")
    string(APPEND properties " RESOURCE_LOCK gl_render")
  endif()
  set(suite_command "${command}")
  if(LAUNCHER AND NO_GLX_SUITES AND suite MATCHES "${NO_GLX_SUITES}")
    set(suite_command "\"${LAUNCHER}\" --no-glx \"${EXECUTABLE}\"")
  endif()
  set(environment "")
  if(ENVIRONMENT_SUITES AND suite MATCHES "${ENVIRONMENT_SUITES}")
    set(environment ";${SUITE_ENVIRONMENT}")
  endif()
  math(EXPR shards "(${cases} + ${kShardSize} - 1) / ${kShardSize}")
  if(shards LESS_EQUAL 1)
    if(environment)
      string(APPEND properties " ENVIRONMENT \"${SUITE_ENVIRONMENT}\"")
    endif()
    string(APPEND script
      "add_test([=[${suite}]=] ${suite_command} [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES ${properties})\n")
  else()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      set(name "${suite}:${shard}")
      string(APPEND script
        "add_test([=[${name}]=] ${suite_command} [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES ${properties}"
        " ENVIRONMENT \"GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}${environment}\")\n")
    endforeach()
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# A suite's line starts in the first column and ends with a dot (typed and
# parameterised suites may add a comment after it); its test cases follow,
# indented.
set(suite "")
set(cases 0)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    if(suite)
      add_suite("${suite}" ${cases})
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(cases 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR cases "${cases} + 1")
  endif()
endforeach()
if(suite)
  add_suite("${suite}" ${cases})
endif()
file(WRITE "${OUTPUT}" "${script}")

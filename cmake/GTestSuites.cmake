# ondrix_add_gtest_suites(<target> LABEL <layer> [OWN_DISPLAY] [GL_SUITES <regex>]
#                         [ENVIRONMENT_SUITES <regex> ENVIRONMENT <var=value>]
#                         [NO_GLX_SUITES <regex>])
#
# Registers one CTest test per GoogleTest suite of <target>, named after the
# suite. Tests of one suite run in one process: each process pays the
# sanitizer runtime's start and JUCE's set-up once per suite instead of once
# per test case. The suites are listed after every build of <target> (as
# gtest_discover_tests lists test cases) and labelled with their layer
# (unit, gui or host: `ctest -L gui`). With OWN_DISPLAY each test process
# runs on an X display of its own (scripts/own-display), so that no other
# test's window ever shares its screen; without, on none. Suites whose name
# matches GL_SUITES render with OpenGL on llvmpipe, which spreads a frame
# over every core: they take CTest's resource lock gl_render, so that two
# never render at once.
# Suites whose name matches ENVIRONMENT_SUITES run with the variable
# ENVIRONMENT sets. Suites whose name matches NO_GLX_SUITES run on an X
# display of their own whose server offers no OpenGL (own-display --no-glx).
set(ONDRIX_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)
set(ONDRIX_OWN_DISPLAY ${CMAKE_CURRENT_LIST_DIR}/../scripts/own-display)

function(ondrix_add_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_DISPLAY" "LABEL;GL_SUITES;ENVIRONMENT_SUITES;ENVIRONMENT;NO_GLX_SUITES" "")
  set(launcher "")
  if(arg_OWN_DISPLAY)
    get_filename_component(launcher "${ONDRIX_OWN_DISPLAY}" REALPATH)
  endif()
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "OUTPUT=${listed}"
      -D "LABEL=${arg_LABEL}"
      -D "LAUNCHER=${launcher}"
      -D "GL_SUITES=${arg_GL_SUITES}"
      -D "ENVIRONMENT_SUITES=${arg_ENVIRONMENT_SUITES}"
      -D "SUITE_ENVIRONMENT=${arg_ENVIRONMENT}"
      -D "NO_GLX_SUITES=${arg_NO_GLX_SUITES}"
      -P "${ONDRIX_GTEST_SUITES_SCRIPT}"
    BYPRODUCTS "${listed}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${listed}\")\n"
    "  include(\"${listed}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

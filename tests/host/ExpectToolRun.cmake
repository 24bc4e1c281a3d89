# Runs one ondrix-host command line and checks both its exit status and what
# it printed, which a plain CTest property cannot do at once.
#   -DCOMMAND=<the command and its arguments, separated by "|">
#   -DEXIT=zero or nonzero
#   -DOUTPUT=<regular expressions separated by "|", each of which the output must match>
# ("|" keeps each list one argument on the way through add_test.)
string(REPLACE "|" ";" command "${COMMAND}")
string(REPLACE "|" ";" expectations "${OUTPUT}")
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(printed "${out}${err}")
if(EXIT STREQUAL "zero" AND NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0; printed:\n${printed}")
endif()
if(EXIT STREQUAL "nonzero" AND status EQUAL 0)
  message(FATAL_ERROR "exit status 0, expected a failure; printed:\n${printed}")
endif()
if(NOT status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the command did not end normally: ${status}; printed:\n${printed}")
endif()
foreach(expected IN LISTS expectations)
  if(NOT printed MATCHES "${expected}")
    message(FATAL_ERROR "no match for \"${expected}\" in:\n${printed}")
  endif()
endforeach()

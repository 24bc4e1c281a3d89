# Runs one ondrix-host command line and checks both its exit status and what
# it printed, which a plain CTest property cannot do at once.
#   -DCOMMAND=<the command and its arguments, separated by "|">
#   -DEXIT=zero or nonzero
#   -DOUTPUT=<regular expressions separated by "|", each of which the output must match>
#   -DABSENT=<a file the run must not write: removed before it, looked for after it>
#   -DFRESH=<a folder removed before the run, which the run is to make again>
#   -DPRESENT=<a file that must exist after the run>
#   -DFRAMES=<the number of frames the WAV file PRESENT must hold>
# ("|" keeps each list one argument on the way through add_test.)
string(REPLACE "|" ";" command "${COMMAND}")
string(REPLACE "|" ";" expectations "${OUTPUT}")
if(DEFINED ABSENT)
  file(REMOVE "${ABSENT}")
endif()
if(DEFINED FRESH)
  file(REMOVE_RECURSE "${FRESH}")
endif()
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
if(DEFINED ABSENT AND EXISTS "${ABSENT}")
  message(FATAL_ERROR "the run wrote ${ABSENT}; printed:\n${printed}")
endif()
if(DEFINED PRESENT AND NOT EXISTS "${PRESENT}")
  message(FATAL_ERROR "the run did not write ${PRESENT}; printed:\n${printed}")
endif()

# The unsigned little-endian number of `bytes` bytes found `offset` bytes
# after the chunk ID `id` in the hex text of a RIFF header.
function(riff_field header id offset bytes result)
  string(HEX "${id}" id_hex)
  string(FIND "${header}" "${id_hex}" at)
  math(EXPR odd "${at} % 2")
  if(at LESS 0 OR odd)
    message(FATAL_ERROR "no ${id} chunk in the header of ${PRESENT}")
  endif()
  set(number "")
  foreach(byte RANGE 1 ${bytes})
    math(EXPR from "${at} + (${offset} + ${byte} - 1) * 2")
    string(SUBSTRING "${header}" ${from} 2 pair)
    set(number "${pair}${number}")
  endforeach()
  math(EXPR number "0x${number}")
  set(${result} ${number} PARENT_SCOPE)
endfunction()
if(DEFINED FRAMES)
  file(READ "${PRESENT}" header LIMIT 512 HEX)
  riff_field("${header}" "data" 4 4 data_bytes)
  riff_field("${header}" "fmt " 20 2 frame_bytes)   # the block align: bytes a frame
  math(EXPR frames "${data_bytes} / ${frame_bytes}")
  if(NOT frames EQUAL FRAMES)
    message(FATAL_ERROR "${PRESENT} holds ${frames} frames, expected ${FRAMES}; printed:\n${printed}")
  endif()
endif()

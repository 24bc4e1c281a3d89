# The VST3 client of Debian's JUCE has faults that hosts meet: it forgets a
# run loop the host shares between views when one view goes, and uses the
# size field of the framework's trailer in a host state unchecked (see
# juce_VST3_Wrapper.patch). The client is compiled from a copy patched here,
# at configure time; no other JUCE file is copied. Sets:
#   ONDRIX_VST3_CLIENT_SOURCE       the patched copy, to compile in place of
#                                   juce_audio_plugin_client_VST3.cpp;
#   ONDRIX_VST3_CLIENT_INCLUDE_DIR  where the copy's relative includes
#                                   ("../utility/...") find JUCE's headers.
set(_vst3_original "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
set(_vst3_patch "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper.patch")
set(_vst3_patched "${CMAKE_BINARY_DIR}/patched/juce_VST3_Wrapper.cpp")

find_program(ONDRIX_PATCH_PROGRAM patch REQUIRED)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/patched")
execute_process(
  COMMAND "${ONDRIX_PATCH_PROGRAM}" --batch --forward --silent --fuzz=0 --reject-file=-
          "--output=${_vst3_patched}.new" "${_vst3_original}" "${_vst3_patch}"
  RESULT_VARIABLE _vst3_patch_result
  OUTPUT_VARIABLE _vst3_patch_output
  ERROR_VARIABLE _vst3_patch_output)
if(NOT _vst3_patch_result EQUAL 0)
  message(FATAL_ERROR "cmake/juce_VST3_Wrapper.patch no longer applies to ${_vst3_original}:\n"
                      "${_vst3_patch_output}\nUpdate the patch for this JUCE version.")
endif()
# Only a changed copy is written, so a new configure run does not rebuild the client.
configure_file("${_vst3_patched}.new" "${_vst3_patched}" COPYONLY)
file(REMOVE "${_vst3_patched}.new")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_vst3_original}" "${_vst3_patch}")

set(ONDRIX_VST3_CLIENT_SOURCE "${_vst3_patched}")
set(ONDRIX_VST3_CLIENT_INCLUDE_DIR "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")

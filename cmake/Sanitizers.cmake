# Sanitizers apply to every target, JUCE included, so that the plug-in module
# loaded by the host tests is instrumented like the code that loads it.
if(ONDRIX_SANITIZE AND ONDRIX_TSAN)
  message(FATAL_ERROR "ONDRIX_SANITIZE and ONDRIX_TSAN exclude each other")
endif()
if(ONDRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ONDRIX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

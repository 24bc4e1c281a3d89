# Sanitizers apply to every target, JUCE included, so that the plug-in module
# loaded by the host tests is instrumented like the code that loads it.
if(ONDRIX_SANITIZE AND ONDRIX_TSAN)
  message(FATAL_ERROR "ONDRIX_SANITIZE and ONDRIX_TSAN exclude each other")
endif()
# Sanitizer builds are optimised as sanitizers are usually run: -O1 with
# frame pointers keeps every report and runs the tests several times faster
# than -O0; line tables (-g1) are all a report's stack needs.
# They link with gold, in about half of ld.bfd's time on binaries this size.
if(ONDRIX_SANITIZE OR ONDRIX_TSAN)
  add_compile_options(-O1 -g1)
  add_link_options(-fuse-ld=gold)
endif()
if(ONDRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ONDRIX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

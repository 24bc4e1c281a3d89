# The libraries are compiled position-independent for the plug-in's shared
# object. Without this flag GCC assumes that any function with default
# visibility may be replaced at load time, and so keeps calls within one file
# from being inlined. Nothing replaces them: the plug-in links them statically.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(ondrix_dsp PRIVATE -fno-semantic-interposition)
  target_compile_options(ondrix_core PRIVATE -fno-semantic-interposition)
endif()

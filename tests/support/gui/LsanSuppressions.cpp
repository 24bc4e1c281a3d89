// Leaks that LeakSanitizer reports in libraries outside this project, each
// with its reason. Everything of our own stays checked.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return
        // JUCE's OpenGL context on X keeps the visual that XGetVisualInfo
        // returns and never hands it back with XFree.
        "leak:XGetVisualInfo\n"
        // Mesa's drivers and the LLVM of llvmpipe keep per-process caches
        // (shader compiler state, screen objects) until exit.
        "leak:libGLX_mesa.so\n"
        "leak:swrast_dri.so\n"
        "leak:libLLVM\n";
}

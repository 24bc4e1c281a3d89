// Leaks that LeakSanitizer reports in code outside this project, each with
// its reason; everything of our own stays checked. Linked into every program
// that opens the editor's OpenGL context (the GUI and host tests, the host).
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return
        // JUCE 7.0.5's OpenGL context on X (its NativeContext constructor)
        // takes the visual from glXGetVisualFromFBConfig, which allocates it
        // in libX11's XGetVisualInfo, and never releases it with XFree: 640
        // bytes per context. Nothing of ours calls XGetVisualInfo.
        "leak:XGetVisualInfo\n";
}

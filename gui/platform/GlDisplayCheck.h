#pragma once

#include <juce_core/juce_core.h>

// Whether the X display can give the editor's OpenGL views the context they
// ask for, asked on the plug-in's own connection under its own X error
// handler (XErrorShield) before any view attaches one. JUCE 7.0.5 on Linux goes on when no frame-buffer
// configuration matches (a display without GLX) and its render thread then
// crashes the host; a context the display refuses leaves the view black.
class GlDisplayCheck
{
public:
    // What the display lacks, in a sentence; empty when it can give the
    // context. Asked once per process, on the message thread.
    static juce::String lacks();

    // Asks the display now, without the answer kept.
    static juce::String ask_display();

    // While set, every answer of lacks() is `*answer` (not owned; null releases).
    static void override_for_tests(const juce::String* answer);
};

#pragma once

// Whether the window an OpenGL context draws into still exists. A host may
// destroy the window that holds the editor before it closes the editor, and
// Mesa's software renderer then takes the size of a window it no longer
// finds from whatever its stack held: it sizes its buffers from that, and
// the swap reads past them.
class GlWindowCheck
{
public:
    // Render thread, with the context current: false once the X server no
    // longer knows the window the context draws into. One round trip on the
    // plug-in's own connection, whose errors stay with XErrorShield.
    static bool current_window_exists();
};

#pragma once

// With no window manager on the display (a test's Xvfb), the window-manager
// atoms do not exist yet, and JUCE then sets window properties with a null
// atom, which X refuses. Creating them before JUCE opens its display avoids
// that; the connection that creates them stays open for the process, so that
// the server keeps them. Does nothing without a display.
void create_window_manager_atoms();

/*
 * Wraps the editor in a top-level component placed at a given screen point, and follows the
 * editor's size through a component listener. set_mapped goes past JUCE to map or unmap the native
 * X window.
 */
#include "EditorWindow.h"

#include <X11/Xlib.h>

EditorWindow::EditorWindow(juce::AudioProcessorEditor& editor, juce::Point<int> top_left) : hosted(editor)
{
    setOpaque(true);
    addAndMakeVisible(hosted);
    hosted.setTopLeftPosition(0, 0);
    setBounds(top_left.x, top_left.y, hosted.getWidth(), hosted.getHeight());
    // The listener is added after the first sizing, so only later editor resizes arrive in
    // componentMovedOrResized.
    hosted.addComponentListener(this);
    setWantsKeyboardFocus(true);
    addToDesktop(0);
    setVisible(true);
}

EditorWindow::~EditorWindow()
{
    // The editor belongs to the caller, so it is only detached here, never deleted.
    hosted.removeComponentListener(this);
    removeChildComponent(&hosted);
    removeFromDesktop();
}

void EditorWindow::componentMovedOrResized(juce::Component&, bool, bool resized)
{
    if (resized)
        setSize(hosted.getWidth(), hosted.getHeight());
}

void EditorWindow::set_mapped(bool mapped)
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return;
    // A short-lived connection of its own is opened on each call and closed after the sync.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    // On X the peer's native handle is the window id, cast through a pointer-sized integer.
    const auto window = (Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    if (mapped)
        XMapWindow(display, window);
    else
        XUnmapWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Pointer and key events injected into the X server with XTest, as if a
// user moved the mouse and typed: they reach whatever window is under the
// pointer, an embedded plug-in window included.
class XTestInput
{
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // False when no X display or no XTest extension is available.
    bool available() const { return display != nullptr; }

    void move_to(juce::Point<int> screen);
    // Where the X server has the pointer now, on the screen.
    juce::Point<int> pointer() const;
    void button(bool down, int button = 1);
    void click(juce::Point<int> screen, int button = 1);
    // An X key symbol (XK_Return, XK_a, ...), pressed or released.
    void key(unsigned long keysym, bool down);
    void type_key(unsigned long keysym);

private:
    void flush();

    void* display = nullptr;
};

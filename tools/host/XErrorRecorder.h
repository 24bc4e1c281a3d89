#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Stands for a DAW's X error handler (GDK's, which ends the process on any
// error): installed before the plug-in loads, it is the handler the plug-in
// finds. It records every error that reaches it and lets the process live.
// One recorder at a time.
class XErrorRecorder
{
public:
    struct Error
    {
        // From one of the host's own connections: the recorder's or the
        // host's JUCE's.
        bool from_host;
        int error_code;
        int request_code;
    };

    XErrorRecorder();
    // Puts back the handler it found.
    ~XErrorRecorder();
    XErrorRecorder(const XErrorRecorder&) = delete;
    XErrorRecorder& operator=(const XErrorRecorder&) = delete;

    // False when there is no X display.
    bool available() const { return display != nullptr; }
    // Whether the recorder is the process's X error handler right now.
    bool installed() const;

    // A request about a window that does not exist, made and synced on the
    // recorder's own connection: one BadWindow for the process's handler.
    void fail_own_request();
    // The same on the connection of this process's JUCE.
    void fail_juce_request();
    // Destroys the window of the component's peer from the recorder's own
    // connection, behind the back of the JUCE that made it; synced.
    void destroy_window(juce::Component& component);

    // The errors that reached the recorder so far, the host's JUCE's display
    // taken as it is now.
    std::vector<Error> errors() const;

private:
    void* display = nullptr;
    void* found_handler = nullptr;
};

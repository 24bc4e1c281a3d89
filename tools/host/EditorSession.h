#pragma once

#include "EditorWindow.h"
#include "ParameterRecorder.h"
#include "PluginHost.h"
#include "RealTimeBlocks.h"
#include "XTestInput.h"

#include <memory>

// A DAW with the plug-in's editor open: the bundle loaded, its editor in a
// window on the X display, blocks running at real-time pace on their own
// thread with the transport playing, and every parameter gesture and value
// recorded. The caller's thread is the message thread: it pumps messages
// while it waits. Pointer and key events go through the X server, as a
// user's would.
class EditorSession
{
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr int kBlockSize = 512;
    static constexpr int kWindowLeft = 0;
    static constexpr int kWindowTop = 0;

    // Null with `error` filled when the bundle, its editor or the display fails.
    static std::unique_ptr<EditorSession> open(const juce::String& bundle_path, juce::String& error);
    ~EditorSession();

    juce::AudioPluginInstance& plugin() { return host->instance(); }
    juce::AudioProcessorEditor& editor() { return *hosted_editor; }
    juce::Component& window() { return *editor_window; }
    int64_t blocks() const { return audio.blocks(); }
    // Halts the blocks (the plug-in stays prepared) or lets them run again.
    void set_blocks_paused(bool paused) { audio.set_paused(paused); }

    // Positions are relative to the editor's top left corner.
    void move_to(juce::Point<int> at);
    void click(juce::Point<int> at);
    // A click wherever the pointer is now.
    void click_in_place();
    // Two clicks sent at once, so that the server stamps them a double click
    // however busy the message thread is.
    void double_click(juce::Point<int> at);
    void drag(juce::Point<int> from, juce::Point<int> to, int steps = 10);
    // A drag whose hand moves on to `then` before the editor has read the
    // release, as a quick hand does while the message thread is busy.
    void drag_and_move_on(juce::Point<int> from, juce::Point<int> to, juce::Point<int> then, int steps = 10);
    // Where the X server has the pointer now.
    juce::Point<int> pointer() const;
    void type_key(unsigned long keysym);
    // A key held down (a modifier during a drag) or let go.
    void hold_key(unsigned long keysym, bool down);

    std::vector<ParameterRecorder::Event> parameter_events() const { return recorder.events(); }
    void clear_parameter_events() { recorder.clear(); }

    juce::MemoryBlock save_state() { return host->save_state(); }
    void restore_state(const juce::MemoryBlock& state) { host->restore_state(state); }

    // What the X server shows of the editor's window; `report` as
    // ScreenGrab::window_of fills it.
    juce::Image grab(juce::String* report = nullptr);

    // Closes the editor, deleting it as a DAW does when the user closes its
    // window, and opens a new one; false with `error` filled when it fails.
    bool reopen_editor(juce::String& error);

    // Hides the editor as a DAW's close does, unmapping the window that holds
    // the plug-in's view and leaving the view attached; or shows it again.
    void set_window_mapped(bool mapped);
    // A size as a DAW's resizable window gives it, whatever the plug-in's
    // constrainer says: the window and the plug-in's view take it as it is.
    void give_size(int width, int height);

private:
    explicit EditorSession(std::unique_ptr<PluginHost> host);
    bool show_editor(juce::String& error);
    juce::Point<int> on_screen(juce::Point<int> at) const;
    void press_and_move(juce::Point<int> from, juce::Point<int> to, int steps);

    std::unique_ptr<PluginHost> host;
    ParameterRecorder recorder;
    RealTimeBlocks audio;
    XTestInput input;
    std::unique_ptr<juce::AudioProcessorEditor> hosted_editor;
    std::unique_ptr<EditorWindow> editor_window;
};

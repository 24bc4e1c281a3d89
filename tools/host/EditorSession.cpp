#include "EditorSession.h"

#include "MessagePump.h"
#include "ScreenGrab.h"

namespace
{
// A window maps within milliseconds, or seconds when every core is busy.
constexpr int kShowTimeoutMs = 30000;
// An embedded plug-in window maps and paints a little after its host window.
constexpr int kSettleMs = 300;
// Pointer steps a little apart, so that a drag reads as one.
constexpr int kEventGapMs = 20;
}

std::unique_ptr<EditorSession> EditorSession::open(const juce::String& bundle_path, juce::String& error)
{
    error = ScreenGrab::display_problem();
    if (error.isNotEmpty())
        return nullptr;
    auto host = PluginHost::load(bundle_path, kSampleRate, kBlockSize, error);
    if (host == nullptr)
        return nullptr;
    std::unique_ptr<EditorSession> session(new EditorSession(std::move(host)));
    if (! session->input.available())
    {
        error = "no X display with the XTest extension";
        return nullptr;
    }
    session->audio.start();
    if (! session->show_editor(error))
        return nullptr;
    return session;
}

EditorSession::EditorSession(std::unique_ptr<PluginHost> host_)
    : host(std::move(host_)), recorder(host->instance()), audio(host->instance(), kSampleRate, kBlockSize)
{
}

EditorSession::~EditorSession()
{
    // The editor goes first, while the plug-in still runs, as a DAW closes it.
    editor_window.reset();
    hosted_editor.reset();
    audio.stop();
}

bool EditorSession::show_editor(juce::String& error)
{
    hosted_editor.reset(plugin().createEditorIfNeeded());
    if (hosted_editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }
    editor_window = std::make_unique<EditorWindow>(*hosted_editor, juce::Point<int>(kWindowLeft, kWindowTop));
    if (! pump_until([this] { return editor_window->isShowing() && editor_window->getPeer() != nullptr; },
                     kShowTimeoutMs))
    {
        error = "the editor's window did not appear";
        return false;
    }
    // With no window manager to do it, focus makes the process the active
    // application, which popup menus require.
    editor_window->grabKeyboardFocus();
    pump_for(kSettleMs);
    return true;
}

bool EditorSession::reopen_editor(juce::String& error)
{
    editor_window.reset();
    hosted_editor.reset();
    return show_editor(error);
}

juce::Point<int> EditorSession::on_screen(juce::Point<int> at) const
{
    return hosted_editor->localPointToGlobal(at);
}

void EditorSession::move_to(juce::Point<int> at)
{
    input.move_to(on_screen(at));
    pump_for(kEventGapMs);
}

void EditorSession::click(juce::Point<int> at)
{
    move_to(at);
    click_in_place();
}

void EditorSession::click_in_place()
{
    input.button(true);
    pump_for(kEventGapMs);
    input.button(false);
    pump_for(kEventGapMs);
}

void EditorSession::double_click(juce::Point<int> at)
{
    move_to(at);
    for (int i = 0; i < 2; ++i)
    {
        input.button(true);
        input.button(false);
    }
    pump_for(kEventGapMs);
}

void EditorSession::drag(juce::Point<int> from, juce::Point<int> to, int steps)
{
    press_and_move(from, to, steps);
    input.button(false);
    pump_for(kEventGapMs);
}

void EditorSession::drag_and_move_on(juce::Point<int> from, juce::Point<int> to, juce::Point<int> then, int steps)
{
    press_and_move(from, to, steps);
    input.button(false);
    input.move_to(on_screen(then));
    pump_for(kEventGapMs);
}

void EditorSession::press_and_move(juce::Point<int> from, juce::Point<int> to, int steps)
{
    move_to(from);
    input.button(true);
    pump_for(kEventGapMs);
    for (int i = 1; i <= steps; ++i)
        move_to(from + (to - from) * i / steps);
}

juce::Point<int> EditorSession::pointer() const
{
    return hosted_editor->getLocalPoint(nullptr, input.pointer());
}

void EditorSession::hold_key(unsigned long keysym, bool down)
{
    input.key(keysym, down);
    pump_for(kEventGapMs);
}

void EditorSession::type_key(unsigned long keysym)
{
    input.type_key(keysym);
    pump_for(kEventGapMs);
}

juce::Image EditorSession::grab(juce::String* report) { return ScreenGrab::window_of(*editor_window, report); }

void EditorSession::set_window_mapped(bool mapped)
{
    editor_window->set_mapped(mapped);
    // With no window manager, nothing gives the focus back to a window shown again.
    if (mapped)
    {
        pump_for(kEventGapMs);
        editor_window->grabKeyboardFocus();
    }
}

// JUCE's VST3 window asks the plug-in to check a size first, which keeps it
// to the constrainer's aspect: the window that embeds the plug-in's view
// resizes it directly instead, as a DAW's own window does.
void EditorSession::give_size(int width, int height)
{
    editor_window->setSize(width, height);
    if (juce::Component* embedded = hosted_editor->getChildComponent(0))
        embedded->setSize(width, height);
}

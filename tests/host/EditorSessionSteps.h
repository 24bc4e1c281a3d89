// What the editor-mode tests do through EditorSession as a user does it:
// find a front-panel element in the editor, drag or click it, draw with the
// shape editor's step pencil, and save and load presets with the preset bar.
#pragma once

#include "EditorSession.h"
#include "MessagePump.h"
#include "ScreenGrab.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/ScreenWait.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <vector>

namespace editor_steps
{
// Where the preset bar's parts lie in a 1572 x 630 editor (a bar 54 high).
const juce::Point<int> kPlusButton(654, 27);
const juce::Point<int> kSelectorText(471, 27);

// The preset bar's dark grey left of its selector, once the editor's veil
// has cleared.
inline bool shows_preset_bar(const juce::Image& image)
{
    return image.isValid() && image.getPixelAt(290, 50) == juce::Colour(0xFF111111);
}

// The middle of an element whose rectangle is in fractions of the front
// panel; the panel fills the editor's width at its bottom, as high as the
// width over the panel's proportion.
inline juce::Point<int> panel_centre(EditorSession& session, juce::Rectangle<float> area, float proportion)
{
    const int w = session.editor().getWidth(), h = session.editor().getHeight();
    const int panel_height = (int) ((float) w / proportion);
    return { juce::roundToInt(area.getCentreX() * (float) w),
             h - panel_height + juce::roundToInt(area.getCentreY() * (float) panel_height) };
}

// What the host recorded of one parameter.
inline std::vector<ParameterRecorder::Event> events_of(const EditorSession& session, int parameter)
{
    std::vector<ParameterRecorder::Event> events;
    for (const auto& e : session.parameter_events())
        if (e.parameter == parameter)
            events.push_back(e);
    return events;
}

// Waits until the host has recorded the end of a gesture of the parameter.
inline bool gesture_ended(const EditorSession& session, int parameter)
{
    return pump_until([&] {
        const auto events = events_of(session, parameter);
        return ! events.empty() && events.back().kind == ParameterRecorder::Event::GestureEnd;
    }, kScreenWaitMs);
}

// The shape editor paints a grey line between its curve and its side panel,
// from the top nearly to the bottom, in the right half of the window.
inline bool shows_shape_editor(const juce::Image& image)
{
    if (! image.isValid())
        return false;
    const int h = image.getHeight();
    for (int x = image.getWidth() / 2; x < image.getWidth() - 2; ++x)
        if (PixelProbe::share_near(image, { x, 4, 1, h - 8 }, juce::Colours::darkgrey, 6) > 0.95f)
            return true;
    return false;
}

// Alt holds the shape editor's step pencil while it is down.
inline void step_pencil_stroke(EditorSession& session, juce::Point<int> from, juce::Point<int> to)
{
    session.hold_key(XK_Alt_L, true);
    pump_for(100);
    session.drag(from, to, 20);
    pump_for(100);
    session.hold_key(XK_Alt_L, false);
}

inline juce::File presets_folder()
{
    return juce::File(juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {}))
        .getChildFile("ZOLT/ZOLT Ondrix/Presets");
}

inline void type_text(EditorSession& session, const char* text)
{
    for (const char* c = text; *c != 0; ++c)
        session.type_key((unsigned long) *c);
}

// The "+" button, the name typed into the name field, Return; true once the
// preset's file is there.
inline bool save_preset(EditorSession& session, const char* name)
{
    const juce::File saved = presets_folder().getChildFile(juce::String(name) + ".txt");
    session.click(kPlusButton);
    type_text(session, name);
    session.type_key(XK_Return);
    return pump_until([&] { return saved.existsAsFile(); }, kScreenWaitMs);
}

// Does `act` and waits until the X server shows one more top-level window
// (a menu or submenu); false when none came.
inline bool opens_a_window(const std::function<void()>& act)
{
    const int windows = ScreenGrab::viewable_top_level_windows();
    act();
    return pump_until([&] { return ScreenGrab::viewable_top_level_windows() > windows; }, kScreenWaitMs);
}

// The preset menu, chosen with keys: "All Presets", then "User", whose first
// preset it loads. Keys typed before a menu's window is up go to the editor
// or to the menu above it: on a loaded machine a menu can take a while. Fails
// at the menu that never came.
inline ::testing::AssertionResult load_first_user_preset(EditorSession& session)
{
    if (! opens_a_window([&] { session.click(kSelectorText); }))
        return ::testing::AssertionFailure() << "the click on the preset name opened no menu";
    pump_for(200);
    for (unsigned long key : { (unsigned long) XK_Down, (unsigned long) XK_Down })
    {
        session.type_key(key);
        pump_for(100);
    }
    if (! opens_a_window([&] { session.type_key(XK_Right); }))
        return ::testing::AssertionFailure() << "the Right key opened no submenu of the preset menu";
    session.type_key(XK_Return);
    return ::testing::AssertionSuccess();
}
}   // namespace editor_steps

// The front panel in the host's editor mode: a knob dragged with the X
// pointer is recorded by the host as one gesture of moving values, a double
// click returns it to its default, and the pointer put back after a drag
// never takes a click the user aimed elsewhere.
#include "EditorSessionSteps.h"

#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

using namespace editor_steps;

namespace
{
// A continuous front-panel knob as the engine's display records place it.
struct PanelKnob
{
    juce::Rectangle<float> area;   // fractions of the front panel
    float proportion = 0.0f;       // the panel's width over its height, as the records carry it
    int parameter = -1;
    float default_value = 0.0f;
};

// Where the engine's display records (510) place the knob, as a process of
// its own reads them from the same structure as the bundle's.
PanelKnob find_panel_knob()
{
    PanelKnob found;
    juce::ChildProcess tool;
    if (! tool.start(ONDRIX_PANEL_LAYOUT_TOOL, juce::ChildProcess::wantStdOut))
        return found;
    const juce::StringArray fields = juce::StringArray::fromTokens(tool.readAllProcessOutput().trim(), " ", "");
    if (tool.getExitCode() != 0 || fields.size() != 7)
        return found;
    found.area = { fields[0].getFloatValue(), fields[1].getFloatValue(), fields[2].getFloatValue(),
                   fields[3].getFloatValue() };
    found.proportion = fields[4].getFloatValue();
    found.parameter = fields[5].getIntValue();
    found.default_value = fields[6].getFloatValue();
    return found;
}
}

TEST(EditorMode, AFrontPanelKnobDragIsOneRecordedGestureADoubleClickResetsItAndTheNextClickActsWhereAimed)
{
    const PanelKnob knob = find_panel_knob();
    ASSERT_GE(knob.parameter, 0);
    ASSERT_GT(knob.proportion, 0.0f);

    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(pump_until([&] { return session->blocks() > 20; }, kScreenWaitMs));
    pump_for(300);

    const juce::Point<int> centre = panel_centre(*session, knob.area, knob.proportion);
    auto* parameter = session->plugin().getParameters()[knob.parameter];
    const float before = parameter->getValue();

    save_png(session->grab(), "editor_mode_front_panel");
    session->clear_parameter_events();
    session->drag(centre, centre - juce::Point<int>(0, 50), 10);
    ASSERT_TRUE(gesture_ended(*session, knob.parameter));
    EXPECT_TRUE(pump_until([&] { return session->pointer() == centre; }, kScreenWaitMs))
        << "the pointer did not go back to the knob: " << session->pointer().toString();
    const auto events = events_of(*session, knob.parameter);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().kind, ParameterRecorder::Event::GestureBegin);
    int values = 0;
    float last = before;
    for (size_t i = 1; i + 1 < events.size(); ++i)
        if (events[i].kind == ParameterRecorder::Event::Value)
        {
            ++values;
            last = events[i].value;
        }
    EXPECT_GE(values, 2);
    EXPECT_GT(last, before + 0.1f);   // 50 px up: about 0.29
    save_png(session->grab(), "editor_mode_knob_dragged");

    pump_for(300);
    session->double_click(centre);
    const auto at_default = [&] { return std::abs(parameter->getValue() - knob.default_value) < 1e-3f; };
    pump_until(at_default, kScreenWaitMs);
    EXPECT_TRUE(at_default()) << parameter->getValue() << " " << knob.default_value;

    // A hand quicker than the editor: the pointer moves on toward the next
    // click before the release is read. It stays there, so the click acts
    // where it was aimed and not on the knob.
    const int side = centre.x < session->editor().getWidth() / 2 ? 1 : -1;
    const juce::Point<int> aimed = centre + juce::Point<int>(side * 300, 0);
    session->clear_parameter_events();
    session->drag_and_move_on(centre, centre - juce::Point<int>(0, 50), aimed);
    ASSERT_TRUE(gesture_ended(*session, knob.parameter));
    pump_for(300);
    EXPECT_EQ(session->pointer(), aimed);
    session->clear_parameter_events();
    session->click_in_place();
    pump_for(300);
    EXPECT_TRUE(events_of(*session, knob.parameter).empty()) << "the click went to the knob";
}

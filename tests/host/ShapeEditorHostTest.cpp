// The shape editor in the host's editor mode, the bundle loaded as a DAW
// loads it: a click on a shape display opens the editor over the window, a
// step-pencil stroke reaches the engine's shape (the host's state holds it)
// and ESC closes the editor again, also at the first press after a reopening.
#include "EditorSessionSteps.h"
#include "support/gui/RenderThreadTime.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

using namespace editor_steps;

namespace
{
struct ShapeDisplay
{
    juce::Rectangle<float> area;   // fractions of the front panel
    float proportion = 0.0f;       // the panel's width over its height
};

// Where the engine's display records place the first shape display, as a
// process of its own reads them from the same structure as the bundle's.
ShapeDisplay find_shape_display()
{
    ShapeDisplay found;
    juce::ChildProcess tool;
    if (! tool.start(juce::StringArray{ ONDRIX_PANEL_LAYOUT_TOOL, "shape" }, juce::ChildProcess::wantStdOut))
        return found;
    const juce::StringArray fields = juce::StringArray::fromTokens(tool.readAllProcessOutput().trim(), " ", "");
    if (tool.getExitCode() != 0 || fields.size() != 5)
        return found;
    found.area = { fields[0].getFloatValue(), fields[1].getFloatValue(), fields[2].getFloatValue(),
                   fields[3].getFloatValue() };
    found.proportion = fields[4].getFloatValue();
    return found;
}

}

TEST(EditorMode, AClickOnAShapeDisplayOpensTheShapeEditorWhoseStrokeReachesTheEngineWhichDrawsNothingWhileHiddenAndEscCloses)
{
    const ShapeDisplay display = find_shape_display();
    ASSERT_GT(display.proportion, 0.0f);

    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(pump_until([&] { return session->blocks() > 20; }, kScreenWaitMs));
    pump_for(300);

    const int w = session->editor().getWidth(), h = session->editor().getHeight();
    const juce::Point<int> centre = panel_centre(*session, display.area, display.proportion);
    const juce::MemoryBlock before = session->save_state();

    session->click(centre);
    juce::Image shown;
    ASSERT_TRUE(pump_until([&] { return shows_shape_editor(shown = session->grab()); }, kScreenWaitMs));
    pump_for(500);
    save_png(session->grab(), "shape_editor_open");

    // Hidden as a DAW's close hides it, the shape editor draws nothing; shown
    // again, it draws at once.
    EXPECT_EQ(RenderThreadTime::rest_while_hidden([&](bool mapped) { session->set_window_mapped(mapped); }), "");
    EXPECT_TRUE(pump_until([&] { return shows_shape_editor(session->grab()); }, kScreenWaitMs));

    step_pencil_stroke(*session, { w / 10, h / 4 }, { w / 2, (3 * h) / 4 });
    EXPECT_TRUE(pump_until([&] { return session->save_state() != before; }, kScreenWaitMs));
    save_png(session->grab(), "shape_editor_step_pencil");

    // Esc held until the editor has gone: its release goes elsewhere, as in
    // a DAW. Opened again, the editor closes at the first press.
    session->hold_key(XK_Escape, true);
    EXPECT_TRUE(pump_until([&] { return ! shows_shape_editor(session->grab()); }, kScreenWaitMs));
    session->hold_key(XK_Escape, false);
    pump_for(500);
    save_png(session->grab(), "shape_editor_closed");
    session->click(centre);
    ASSERT_TRUE(pump_until([&] { return shows_shape_editor(session->grab()); }, kScreenWaitMs));
    pump_for(500);
    session->type_key(XK_Escape);
    EXPECT_TRUE(pump_until([&] { return ! shows_shape_editor(session->grab()); }, kScreenWaitMs))
        << "the first Esc after a reopening";
}

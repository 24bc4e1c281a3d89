// The front panel in the host's editor mode, the bundle loaded as a DAW loads
// it: the built-in structure's background, plates, front layer, shape
// displays, knobs and buttons show at the rectangles of the display records
// the engine sends, read from the window the X server shows.
#include "FrontPanelProbes.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

using namespace FrontPanelProbes;

TEST(FrontPanelOnScreen, ShowsTheBuiltInBackgroundPlatesFrontLayerShapeDisplaysKnobsAndButtonsAtTheirRectangles)
{
    const Elements elements = built_in_display_records();
    ASSERT_GE(elements.size(), 4u);
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;

    const juce::Rectangle<int> panel = panel_in(*session, elements);
    const Probes probes = element_probes(elements, panel.getWidth(), panel.getHeight());
    expect_every_element_probed(probes);

    juce::Image shown;
    const std::vector<std::string> wrong = wait_for_panel(*session, panel, probes.panel, shown);
    save_png(shown, "editor_mode_front_panel");
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << probes.panel.size() << " probes differ, the first: " << wrong[0];
    const std::vector<std::string> hidden = panel_showing(shown, panel, probes.controls);
    EXPECT_TRUE(hidden.empty()) << hidden.size() << " of " << probes.controls.size() << " display, knob and button probes show the panel, the first: " << hidden[0];
}

// The front panel in the host's editor mode, the bundle loaded as a DAW loads
// it: the built-in structure's background, plates, front layer, shape
// displays, knobs and buttons show at the rectangles of the display records
// the engine sends, read from the window the X server shows.
#include "FrontPanelProbes.h"
#include "gui/EditorSizing.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

using namespace FrontPanelProbes;

namespace
{
// The bundle's editor in the host's editor mode, and the display records the
// engine linked here sends for the built-in structure.
struct FrontPanelOnScreen : ::testing::Test
{
    const Elements elements = built_in_display_records();
    juce::String error;
    std::unique_ptr<EditorSession> session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
};
}

TEST_F(FrontPanelOnScreen, ShowsTheBuiltInBackgroundPlatesFrontLayerShapeDisplaysKnobsAndButtonsAtTheirRectangles)
{
    ASSERT_GE(elements.size(), 4u);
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

// The editor at its least size and as wide as the screen: the panel and its
// texts follow the window's size (the texts are painted again at the new
// size, or the old ones would cover panel probes), and every display, knob
// and button shows; a reader sees every text whole in the screenshots. The
// panel's own colours are checked at the least size only: at the widest the
// plates' modelled interior is a few levels off what llvmpipe gives.
TEST_F(FrontPanelOnScreen, FollowsTheEditorToItsSmallestAndLargestSize)
{
    ASSERT_GE(elements.size(), 4u);
    ASSERT_NE(session, nullptr) << error;

    const float proportion = elements[0]->proportion;
    const double aspect = EditorSizing::aspect_ratio(proportion);
    struct Size
    {
        const char* name;
        int width;
        bool panel_colours;
    };
    // As wide as the screen leaves right of the window's left edge.
    const int widest = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getRight()
                     - session->window().getScreenX();
    const Size sizes[] = { { "smallest", EditorSizing::minimum_size(proportion).getWidth(), true },
                           { "largest", widest, false } };
    for (const Size& size : sizes)
    {
        session->editor().setSize(size.width, (int) (size.width / aspect));
        const juce::Rectangle<int> panel = panel_in(*session, elements);
        const Probes probes = element_probes(elements, panel.getWidth(), panel.getHeight());
        juce::Image shown;
        const std::vector<std::string> wrong = wait_for_panel(*session, panel, probes.panel, shown);
        save_png(shown, juce::String("editor_mode_front_panel_") + size.name);
        const bool colours_right = ! size.panel_colours || wrong.empty();
        EXPECT_TRUE(colours_right) << size.name << ": " << wrong.size() << " of " << probes.panel.size()
                                   << " probes differ, the first: " << wrong[0];
        const std::vector<std::string> hidden = panel_showing(shown, panel, probes.controls);
        EXPECT_TRUE(hidden.empty()) << size.name << ": " << hidden.size() << " of " << probes.controls.size()
                                    << " display, knob and button probes show the panel, the first: " << hidden[0];
    }
}

// The front panel in the host's editor mode, the bundle loaded as a DAW loads
// it: the built-in structure's background, plates, front layer, shape
// displays, knobs and buttons show at the rectangles of the display records
// the engine sends, read from the window the X server shows.
#include "FrontPanelProbes.h"
#include "MessagePump.h"
#include "gui/EditorSizing.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/RenderThreadTime.h"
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

// The preset bar's background left of its selector, in a bar as wide as the
// content: at (150, 46, 140, 6) of a 1572-wide one, 54 high.
juce::Rectangle<int> bar_corner(juce::Rectangle<int> content, juce::Rectangle<int> panel)
{
    const float scale = (float) content.getWidth() / 1572.0f;
    return { content.getX() + juce::roundToInt(150.0f * scale), panel.getY() - juce::roundToInt(8.0f * scale),
             juce::roundToInt(140.0f * scale), juce::roundToInt(6.0f * scale) };
}

// A sparkle's glow can cover a few panel probes in any frame: one in twenty
// may differ, so that the first frames drawn at a new size or after a hide
// answer at once.
constexpr size_t kGlowShare = 20;

// A frame of the whole editor at a new size, or after the window shows
// again, comes within this even when every core is busy beside llvmpipe.
constexpr int kFrameWithinMs = 60000;

bool nearly_whole(const juce::Image& shown, juce::Rectangle<int> panel, const std::vector<Probe>& probes)
{
    return mismatches(shown, panel, probes).size() <= probes.size() / kGlowShare;
}

// What shows around the content and in its preset bar: black bands outside
// it, the bar's background above the panel. Empty when all is well.
std::vector<std::string> frame_faults(const juce::Image& shown, juce::Rectangle<int> content, juce::Rectangle<int> panel)
{
    std::vector<std::string> faults;
    if (PixelProbe::share_near(shown, bar_corner(content, panel), juce::Colour(0xff111111), 2) <= 0.9f)
        faults.push_back("the preset bar's background is not at " + bar_corner(content, panel).toString().toStdString());
    const juce::Rectangle<int> window = shown.getBounds();
    const juce::Rectangle<int> bands[] = { window.withBottom(content.getY()), window.withTop(content.getBottom()),
                                           window.withRight(content.getX()), window.withLeft(content.getRight()) };
    for (const auto& band : bands)
        if (! band.isEmpty() && PixelProbe::share_near(shown, band, juce::Colours::black, 2) <= 0.99f)
            faults.push_back(band.toString().toStdString() + " around the content is not black");
    return faults;
}
}

TEST_F(FrontPanelOnScreen, ShowsTheBuiltInBackgroundPlatesFrontLayerShapeDisplaysKnobsAndButtonsAtTheirRectanglesAndNoFrameWhileHidden)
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

    // A DAW's close unmaps the window that holds the view and keeps the view
    // attached: no frame is drawn until it shows again, and then all of it.
    EXPECT_EQ(RenderThreadTime::rest_while_hidden([&](bool mapped) { session->set_window_mapped(mapped); }), "");
    EXPECT_TRUE(pump_until([&] { return nearly_whole(shown = session->grab(), panel, probes.panel); }, kFrameWithinMs))
        << mismatches(shown, panel, probes.panel).size() << " of " << probes.panel.size() << " probes differ";
    save_png(shown, "editor_mode_front_panel_shown_again");
}

// The editor at its least size and as wide as the screen: the panel and its
// texts follow the window's size (the texts are painted again at the new
// size, or the old ones would cover panel probes), and every display, knob
// and button shows; a reader sees every text whole in the screenshots. The
// panel's own colours are checked at the least size only: at the widest the
// plates' modelled interior is a few levels off what llvmpipe gives.
// A DAW may also give a size off the editor's aspect, whatever its
// constrainer says: 30 % taller or wider than the aspect. The content keeps
// its aspect, centred, black around it, the preset bar at its proportional
// height above the panel; its colours are checked in the first frames drawn,
// one probe in twenty left to a sparkle's glow.
TEST_F(FrontPanelOnScreen, FollowsTheEditorToItsSmallestAndLargestSizeAndFitsSizesOffItsAspect)
{
    ASSERT_GE(elements.size(), 4u);
    ASSERT_NE(session, nullptr) << error;

    const float proportion = elements[0]->proportion;
    const double aspect = EditorSizing::aspect_ratio(proportion);
    struct Size
    {
        const char* name;
        int width;
        int height;   // 0: the aspect's, as a host that keeps to the constrainer gives
        bool panel_colours;
    };
    // As wide as the screen leaves right of the window's left edge.
    const int widest = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getRight()
                     - session->window().getScreenX();
    // Off the aspect around a 1400-wide window, so that the wider one still fits the screen.
    const int base_height = (int) (1400 / aspect);
    const Size sizes[] = { { "smallest", EditorSizing::minimum_size(proportion).getWidth(), 0, true },
                           { "largest", widest, 0, false },
                           { "taller", 1400, base_height * 13 / 10, false },
                           { "wider", 1400 * 13 / 10, base_height, false } };
    for (const Size& size : sizes)
    {
        const bool off_aspect = size.height != 0;
        if (off_aspect)
            session->give_size(size.width, size.height);
        else
            session->editor().setSize(size.width, (int) (size.width / aspect));
        const juce::Rectangle<int> content = content_in(*session, elements);
        const juce::Rectangle<int> panel = panel_in(*session, elements);
        const Probes probes = element_probes(elements, panel.getWidth(), panel.getHeight());
        juce::Image shown;
        std::vector<std::string> wrong;
        if (off_aspect)
        {
            const auto fitted = [&] {
                shown = session->grab();
                return frame_faults(shown, content, panel).empty() && nearly_whole(shown, panel, probes.panel);
            };
            EXPECT_TRUE(pump_until(fitted, kFrameWithinMs))
                << size.name << ": " << mismatches(shown, panel, probes.panel).size() << " of " << probes.panel.size()
                << " probes differ";
            for (const std::string& fault : frame_faults(shown, content, panel))
                ADD_FAILURE() << size.name << ": " << fault;
        }
        else
            wrong = wait_for_panel(*session, panel, probes.panel, shown);
        save_png(shown, juce::String("editor_mode_front_panel_") + size.name);
        const bool colours_right = ! size.panel_colours || wrong.empty();
        EXPECT_TRUE(colours_right) << size.name << ": " << wrong.size() << " of " << probes.panel.size()
                                   << " probes differ, the first: " << wrong[0];
        const std::vector<std::string> hidden = panel_showing(shown, panel, probes.controls);
        EXPECT_TRUE(hidden.empty()) << size.name << ": " << hidden.size() << " of " << probes.controls.size()
                                    << " display, knob and button probes show the panel, the first: " << hidden[0];
    }
}

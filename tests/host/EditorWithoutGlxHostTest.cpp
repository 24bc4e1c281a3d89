// The built bundle's editor on displays that give no OpenGL: an X server
// without GLX, and one that refuses the context asked for. The host lives,
// the window is whole, and the front panel's place holds a plate that says
// why it is empty.
#include "EditorSession.h"
#include "MessagePump.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/ScreenWait.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
// The plate the editor paints in its OpenGL views' place, and its rim.
const juce::Colour kPlate(0xff2a3038);
const juce::Colour kRim(0xfff0a030);
// The preset bar's background, left of its selector.
const juce::Colour kBarBackground(0xff111111);
const juce::Rectangle<int> kBarCorner(150, 46, 140, 6);

// The rim's box is a plate of a readable size, and inside it, left of the
// centred texts, lies the plate's colour.
bool shows_plate(const juce::Image& image)
{
    if (! image.isValid() || PixelProbe::share_near(image, kBarCorner, kBarBackground, 2) < 0.9f)
        return false;
    const juce::Rectangle<int> rim = PixelProbe::bounding_box(image, kRim, 24);
    if (rim.getWidth() < 200 || rim.getHeight() < 80)
        return false;
    const juce::Rectangle<int> inside = rim.reduced(4, 12).withWidth(12);
    return PixelProbe::share_near(image, inside, kPlate, 4) > 0.95f;
}
}

// Opened, closed and opened again while blocks play, as a DAW does.
TEST(EditorWithoutGlx, TheEditorOpensAndReopensWithThePlateAndTheHostLives)
{
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    for (int opening = 1; opening <= 3; ++opening)
    {
        SCOPED_TRACE(opening);
        if (opening > 1)
        {
            ASSERT_TRUE(session->reopen_editor(error)) << error;
        }
        juce::Image shown;
        EXPECT_TRUE(pump_until([&] { return shows_plate(shown = session->grab()); }, kScreenWaitMs));
        EXPECT_EQ(shown.getBounds(), session->editor().getLocalBounds()) << "the window is not whole";
        save_png(shown, "editor_without_glx_" + juce::String(opening));
        const int64_t blocks = session->blocks();
        EXPECT_TRUE(pump_until([&] { return session->blocks() > blocks; }, kScreenWaitMs)) << "the blocks stopped";
    }
    EXPECT_GT(session->save_state().getSize(), 0u);
}

// The command-line host on a display of its own: one without GLX, and one
// whose server refuses the indirect context Mesa is told to ask for.
TEST(EditorModeScreens, TheEditorCommandOnADisplayWithoutOpenGlShowsWhyThePanelIsEmpty)
{
    struct Display
    {
        const char* name;
        juce::StringArray command;
    };
    const Display displays[] = {
        { "no GLX", { ONDRIX_OWN_DISPLAY, "--no-glx" } },
        { "context refused", { "/usr/bin/env", "LIBGL_ALWAYS_INDIRECT=1", ONDRIX_OWN_DISPLAY } },
    };
    for (const Display& display : displays)
    {
        SCOPED_TRACE(display.name);
        const juce::File png = screenshots_folder().getChildFile(juce::String("editor_mode_without_opengl_")
                                                                 + juce::String(display.name).replaceCharacter(' ', '_')
                                                                 + ".png");
        png.deleteFile();
        juce::StringArray command = display.command;
        command.addArray({ ONDRIX_HOST_TOOL, "editor", ONDRIX_BUNDLE_PATH, "--seconds", "2", "--screenshot",
                           png.getFullPathName() });
        juce::ChildProcess tool;
        ASSERT_TRUE(tool.start(command, juce::ChildProcess::wantStdOut));
        const juce::String output = tool.readAllProcessOutput();
        ASSERT_TRUE(tool.waitForProcessToFinish(60000)) << output;
        EXPECT_EQ(tool.getExitCode(), 0u) << output;
        const juce::Image image = juce::ImageFileFormat::loadFrom(png);
        EXPECT_TRUE(shows_plate(image)) << output;
    }
}

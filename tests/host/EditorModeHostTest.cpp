// The host's editor mode drives the built bundle's editor in a window, as a
// DAW shows it, with blocks playing in real time.
#include "EditorSession.h"
#include "MessagePump.h"
#include "ToolRun.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/ScreenWait.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
// The preset bar's background, left of its selector.
const juce::Colour kBarBackground(0xff111111);
const juce::Rectangle<int> kBarCorner(150, 46, 140, 6);

std::unique_ptr<EditorSession> open_session()
{
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    EXPECT_NE(session, nullptr) << error;
    return session;
}

// Once the editor's veil has cleared, the preset bar shows at the top.
bool shows_editor(const juce::Image& image)
{
    return image.isValid() && PixelProbe::share_near(image, kBarCorner, kBarBackground, 2) > 0.9f;
}
}

TEST(EditorMode, OpensTheEditorWhoseEngineRuns)
{
    auto session = open_session();
    ASSERT_NE(session, nullptr);
    EXPECT_GT(session->editor().getWidth(), 0);
    juce::Image shown;
    EXPECT_TRUE(pump_until([&] { return shows_editor(shown = session->grab()); }, kScreenWaitMs));
    save_png(shown, "editor_mode_open");
    EXPECT_GT(session->blocks(), 0);
}

TEST(EditorMode, RecordsGesturesAndValuesAndRestoresState)
{
    auto session = open_session();
    ASSERT_NE(session, nullptr);
    auto* parameter = session->plugin().getParameters()[0];
    const juce::MemoryBlock before = session->save_state();
    const float old_value = parameter->getValue();
    const float new_value = old_value < 0.5f ? 0.75f : 0.25f;

    session->clear_parameter_events();
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(new_value);
    parameter->endChangeGesture();
    pump_for(50);
    const auto events = session->parameter_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ParameterRecorder::Event::GestureBegin);
    EXPECT_EQ(events[1].kind, ParameterRecorder::Event::Value);
    EXPECT_NEAR(events[1].value, new_value, 1e-6f);
    EXPECT_EQ(events[2].kind, ParameterRecorder::Event::GestureEnd);

    session->restore_state(before);
    EXPECT_TRUE(pump_until([&] { return std::abs(parameter->getValue() - old_value) < 1e-4f; }, kScreenWaitMs));
}

TEST(EditorMode, CommandLineWritesAScreenshotOfTheEditor)
{
    const juce::File png = screenshots_folder().getChildFile("editor_mode_command_line.png");
    png.deleteFile();
    juce::ChildProcess tool;
    ASSERT_TRUE(tool.start(juce::StringArray{ ONDRIX_HOST_TOOL, "editor", ONDRIX_BUNDLE_PATH, "--seconds", "4",
                                              "--screenshot", png.getFullPathName() }));
    const juce::String output = tool.readAllProcessOutput();
    ASSERT_EQ(tool.getExitCode(), 0u) << output;
    EXPECT_TRUE(output.contains("blocks played: ")) << output;
    const juce::Image image = juce::ImageFileFormat::loadFrom(png);
    ASSERT_TRUE(image.isValid());
    EXPECT_TRUE(shows_editor(image));
}

// A screenshot that cannot be written whole (a file size limit stands for a
// full disk) leaves the earlier one as it was, and says why.
TEST(EditorMode, AScreenshotThatCannotBeWrittenLeavesTheEarlierOneAsItWas)
{
    const juce::File folder = screenshots_folder().getChildFile("editor_mode_full_disk");
    folder.deleteRecursively();
    ASSERT_TRUE(folder.createDirectory());
    const juce::File png = folder.getChildFile("editor.png");
    png.replaceWithText("an earlier screenshot");
    const ToolRun run = run_tool({ "editor", ONDRIX_BUNDLE_PATH, "--seconds", "1", "--screenshot", png.getFullPathName() },
                                 file_size_limit(1024));
    EXPECT_EQ(run.exit_status, 1) << run.printed;
    EXPECT_TRUE(run.printed.contains("--screenshot " + png.getFullPathName()
                                     + ": the file cannot be written: File too large"))
        << run.printed;
    EXPECT_EQ(png.loadFileAsString(), "an earlier screenshot");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

// On 4:3 and 5:4 screens, and one narrower than the editor's least width,
// the editor opens within the screen and the screenshot holds all of it; on
// a screen without true colours (Xvfb's depth 8) the tool says so.
TEST(EditorModeScreens, TheEditorOpensWithinEachScreenAndTheScreenshotHoldsItWhole)
{
    struct Screen
    {
        const char* screen;
        int width, height;
        const char* refusal;
    };
    const Screen screens[] = {
        { "1280x1024x24", 1280, 1024, nullptr },
        { "1024x768x24", 1024, 768, nullptr },
        { "400x300x16", 400, 300, nullptr },   // narrower than the editor's least width
        { "640x480x8", 640, 480, "the X display's screen is 640x480 at depth 8, with no true colours" },
    };
    for (const Screen& screen : screens)
    {
        SCOPED_TRACE(screen.screen);
        const juce::File png = screenshots_folder().getChildFile(juce::String("editor_mode_screen_") + screen.screen + ".png");
        png.deleteFile();
        // Standard output alone where the tool reports success: the debug
        // build's messages on standard error would cut its lines.
        const int streams = screen.refusal != nullptr ? juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr
                                                      : juce::ChildProcess::wantStdOut;
        juce::ChildProcess tool;
        ASSERT_TRUE(tool.start(juce::StringArray{ ONDRIX_OWN_DISPLAY, "--screen", screen.screen, ONDRIX_HOST_TOOL, "editor",
                                                  ONDRIX_BUNDLE_PATH, "--seconds", "1", "--screenshot",
                                                  png.getFullPathName() },
                               streams));
        const juce::String output = tool.readAllProcessOutput();
        // Its output ends before the display's script does.
        ASSERT_TRUE(tool.waitForProcessToFinish(60000)) << output;
        EXPECT_FALSE(output.contains("X Error")) << output;
        if (screen.refusal != nullptr)
        {
            EXPECT_EQ(tool.getExitCode(), 1u) << output;
            EXPECT_TRUE(output.contains(screen.refusal)) << output;
            EXPECT_FALSE(png.exists());
            continue;
        }
        ASSERT_EQ(tool.getExitCode(), 0u) << output;
        EXPECT_FALSE(output.contains("--screenshot: ")) << "only part of the window shown: " << output;
        const juce::Image image = juce::ImageFileFormat::loadFrom(png);
        ASSERT_TRUE(image.isValid()) << output;
        EXPECT_TRUE(output.contains("editor open: " + juce::String(image.getWidth()) + "x" + juce::String(image.getHeight())))
            << output;
        EXPECT_LE(image.getWidth(), screen.width);
        EXPECT_LE(image.getHeight(), screen.height);
    }
}

// A host may give the window more than the screen holds: the grab takes
// what the screen shows of it and says so, and the X server's BadMatch
// never reaches Xlib's default handler.
TEST(EditorMode, AWindowPartlyOffTheScreenIsGrabbedAsTheScreenShowsIt)
{
    auto session = open_session();
    ASSERT_NE(session, nullptr);
    session->give_size(2400, 450);
    juce::String report;
    juce::Image shown;
    EXPECT_TRUE(pump_until([&] {
        shown = session->grab(&report);
        return report.contains("the window is 2400x450");
    }, kScreenWaitMs)) << report;
    EXPECT_EQ(report, "the window is 2400x450, the screen is 1920x1080 at depth 24: it shows 1920x450 of it");
    EXPECT_EQ(shown.getBounds(), juce::Rectangle<int>(1920, 450));
}

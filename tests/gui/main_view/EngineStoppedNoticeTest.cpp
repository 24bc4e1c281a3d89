// The whole editor while no blocks run, as in a host with its audio off: the
// front panel shows the engine-stopped notice over its knobs, whole, on a
// dark plate that keeps the text readable; checked on what the X server shows.
#include "gui/PluginEditor.h"

#include "MessagePump.h"
#include "ScreenGrab.h"
#include "gui/VORN_GUI_MAIN.h"
#include "gui/main_view/FFX_PanelTexts.h"
#include "gui/main_view/FFX_TextLayout.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "plugin/PluginProcessor.h"
#include "support/TempUserFolder.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The plate shows panel pixels at most this bright through it; the text at
// rest is at least this bright.
constexpr int kPlateAtMost = 70;
constexpr int kTextAtLeast = 110;

int brightness(juce::Colour c) { return std::max({ c.getRed(), c.getGreen(), c.getBlue() }); }

int brightest_in(const juce::Image& image, juce::Rectangle<int> area)
{
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = std::max(most, brightness(image.getPixelAt(x, y)));
    return most;
}

int count_at_least(const juce::Image& image, juce::Rectangle<int> area, int level)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += brightness(image.getPixelAt(x, y)) >= level ? 1 : 0;
    return count;
}

// The plate's margin round the text, clear of its rounded corners and of
// the text's antialiased edge: four strips.
std::vector<juce::Rectangle<int>> plate_margin(juce::Rectangle<int> plate, juce::Rectangle<int> text)
{
    text = text.expanded(2);
    plate = plate.reduced(2);
    return { juce::Rectangle<int>::leftTopRightBottom(plate.getX(), text.getY(), text.getX(), text.getBottom()),
             juce::Rectangle<int>::leftTopRightBottom(text.getRight(), text.getY(), plate.getRight(), text.getBottom()),
             juce::Rectangle<int>::leftTopRightBottom(text.getX(), plate.getY(), text.getRight(), text.getY()),
             juce::Rectangle<int>::leftTopRightBottom(text.getX(), text.getBottom(), text.getRight(), plate.getBottom()) };
}
}

TEST(EngineStoppedNoticeGlRender, WithNoBlocksRunningTheNoticeStandsWholeAndReadableOverTheKnobs)
{
    TempUserFolder user_folder;
    FakeUiServices silent_dialogs;
    VornAudioProcessor processor;
    processor.enableAllBuses();
    processor.prepareToPlay(44100.0, 256);
    std::unique_ptr<VornAudioProcessorEditor> editor(
        static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    auto window = std::make_unique<DesktopWindow>(*editor, editor->getWidth(), editor->getHeight());
    ASSERT_TRUE(window->wait_until_shown());
    VORN_OPENGL_FINAL_FX& panel = editor->root().front_panel();
    // A loaded machine draws the whole editor on llvmpipe slowly.
    ASSERT_TRUE(pump_until([&] { return panel.FFX_Element_count() > 0 && panel.frame_count.load() > 2; }, 60000))
        << "the panel drew no frames";

    const FFX_NoticeLayout notice = FFX_notice_layout(FFX_PanelTexts::notice(juce::PluginHostType()),
                                                      (float) panel.getWidth(), (float) panel.getHeight());
    EXPECT_TRUE(panel.getLocalBounds().toFloat().contains(notice.plate)) << notice.plate.toString();
    EXPECT_TRUE(notice.plate.contains(notice.text));
    const juce::Rectangle<int> plate = window->getLocalArea(&panel, notice.plate).getSmallestIntegerContainer();
    const juce::Rectangle<int> text = window->getLocalArea(&panel, notice.text).getSmallestIntegerContainer();
    // In the built-in panel the notice lies over the Vask knobs, whose light
    // bodies and rings would show in the plate's margin if it let them.
    const auto margin = plate_margin(plate, text);
    const auto margin_brightest = [&](const juce::Image& image) {
        int most = 0;
        for (const auto& strip : margin)
            most = std::max(most, brightest_in(image, strip));
        return most;
    };
    const int text_lit_at_least = text.getWidth() * text.getHeight() / 30;
    // The window opens under a black veil that fades out, which a loaded
    // machine draws in few frames: wait for a shot past it, where the text is
    // lit, with the plate dark round it. One shot per new frame: a shot of
    // the whole window takes the message thread a while on a busy machine,
    // and the frame that paints the notice needs the message thread too.
    juce::Image shown;
    int shot_at_frame = -1;
    pump_until([&] {
        const int frame = panel.frame_count.load();
        if (frame == shot_at_frame)
            return false;
        shot_at_frame = frame;
        shown = ScreenGrab::window_of(*window);
        return shown.isValid() && margin_brightest(shown) <= kPlateAtMost
            && count_at_least(shown, text, kTextAtLeast) > text_lit_at_least;
    }, 90000);
    ASSERT_TRUE(shown.isValid()) << "the X server shows no window";
    save_png(shown, "engine_stopped_notice");
    save_png(shown.getClippedImage(plate.expanded(40)).rescaled(plate.getWidth() * 2 + 160, plate.getHeight() * 2 + 160),
             "engine_stopped_notice_close");
    EXPECT_LE(margin_brightest(shown), kPlateAtMost) << "panel pixels show through the notice's plate";
    EXPECT_GT(count_at_least(shown, text, kTextAtLeast), text_lit_at_least) << "too little of the text is light enough";

    window.reset();
    processor.editorBeingDeleted(editor.get());
}

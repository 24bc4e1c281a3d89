/*
 * Unit tests of the front panel's text helpers and of the view's software paint, checked against
 * fixed tables and pixels read from painted images. The helpers cover label parsing, font choice,
 * text box geometry, lock masks, and cell, value and panel texts. Paint tests share the
 * MainViewPaint fixture. It sizes the view to 650 by 300, paints into a fresh transparent image on
 * each call, and drives fades by advancing a fake clock in 10 ms steps with a tick after each.
 * Elements are built on the heap and handed to the view as a list through take_FFX_Elements. Some
 * images are saved as PNG files so a reader can look at them.
 */
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_PanelTexts.h"
#include "gui/main_view/FFX_TextLayout.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "support/gui/FakeClock.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Both the fixture's view and each image it paints use this size, so the pixel positions in the
// tests are in this 650 by 300 space.
constexpr int kPaintW = 650, kPaintH = 300;

// Stores the colour's red, green, blue and alpha components, in that order, in slot k of the
// element's colour table.
void set_colour(FFX_Element& e, int k, juce::Colour c)
{
    e.colours[k][0] = c.getRed();
    e.colours[k][1] = c.getGreen();
    e.colours[k][2] = c.getBlue();
    e.colours[k][3] = c.getAlpha();
}

// Returns a heap knob whose box spans 0.1 of the width from x and 0.3 to 0.7 of the height. A knob
// at 0.2 is centred at 0.25 * 650 = 162.5 px across and 150 px down. The caller owns the knob
// until a list or unique_ptr takes it, and the label must fit the label buffer because strcpy does
// not check length.
FFX_Element* knob(const char* label, float x)
{
    auto* e = new FFX_Element;
    e->kind = FFX_KIND_KNOB;
    e->x = x;
    e->y = 0.3f;
    e->w = 0.1f;
    e->h = 0.4f;
    // The text box test expects the value box to be this many times as wide as the label box.
    e->proportion = 6.5f;
    e->label_size = e->unit_size = 0.14f;
    e->label_y = 0.3f;
    std::strcpy(e->label, label);
    set_colour(*e, 7, juce::Colours::white);
    set_colour(*e, 8, juce::Colours::yellow);
    return e;
}

struct MainViewPaint : ::testing::Test
{
    MainViewPaint() { view.setSize(kPaintW, kPaintH); }

    juce::Image paint()
    {
        // Passing true clears the image, so any pixel the view leaves untouched reads as
        // transparent.
        juce::Image image(juce::Image::ARGB, kPaintW, kPaintH, true);
        juce::Graphics g(image);
        view.paint(g);
        return image;
    }
    // Rounds up to whole 10 ms steps: 300 ms gives 30 ticks, and 5 ms gives one.
    void run_fades(int ms)
    {
        for (int t = 0; t < ms; t += 10)
        {
            clock.advance(10);
            view.tick();
        }
    }

    // Members are built in declaration order, so the clock exists before the view and outlives it.
    FakeClock clock;
    VORN_OPENGL_FINAL_FX view;
};
}

TEST(FFX_TextLayout, LabelSyntaxTable)
{
    struct Case { const char* label; const char* name; bool hidden, live, always; };
    const Case cases[] = {
        { "Rate", "Rate", false, false, false },
        { "Rate:HASFOL::Speed", "Rate", false, false, false },
        { "-Hidden:x", "-Hidden", true, false, false },
        { "+Gain:dB", "Gain", false, true, false },
        { "++Gain", "Gain", false, true, false },
        { "*Freq;Hz:x", "Freq;Hz", false, false, true },
    };
    for (const Case& c : cases)
    {
        // Each expectation streams the raw label, so a failure names the table row it came from.
        const FFX_Label l = FFX_parse_label(c.label);
        EXPECT_EQ(l.name, c.name) << c.label;
        EXPECT_EQ(l.hidden, c.hidden) << c.label;
        EXPECT_EQ(l.live_value, c.live) << c.label;
        EXPECT_EQ(l.always_value, c.always) << c.label;
    }
}

TEST(FFX_TextLayout, FontSelectorPicksFamilyAndStyleOf54)
{
    struct Case { float selector; int index; const char* family; const char* style; };
    // Judging by these rows, the selector is scaled by 53 and rounded: 0.5 gives 26.5, which
    // becomes 27. Values below 0 clamp to entry 0.
    const Case cases[] = {
        { 0.5f, 27, "Tahoma", "Italic" }, { 0.0f, 0, "Arial", "Regular" }, { -1.0f, 0, "Arial", "Regular" },
        { 1.0f, 53, "Wingdings", "Bold" }, { 12.0f / 53.0f, 12, "Verdana", "Regular" },
        { 37.0f / 53.0f, 37, "Arial Black", "Bold" },
    };
    for (const Case& c : cases)
    {
        const FFX_FontChoice f = FFX_font_choice(c.selector);
        EXPECT_EQ(f.index, c.index) << c.selector;
        EXPECT_STREQ(f.family, c.family) << c.selector;
        EXPECT_STREQ(f.style, c.style) << c.selector;
    }
    // Selector 0.5 picks an Italic style, so the font built from it must report italic.
    EXPECT_TRUE(FFX_font(0.5f, 12.0f).isItalic());
}

TEST(FFX_TextLayout, TheValueBoxIsProportionTimesTheLabelBoxAndSizeGrowsBoth)
{
    std::unique_ptr<FFX_Element> e(knob("Rate", 0.2f));
    const auto label = FFX_text_box(*e, 0.5f, 0.5f, 0.14f, 4, false, kPaintW, kPaintH);
    const auto value = FFX_text_box(*e, 0.5f, 0.5f, 0.14f, 4, true, kPaintW, kPaintH);
    EXPECT_NEAR(value.getWidth(), 6.5f * label.getWidth(), 1e-3f);
    // At size 0.14 the label box is 0.05 * 300 = 15 px high.
    EXPECT_NEAR(label.getHeight(), 0.05f * kPaintH, 1e-4f);             // 0.14 leaves the box as it is
    EXPECT_NEAR(label.getCentreX(), 0.25f * kPaintW, 1e-3f);            // centred on the element
    const auto small = FFX_text_box(*e, 0.5f, 0.5f, 0.0f, 4, false, kPaintW, kPaintH);
    // Size 0 shrinks the box to 0.16 of that height, 2.4 px, about the same centre.
    EXPECT_NEAR(small.getHeight(), 0.16f * label.getHeight(), 1e-3f);
    EXPECT_NEAR(small.getCentreY(), label.getCentreY(), 1e-3f);
}

TEST(FFX_TextLayout, LockModesCellTextsAndValueTexts)
{
    struct Lock { int vpg_lock; int modes; };
    // The results form a bit mask over three lock modes. Groups 0 to 2 give single bits 1, 2 and
    // 4, groups 3 to 6 give the combinations 3, 5, 6 and 7, and groups outside 0 to 6 give 0.
    const Lock locks[] = { { 0, 1 }, { 1, 2 }, { 2, 4 }, { 3, 3 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { -1, 0 }, { 7, 0 } };
    for (const Lock& l : locks)
        EXPECT_EQ(FFX_lock_modes(l.vpg_lock), l.modes) << l.vpg_lock;

    EXPECT_EQ(FFX_cell_text(25, 0), "LP4");
    EXPECT_EQ(FFX_cell_text(25, 10), "ENV");
    EXPECT_EQ(FFX_cell_text(25, 11), "LP4");   // the twelfth cell starts again
    // Unlike kind 25, kind 17 shows "Off" for cell 0 and the cell number after that.
    EXPECT_EQ(FFX_cell_text(17, 0), "Off");
    EXPECT_EQ(FFX_cell_text(17, 3), "3");
    EXPECT_EQ(FFX_cell_text(4, 1), "");

    FFX_Element mix;
    mix.kind = FFX_KIND_MORPH_SHAPE;
    EXPECT_EQ(FFX_value_text(mix), "");
    VORN_SHAPE_Store shape;
    mix.shape = &shape;
    EXPECT_EQ(FFX_value_text(mix), "");   // SP 1.0
    shape.SP = 1.5f;
    EXPECT_EQ(FFX_value_text(mix), "x 1.50");
    mix.shape = nullptr;

    FFX_Element k;
    std::strcpy(k.value_text, "now");
    std::strcpy(k.value_text_2, "flash");
    EXPECT_EQ(FFX_value_text(k), "now");
    // A nonzero timer switches the shown text from value_text to value_text_2.
    k.value_text_timer = 0.5f;
    EXPECT_EQ(FFX_value_text(k), "flash");
}

TEST(FFX_PanelTexts, NoticeNamesTheHostAndTheAboutTitleItsFormatOnlyInsideAWrapper)
{
    EXPECT_TRUE(FFX_PanelTexts::notice(juce::PluginHostType()).startsWith("your host disabled (press play"));
    EXPECT_EQ(FFX_PanelTexts::about_title(juce::AudioProcessor::wrapperType_VST3), "ZOLT Ondrix v1.0.1 VST3");
    EXPECT_FALSE(FFX_PanelTexts::about_title(juce::AudioProcessor::wrapperType_Undefined).contains("VST"));
    EXPECT_FALSE(FFX_PanelTexts::about_body(juce::AudioProcessor::wrapperType_Undefined).contains("Steinberg"));
    EXPECT_EQ(FFX_PanelTexts::option_help(2), "Enable this option to use MIDI Note\ninput from your host routing.");
    EXPECT_EQ(FFX_PanelTexts::option_help(7), "");
    EXPECT_EQ(FFX_PanelTexts::option_help(-1), "");
}

TEST_F(MainViewPaint, NothingIsDrawnWithoutElementsOrWhileTheDisplayMoves)
{
    EXPECT_TRUE(paint().getPixelAt(0, 0).isTransparent());   // no elements: not even the separator
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    list->push_back(knob("Rate", 0.2f));
    view.take_FFX_Elements(std::move(list));
    // Once a single element exists, the top edge is drawn dark grey.
    EXPECT_EQ(paint().getPixelAt(10, 0), juce::Colours::darkgrey);
    // While paused, paint leaves the whole image transparent; the loop below samples every fifth
    // pixel in each direction.
    view.set_paint_paused(true);
    const juce::Image paused = paint();
    for (int y = 0; y < kPaintH; y += 5)
        for (int x = 0; x < kPaintW; x += 5)
            ASSERT_TRUE(paused.getPixelAt(x, y).isTransparent()) << x << " " << y;
}

TEST_F(MainViewPaint, ThePadlockShowsUnderTheLockModesThatProtectTheElement)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    // Groups 6, 3 and -1 give masks 7, 3 and 0. Mode 0 or 1 therefore protects the first two
    // knobs, and mode 2 protects only the first, as the table below expects.
    const int locks[] = { 6, 3, -1 };
    for (int i = 0; i < 3; ++i)
    {
        // Knobs sit at 0.7, 0.8 and 0.9, so their centres are at 0.75 * 650 = 487.5, which rounds
        // to 488, then 553 and 618 px.
        list->push_back(knob("-", 0.7f + 0.1f * (float) i));
        list->back()->lock_group = locks[i];
    }
    view.take_FFX_Elements(std::move(list));
    struct Case { int mode; bool shown[3]; };
    const Case cases[] = { { 0, { true, true, false } }, { 1, { true, true, false } }, { 2, { true, false, false } } };
    for (const Case& c : cases)
    {
        view.set_lock_flags(c.mode == 0, c.mode == 1, c.mode == 2);
        // 300 ms lets the cover and padlock fades settle before the image is read.
        run_fades(300);
        const juce::Image image = paint();
        for (int i = 0; i < 3; ++i)
        {
            // The padlock's body at the element's centre, over the red cover.
            const juce::Colour centre = image.getPixelAt(juce::roundToInt((0.75f + 0.1f * (float) i) * kPaintW), kPaintH / 2);
            EXPECT_EQ(centre.getAlpha() > 100 && centre.getGreen() > 150, c.shown[i]) << c.mode << " " << i;
        }
    }
    // With every lock flag off, the cover fades out and the first knob's centre is transparent
    // again.
    view.set_lock_flags(false, false, false);
    run_fades(300);
    EXPECT_TRUE(paint().getPixelAt(juce::roundToInt(0.75f * kPaintW), kPaintH / 2).isTransparent());
}

TEST_F(MainViewPaint, TheVeilBlackensTheViewUnderThePackDropOverlay)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    list->push_back(knob("Rate", 0.2f));
    view.take_FFX_Elements(std::move(list));
    view.set_fade_level(1.0f);
    // At fade level 1 the bottom-right corner, away from the knob, is opaque black.
    EXPECT_EQ(paint().getPixelAt(kPaintW - 2, kPaintH - 2), juce::Colours::black);
    view.set_pack_drop(true, "Shapes");
    // The pack drop overlay needs 200 ms of fades before its white shows in the corner.
    run_fades(200);
    const juce::Image image = paint();
    EXPECT_EQ(image.getPixelAt(kPaintW - 2, kPaintH - 2), juce::Colours::white);
    save_png(image, "MainViewPackDrop");
}

TEST_F(MainViewPaint, FrontLayerLinesShowOnlyWhileTheirGroupIsOn)
{
    for (float level : { 0.5f, 0.0f })
    {
        auto list = std::make_unique<std::vector<FFX_Element*>>();
        auto* front = new FFX_Element;
        front->kind = FFX_KIND_FRONT;
        float* p = front->style;
        p[8] = level;                       // line 1 at y = p[8] and line 5 share this switch
        p[4] = 0.1f, p[6] = 0.9f;
        p[20] = 0.5f, p[16] = 0.2f, p[18] = 0.8f;
        set_colour(*front, 1, juce::Colours::red);
        set_colour(*front, 3, juce::Colours::blue);
        list->push_back(front);
        view.take_FFX_Elements(std::move(list));
        const juce::Image image = paint();
        EXPECT_EQ(image.getPixelAt(kPaintW / 2, kPaintH / 3).getBlue() > 128, level > 0.0f);
        EXPECT_EQ(image.getPixelAt(kPaintW / 4, kPaintH / 2).getRed() > 128, level > 0.0f);
    }
}

TEST_F(MainViewPaint, AFrontPanelWithTextsNoticeAndAboutPanelIsPaintedForAReader)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    // By the label syntax, "*" makes this knob always show its value and "+" makes the next one
    // show a live value.
    list->push_back(knob("*Rate;Speed", 0.1f));
    std::strcpy(list->back()->value_text, "1/4");
    list->push_back(knob("+Gain", 0.3f));
    list->back()->trace.has_position = 1;
    view.take_FFX_Elements(std::move(list));
    // Sets the value text of the element at index 1, the Gain knob.
    view.set_FFX_Label_Value(1, "-3.0 dB", true);
    view.set_engine_running(false);
    view.setSize(1572, 576);   // the built-in panel in the editor's default window
    // Paints over an opaque background so the texts stay readable in the saved PNG.
    const auto painted = [&](juce::Colour background) {
        juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g(image);
        g.fillAll(background);
        view.paint(g);
        return image;
    };
    save_png(painted(juce::Colour(0xFF202830)), "MainViewTexts");
    view.toggle_about();
    // 500 ms is enough for the about panel's fade to reach exactly 1.
    run_fades(500);
    EXPECT_EQ(view.state().about_level, 1.0f);
    save_png(painted(juce::Colours::black), "MainViewAbout");
}

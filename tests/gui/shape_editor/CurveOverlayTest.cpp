/*
 * Checks CurveOverlay, which turns a State into a Layout. The State holds the component size,
 * per-feature fades, a banner code, click details and the selected range. The Layout is a list of
 * Items, each with a kind, text, area, font or line size, colour and justification, in painting
 * order. paint then draws such a list through a juce::Graphics. The helpers banner_text, note_of
 * and alpha are checked on their own. Each test switches on only the features it looks at.
 */
#include "gui/shape_editor/CurveOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Item = CurveOverlay::Item;

// Only the size is set. The one-item layouts below show that the other defaults put nothing on
// screen.
CurveOverlay::State sized(int w, int h)
{
    CurveOverlay::State s;
    s.width = w;
    s.height = h;
    return s;
}

// Returns the first item whose text matches, or nullptr, so callers must check before
// dereferencing.
const Item* find_text(const CurveOverlay::Layout& items, const juce::String& text)
{
    const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.text == text; });
    return it != items.end() ? &*it : nullptr;
}

int count_of(const CurveOverlay::Layout& items, Item::Kind kind)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.kind == kind; }));
}
}

// With no range, the banner centres at 500 and its size is 0.23 times 300, which is 69. The range
// 0.5 to 0.9 centres at 700 and scales 69 by its width 0.4, giving 27.6. The full range scales by
// 1 and gives 69 again.
TEST(CurveOverlay, TheBannerIsCentredOverTheSelectedRangeAndGrowsWithItsWidth)
{
    struct Case { float x1, x2; float centre_x; float height; };
    // 1000 x 300, fade 1: t = 0.23, times the range's width when it has one.
    const Case cases[] = {
        { 0.0f, 0.0f, 500.0f, 69.0f },
        { 0.25f, 0.75f, 500.0f, 34.5f },
        { 0.5f, 0.9f, 700.0f, 27.6f },
        { 0.0f, 1.0f, 500.0f, 69.0f },
    };
    for (const Case& c : cases)
    {
        CurveOverlay::State s = sized(1000, 300);
        s.banner_fade = 1.0f;
        // Code 15 is the one that reads "SMOOTH".
        s.banner_code = 15;
        s.select_x1 = c.x1;
        s.select_x2 = c.x2;
        const CurveOverlay::Layout items = CurveOverlay::layout(s);
        const Item* banner = find_text(items, "SMOOTH");
        ASSERT_NE(banner, nullptr) << c.x1;
        EXPECT_FLOAT_EQ(banner->area.getCentreX(), c.centre_x) << c.x1;
        // The banner sits 20 px from the top and spans 960 px, which is 1000 less 20 on each side.
        // At full fade its alpha is the fixed 0.17.
        EXPECT_FLOAT_EQ(banner->area.getY(), 20.0f);
        EXPECT_FLOAT_EQ(banner->area.getWidth(), 960.0f);
        EXPECT_NEAR(banner->size, c.height, 1e-3f) << c.x1;
        EXPECT_EQ(banner->colour.getAlpha(), CurveOverlay::alpha(0.17f));
    }
}

TEST(CurveOverlay, BannerTextsCoverTheOperationCodesAndNothingElse)
{
    EXPECT_EQ(CurveOverlay::banner_text(11), "RANDOM RE-ORDER");
    EXPECT_EQ(CurveOverlay::banner_text(19), "CHOP ON GRID X");
    EXPECT_EQ(CurveOverlay::banner_text(29), "CAPTURE FROM EDIT");
    // Only codes 11 to 29 have texts. The codes just outside that band and negative codes give
    // empty strings.
    for (int code : { -1, 0, 10, 30 })
        EXPECT_TRUE(CurveOverlay::banner_text(code).isEmpty()) << code;

    // An unknown code shows no banner at all.
    CurveOverlay::State s = sized(400, 100);
    s.banner_fade = 1.0f;
    s.banner_code = 5;
    // An empty banner text yields no item even at full fade.
    EXPECT_TRUE(CurveOverlay::layout(s).empty());
}

TEST(CurveOverlay, ClickRingsShowOnlyWithClickDisplay)
{
    CurveOverlay::State s = sized(400, 100);
    s.click_left_fade = 1.0f;
    s.click_right_fade = 1.0f;
    s.click_double = true;
    s.shift_fade = 1.0f;
    s.click_x = 200.0f;
    s.click_y = 50.0f;
    // Without click_display, neither the click rings nor the SHIFT DOWN text appear.
    EXPECT_TRUE(CurveOverlay::layout(s).empty());

    s.click_display = true;
    const CurveOverlay::Layout items = CurveOverlay::layout(s);
    // Left: two rings and "Double Click"; right: one green ring and "Right Click".
    ASSERT_EQ(count_of(items, Item::Kind::ring), 3);
    // The inner ring comes first. Its diameter is 2 × 0.04 × 100 × 0.7 × 0.7 ≈ 3.92 px at a line
    // size of 1.
    const Item& inner = items[0];
    EXPECT_EQ(inner.area.getCentre(), juce::Point<float>(200.0f, 50.0f));
    EXPECT_NEAR(inner.area.getWidth(), 2.0f * 0.04f * 100.0f * 0.7f * 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(inner.size, 1.0f);
    // The outer ring is 10 px wider, so its radius is 5 px larger, and it is drawn 3 px thick.
    EXPECT_NEAR(items[1].area.getWidth(), inner.area.getWidth() + 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(items[1].size, 3.0f);
    const Item* words = find_text(items, "Double Click");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->justification, juce::Justification(juce::Justification::centredBottom));
    // The text box is a 56 px square centred on the click at (200, 50), with the words on its
    // bottom edge.
    EXPECT_EQ(words->area, juce::Rectangle<float>(172.0f, 22.0f, 56.0f, 56.0f));
    const Item* right = find_text(items, "Right Click");
    ASSERT_NE(right, nullptr);
    // Only the colour's hue is checked, since the alpha follows the fade.
    EXPECT_EQ(right->colour.withAlpha((juce::uint8) 255), juce::Colours::lightgreen);
    EXPECT_NE(find_text(items, "SHIFT DOWN"), nullptr);

    // A single click has one ring and no text.
    s.click_double = false;
    s.click_right_fade = 0.0f;
    s.shift_fade = 0.0f;
    // With no double click, right fade or shift fade left, only the single inner ring remains.
    EXPECT_EQ(CurveOverlay::layout(s).size(), 1u);
}

TEST(CurveOverlay, ShiftDownIsCentredInTheWholeComponentWhileShiftFades)
{
    CurveOverlay::State s = sized(500, 200);
    s.click_display = true;
    s.shift_fade = 0.5f;
    const CurveOverlay::Layout items = CurveOverlay::layout(s);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "SHIFT DOWN");
    // SHIFT DOWN fills the whole 500 × 200 component. Its size is 0.2136 × 200 ≈ 42.7, and its
    // alpha follows the 0.5 fade.
    EXPECT_EQ(items[0].area, juce::Rectangle<float>(0.0f, 0.0f, 500.0f, 200.0f));
    EXPECT_NEAR(items[0].size, 0.2136f * 200.0f, 1e-3f);
    EXPECT_EQ(items[0].colour.getAlpha(), CurveOverlay::alpha(0.5f));
}

TEST(CurveOverlay, NoteNameSelectModeAndCoverFollowInPaintingOrder)
{
    CurveOverlay::State s = sized(600, 300);
    s.note_fade = 1.0f;
    // Per the cases further down, note_of(0, 108) is 60, which shows as "C3".
    s.note = CurveOverlay::note_of(0, 108);
    s.select_mode_fade = 1.0f;
    s.cover_level = 0.5f;
    const CurveOverlay::Layout items = CurveOverlay::layout(s);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "C3");
    // The note name is inset 20 px on every side, with a size of 0.37 × 300 = 111.
    EXPECT_EQ(items[0].area, juce::Rectangle<float>(20.0f, 20.0f, 560.0f, 260.0f));
    EXPECT_NEAR(items[0].size, 0.37f * 300.0f, 1e-3f);
    EXPECT_EQ(items[1].text, "SELECT MODE");
    // SELECT MODE sits in a 100 × 60 box at the top right, 1 px down.
    EXPECT_EQ(items[1].area, juce::Rectangle<float>(500.0f, 1.0f, 100.0f, 60.0f));
    EXPECT_EQ(items[1].justification, juce::Justification(juce::Justification::centredTop));
    EXPECT_EQ(items[2].kind, Item::Kind::cover);
    // The cover is black, and a level of 0.5 maps to alpha 128.
    EXPECT_EQ(items[2].colour, juce::Colours::black.withAlpha((juce::uint8) 128));

    // A component smaller than the insets keeps them at zero size; an empty one paints nothing.
    s = sized(30, 30);
    s.note_fade = 1.0f;
    // A 30 px side minus two 20 px insets would be negative, so the area is clamped to zero size
    // at (20, 20).
    EXPECT_EQ(CurveOverlay::layout(s).at(0).area, juce::Rectangle<float>(20.0f, 20.0f, 0.0f, 0.0f));
    s.width = 0;
    EXPECT_TRUE(CurveOverlay::layout(s).empty());
}

TEST(CurveOverlay, NotesAndAlphaStayInTheirRanges)
{
    // The cases fit the first argument plus the second minus 48, clamped to 0 to 127. For example,
    // 11 + 95 − 48 = 58, and 100 + 95 − 48 = 147 clamps to 127.
    EXPECT_EQ(CurveOverlay::note_of(0, 48), 0);
    EXPECT_EQ(CurveOverlay::note_of(0, 0), 0);
    EXPECT_EQ(CurveOverlay::note_of(11, 95), 58);
    EXPECT_EQ(CurveOverlay::note_of(100, 95), 127);
    // 0.5 × 255 = 127.5 rounds to 128. Inputs outside 0 to 1 clamp, and NaN gives 0.
    EXPECT_EQ(CurveOverlay::alpha(0.5f), 128);
    EXPECT_EQ(CurveOverlay::alpha(-1.0f), 0);
    EXPECT_EQ(CurveOverlay::alpha(2.0f), 255);
    EXPECT_EQ(CurveOverlay::alpha(std::nanf("")), 0);
}

TEST(CurveOverlay, PaintDrawsTheCoverAndTheRingsIntoAnImage)
{
    CurveOverlay::State s = sized(200, 100);
    s.click_display = true;
    s.click_left_fade = 1.0f;
    s.click_double = true;
    s.click_x = 50.0f;
    s.click_y = 50.0f;
    // The image starts fully transparent, so any alpha read back comes from paint.
    juce::Image image(juce::Image::ARGB, 200, 100, true, juce::SoftwareImageType());
    {
        // The Graphics is scoped so it is destroyed before the pixels are read.
        juce::Graphics g(image);
        CurveOverlay::paint(g, CurveOverlay::layout(s));
    }
    // The outer ring: r = 0.04 h 0.49 + 0.05 h, about 7 pixels out, 3 wide.
    EXPECT_GT(image.getPixelAt(57, 50).getAlpha(), 200);
    // This pixel is far from both rings and the cover is off, so it stays untouched.
    EXPECT_EQ(image.getPixelAt(150, 20).getAlpha(), 0);
}

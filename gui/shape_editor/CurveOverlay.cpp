/*
 * Turns one snapshot of the curve editor's overlay state into a list of drawing items, then paints
 * that list; layout only computes and paint only draws. Items are painted in the order they were
 * added, so the click rings and texts come first and the black cover last, dimming everything
 * under it. Sizes are fractions of the component's height, and each fade both grows its item and
 * sets its opacity through alpha.
 */
#include "gui/shape_editor/CurveOverlay.h"

#include "chain/VORN_UNIT_FORMAT.h"
#include "gui/gl/PixelCast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Banner codes start here: code 11 shows the first text, code 29 the last, and any other code
// shows nothing.
constexpr int kFirstBanner = 11;
constexpr std::array<const char*, 19> kBannerTexts {
    "RANDOM RE-ORDER",  "RANDOM CURVE",      "RANDOM SEQUENCE",  "RANDOMIZE",         "SMOOTH",
    "NORMALIZE",        "DOUBLE",            "MIRROR",           "CHOP ON GRID X",    "CHOP ALL SHAPES",
    "ROLL POINTS LEFT", "ROLL POINTS RIGHT", "FLIP VERTICAL",    "FLIP HORIZONTAL",   "COPY",
    "PASTE",            "LOAD MORPH SHAPE",  "SAVE MORPH SHAPE", "CAPTURE FROM EDIT",
};

// Sizes in fractions of the component's height.
constexpr float kRingRadius = 0.04f;
constexpr float kRingGrowth = 1.7f;   // a ring widens as its fade falls
constexpr float kRingLine = 0.01f;
constexpr float kDoubleRingGap = 0.05f;
constexpr float kDoubleRingLine = 0.03f;
constexpr float kClickTextBox = 0.28f;   // half the side of the square the click text sits in
constexpr float kClickTextHeight = 0.34f * kClickTextBox;
constexpr float kShiftTextHeight = 0.04f * 5.34f;
constexpr float kNoteBaseHeight = 0.2f;
constexpr float kNoteGrowth = 0.17f;
constexpr float kNoteAlpha = 0.17f;
constexpr float kBannerBaseHeight = 0.2f;
constexpr float kBannerGrowth = 0.03f;
constexpr float kBannerAlpha = 0.17f;
constexpr float kSelectModeHeight = 0.045f;
constexpr float kSelectModeGrowth = 0.01f;
constexpr float kSelectModeAlpha = 0.95f;
// The note name and the banner keep this far from the edges, in pixels.
constexpr int kInset = 20;
// A note step of 48 is the scale root itself: four octaves of the 96 steps lie below it.
constexpr int kRootStep = 48;

// Goes through alpha, so factors at or above 1 are opaque and any at or below 0 vanish.
juce::Colour faded(juce::Colour colour, float factor) { return colour.withAlpha(CurveOverlay::alpha(factor)); }

juce::Rectangle<float> square(float cx, float cy, float half)
{
    return { cx - half, cy - half, 2.0f * half, 2.0f * half };
}

using Item = CurveOverlay::Item;

// size holds the font height for text and the line thickness for rings; the cover leaves it at 0.
Item shape(Item::Kind kind, juce::Rectangle<float> area, juce::Colour colour, float size = 0.0f)
{
    Item item;
    item.kind = kind;
    item.area = area;
    item.colour = colour;
    item.size = size;
    return item;
}

Item text(const juce::String& words, juce::Rectangle<float> area, float height, juce::Colour colour,
          juce::Justification justification = juce::Justification::centred)
{
    Item item = shape(Item::Kind::text, area, colour, height);
    item.text = words;
    item.justification = justification;
    return item;
}

// A click's ring, a second wider one for a double click, and its text under them.
void add_click(CurveOverlay::Layout& items, const CurveOverlay::State& s, float fade, juce::Colour colour,
               bool double_ring, const char* words)
{
    const float h = static_cast<float>(s.height);
    // The square root keeps a fading click brighter: a fade of 0.25 still gives half opacity.
    const juce::Colour c = faded(colour, std::sqrt(fade));
    // The radius is 0.04 × h × (1.7 − fade)²: at h 200 a ring of fade 1 has radius 3.92 pixels and
    // widens to 23.12 as the fade reaches 0.
    const float r = kRingRadius * h * (kRingGrowth - fade) * (kRingGrowth - fade);
    items.push_back(shape(Item::Kind::ring, square(s.click_x, s.click_y, r), c, kRingLine * h));
    if (double_ring)
        items.push_back(shape(Item::Kind::ring, square(s.click_x, s.click_y, r + kDoubleRingGap * h), c,
                              kDoubleRingLine * h));
    if (words != nullptr)
        items.push_back(text(words, square(s.click_x, s.click_y, kClickTextBox * h), kClickTextHeight * h, c,
                             juce::Justification::centredBottom));
}

// The area within the inset, never of negative size.
juce::Rectangle<float> inset_area(int x, int w, int h)
{
    // x is the caller's; width and height shrink by twice the inset whatever x is, and a side of
    // 40 pixels or less gives zero.
    return juce::Rectangle<int>(x, kInset, std::max(0, w - 2 * kInset), std::max(0, h - 2 * kInset)).toFloat();
}

// Over the middle of the selected range when it has a width, else over the whole component.
void add_banner(CurveOverlay::Layout& items, const CurveOverlay::State& s)
{
    const juce::String words = CurveOverlay::banner_text(s.banner_code);
    if (words.isEmpty())
        return;
    const float range = s.select_x2 - s.select_x1;
    float t = kBannerGrowth * s.banner_fade + kBannerBaseHeight;
    int x = kInset;
    if (range > 0.0f)
    {
        // Inside a range the text height scales with the range's width, and the area, as wide as
        // the component less the insets, is centred on the range's middle: width 400 and range
        // 0.5..0.75 give x 70, an area from 70 to 430 around pixel 250.
        t *= range;
        x = pixel_trunc(static_cast<float>(s.width) * (s.select_x1 + s.select_x2) / 2.0f) - s.width / 2 + kInset;
    }
    items.push_back(text(words, inset_area(x, s.width, s.height), static_cast<float>(s.height) * t,
                         faded(juce::Colours::white, kBannerAlpha * s.banner_fade)));
}
}

juce::uint8 CurveOverlay::alpha(float factor)
{
    // Written as a negation so NaN also gives 0; a factor of 0.25 gives 64.
    if (! (factor > 0.0f))
        return 0;
    if (factor >= 1.0f)
        return 255;
    return static_cast<juce::uint8>(juce::roundToInt(255.0f * factor));
}

juce::String CurveOverlay::banner_text(int code)
{
    // Codes outside the table give an empty string, which add_banner takes as no banner.
    const int i = code - kFirstBanner;
    if (i < 0 || i >= static_cast<int>(kBannerTexts.size()))
        return {};
    return kBannerTexts[(size_t) i];
}

int CurveOverlay::note_of(int scale_root, int note_step)
{
    // Root 60 with step 50 gives 62; results outside 0..127 are clamped.
    return std::clamp(scale_root + note_step - kRootStep, 0, 127);
}

CurveOverlay::Layout CurveOverlay::layout(const State& s)
{
    Layout items;
    // A component without size gets an empty layout.
    if (s.width < 1 || s.height < 1)
        return items;
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The click fades stand still while click display is off, so they show only with it.
    if (s.click_display && s.click_left_fade > 0.0f)
        add_click(items, s, s.click_left_fade, juce::Colours::white, s.click_double,
                  s.click_double ? "Double Click" : nullptr);
    if (s.click_display && s.click_right_fade > 0.0f)
        add_click(items, s, s.click_right_fade, juce::Colours::lightgreen, false, "Right Click");
    if (s.click_display && s.shift_fade > 0.0f)
        items.push_back(text("SHIFT DOWN", { 0.0f, 0.0f, w, h }, kShiftTextHeight * h,
                             faded(juce::Colours::lightgreen, std::sqrt(0.5f * s.shift_fade))));
    if (s.note_fade > 0.0f)
    {
        juce::String name;
        UNIT_note_to_string(name, std::clamp(s.note, 0, 127));
        items.push_back(text(name, inset_area(kInset, s.width, s.height),
                             h * (kNoteGrowth * s.note_fade + kNoteBaseHeight), faded(juce::Colours::white, kNoteAlpha * s.note_fade)));
    }
    if (s.banner_fade > 0.0f && s.banner_code >= 0)
        add_banner(items, s);
    // Sits at the top of the rightmost sixth of the width, one fifth of the height tall, one pixel
    // below the top.
    if (s.select_mode_fade > 0.0f)
        items.push_back(text("SELECT MODE",
                             juce::Rectangle<int>(s.width - s.width / 6, 1, s.width / 6, s.height / 5).toFloat(),
                             h * (kSelectModeGrowth * s.select_mode_fade + kSelectModeHeight),
                             faded(juce::Colours::white, kSelectModeAlpha * s.select_mode_fade),
                             juce::Justification::centredTop));
    // Added last so its translucent black dims every item before it; at level 1 it is opaque.
    if (s.cover_level > 0.0f)
        items.push_back(shape(Item::Kind::cover, { 0.0f, 0.0f, w, h }, faded(juce::Colours::black, s.cover_level)));
    return items;
}

void CurveOverlay::paint(juce::Graphics& g, const Layout& items)
{
    for (const Item& item : items)
    {
        g.setColour(item.colour);
        switch (item.kind)
        {
        case Item::Kind::ring:
            g.drawEllipse(item.area, item.size);
            break;
        case Item::Kind::text:
            // The font height is the item's size; drawText's last argument lets text too long for
            // its area end in an ellipsis.
            g.setFont(juce::Font("Impact", "Italic", item.size));
            g.drawText(item.text, item.area, item.justification, true);
            break;
        case Item::Kind::cover:
            g.fillRect(item.area);
            break;
        }
    }
}

/*
 * Turns display records into fonts, text boxes, colours, and about-panel and notice layouts. A
 * label is parsed once into its flags and name. FFX_label_place and FFX_value_place then size a
 * box from the name's length through FFX_text_box, whose geometry is in fractions of the view
 * scaled by W and H. A font selector maps 0..1 onto a table of families and styles. The remaining
 * functions turn lock codes, unit cells, link zones and the notice string into what the painter
 * draws.
 */
#include "gui/main_view/FFX_TextLayout.h"

#include "chain/VORN_UNIT_FORMAT.h"
#include "engine/FFX_Element.h"
#include "gui/main_view/ElementColour.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kFontFamilies[] = {
    "Arial",          "Arial Black",       "Comic Sans MS",     "Courier New", "Georgia",         "Impact",
    "Lucida Console", "Lucida Sans Unicode", "Palatino Linotype", "Tahoma",    "Times New Roman", "Trebuchet MS",
    "Verdana",        "Symbol",            "MS Serif",          "MS Sans Serif", "Webdings",      "Wingdings",
};
// Must match kFontFamilies' length: index % 18 picks the family and index / 18 the style.
constexpr int kFamilyCount = 18;
constexpr const char* kFontStyles[] = { "Regular", "Italic", "Bold" };
// kLastFont + 1 = 54 is 18 families times three styles, so index / kFamilyCount stays inside
// kFontStyles.
constexpr int kLastFont = 53;
constexpr int kLadderUnit = 25;
constexpr int kShaperUnit = 17;
constexpr int kLadderModes = 11;
constexpr float kHalfHeight = 0.025f;   // half a text box's height, in fractions of the view
constexpr float kCharWidth = 0.7f;
constexpr float kBoxPadding = 0.05f;
constexpr float kNeutralSize = 0.14f;   // the size value that neither grows nor shrinks a box
constexpr float kAboutBodyHeight = 0.038f;   // of the view's height
constexpr float kLinkDetailHeight = 0.037f;
// The notice: its font's height and its box, in fractions of the view; the
// plate's margin round the glyphs, in font heights.
constexpr float kNoticeHeight = 0.034f;
constexpr float kNoticeLeft = 0.18f, kNoticeTop = 0.12f, kNoticeWidth = 0.5f, kNoticeBoxHeight = 0.5f;
constexpr int kNoticeLineCount = 2;
constexpr float kNoticeMargin = 0.5f;
}

FFX_Label FFX_parse_label(const char* label)
{
    FFX_Label parts;
    juce::String text = juce::String::fromUTF8(label);
    // A leading '-' marks the label hidden but stays in the name. '+' and '*' exclude each other;
    // only one kind is stripped, with any repeats of it, and the name is what remains up to the
    // first ':'.
    parts.hidden = text.startsWithChar('-');
    if (text.startsWithChar('+'))
    {
        parts.live_value = true;
        text = text.trimCharactersAtStart("+");
    }
    else if (text.startsWithChar('*'))
    {
        parts.always_value = true;
        text = text.trimCharactersAtStart("*");
    }
    parts.name = text.upToFirstOccurrenceOf(":", false, false);
    return parts;
}

FFX_FontChoice FFX_font_choice(float selector)
{
    // Rounds the selector to the nearest of 54 indices: 0.3 gives floor((0.3 + 0.5/53) * 53) =
    // floor(16.4) = 16, the seventeenth family in Regular. NaN and values at or below 0 give index
    // 0.
    int index = 0;
    if (selector >= 1.0f)
        index = kLastFont;
    else if (selector > 0.0f)
        index = std::clamp(static_cast<int>(std::floor((selector + 0.5f / kLastFont) * kLastFont)), 0, kLastFont);
    return { index, kFontFamilies[index % kFamilyCount], kFontStyles[index / kFamilyCount] };
}

juce::Font FFX_named_font(const char* family, float height, const char* style)
{
    return juce::Font(family, height, juce::Font::plain).withTypefaceStyle(style);
}

juce::Font FFX_font(float selector, float height)
{
    const FFX_FontChoice choice = FFX_font_choice(selector);
    return FFX_named_font(choice.family, height, choice.style);
}

juce::Rectangle<float> FFX_text_box(const FFX_Element& e, float anchor_x, float anchor_y, float size, int chars,
                                    bool value_box, float W, float H)
{
    // The anchor moves the box's centre from the element's centre by twice its offset from 0.5, so
    // anchors 0 and 1 move it a whole view width.
    const float tx = e.x + e.w * 0.5f + 2.0f * (anchor_x - 0.5f);
    const float ty = e.y + e.h * 0.5f + 2.0f * (anchor_y - 0.5f);
    // Width grows with the character count and shrinks with proportion. A value box multiplies
    // proportion back, so its width depends on proportion only through the padding.
    const float width_units = kCharWidth * static_cast<float>(chars) / e.proportion + kBoxPadding;
    const float half_width = kHalfHeight * width_units * (value_box ? e.proportion : 1.0f);
    float left = (tx - half_width) * W;
    float top = (ty - kHalfHeight) * H;
    float width = 2.0f * half_width * W;
    float height = 2.0f * kHalfHeight * H;
    // 3 s - 0.42: the box keeps its size at 0.14 and shrinks to 16 % at 0.
    const float g = 3.0f * size - 3.0f * kNeutralSize;
    // Moving left and top back by g of the size keeps the centre fixed while the size scales by 1
    // + 2g. A size that makes this negative gives an empty box.
    left -= g * width;
    top -= g * height;
    width = std::max(width * (1.0f + 2.0f * g), 0.0f);
    height = std::max(height * (1.0f + 2.0f * g), 0.0f);
    return { left, top, width, height };
}

FFX_TextPlace FFX_label_place(const FFX_Element& e, const FFX_Label& label, float W, float H)
{
    juce::Rectangle<float> box = FFX_text_box(e, e.label_x, e.label_y, e.label_size, label.name.length(), false, W, H);
    int lines = 1;
    // Each ';' adds a line. The box grows downward by one height per line, while the font keeps a
    // single line's height less 2 px; "A;B" gives 2 lines at twice the height.
    for (const juce::juce_wchar c : label.name)
        lines += c == ';' ? 1 : 0;
    const float font_height = box.getHeight() - 2.0f;
    box.setHeight(box.getHeight() * static_cast<float>(lines));
    return { box, font_height, lines };
}

FFX_TextPlace FFX_value_place(const FFX_Element& e, const FFX_Label& label, float W, float H)
{
    const juce::Rectangle<float> box =
        FFX_text_box(e, e.unit_x, e.unit_y, e.unit_size, label.name.length(), true, W, H);
    return { box, box.getHeight() - 2.0f, 1 };
}

juce::String FFX_value_text(const FFX_Element& e)
{
    // A morph shape shows its speed factor with two decimals only above 1, and nothing otherwise.
    // Other elements show value_text_2 while its timer runs.
    if (e.kind == FFX_KIND_MORPH_SHAPE)
        return e.shape != nullptr && e.shape->SP > 1.0f ? "x " + juce::String(e.shape->SP, 2) : juce::String();
    return juce::String::fromUTF8(e.value_text_timer > 0.0f ? e.value_text_2 : e.value_text);
}

juce::Colour FFX_colour(const FFX_Element& e, int k)
{
    const auto byte = [&](int c) { return static_cast<uint32_t>(element_byte(e.colours[k][c])); };
    // Stored components are r, g, b, a, so alpha from index 3 goes to the top byte of ARGB.
    return juce::Colour(byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
}

int FFX_lock_modes(int vpg_lock)
{
    constexpr int kA = 1, kB = 2, kC = 4;
    // Codes 0 to 6 give the single, paired and all-three masks in that order; any other code gives
    // no mode.
    switch (vpg_lock)
    {
        case 0: return kA;
        case 1: return kB;
        case 2: return kC;
        case 3: return kA | kB;
        case 4: return kA | kC;
        case 5: return kB | kC;
        case 6: return kA | kB | kC;
        default: return 0;
    }
}

juce::String FFX_cell_text(int unit, int cell)
{
    if (unit == kLadderUnit)
    {
        juce::String text;
        // The cell number modulo 11 is passed in tenths, so cells 0..10 give 0.0..1.0 and cell 11
        // wraps to 0.
        UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE(text, static_cast<float>(cell % kLadderModes) / 10.0f);
        return text;
    }
    if (unit == kShaperUnit)
        return cell == 0 ? juce::String("Off") : juce::String(cell);
    return {};
}

FFX_LinkLayout FFX_link_layout(juce::Rectangle<int> zone, size_t zone_index, float H)
{
    const juce::Font detail_font = FFX_named_font("Verdana", kLinkDetailHeight * H, "Italic");
    // The first zone's caption takes the larger regular font; the other captions share the italic
    // detail font.
    const juce::Font caption_font =
        zone_index == 0 ? FFX_named_font("Verdana", kAboutBodyHeight * H, "Regular") : detail_font;
    // A tenth of the zone's height above and below keeps both lines off its outline.
    zone.reduce(0, zone.getHeight() / 10);
    // The caption takes the top half of what the reduction leaves, and the detail line the rest.
    const juce::Rectangle<int> caption = zone.removeFromTop(zone.getHeight() / 2);
    return { caption, zone, caption_font, detail_font };
}

FFX_NoticeLayout FFX_notice_layout(const juce::String& notice, float W, float H)
{
    FFX_NoticeLayout layout;
    const juce::Font font = FFX_named_font("Arial", kNoticeHeight * H, "Italic");
    const juce::Rectangle<int> box(juce::roundToInt(kNoticeLeft * W), juce::roundToInt(kNoticeTop * H),
                                   juce::roundToInt(kNoticeWidth * W), juce::roundToInt(kNoticeBoxHeight * H));
    // Fits the text into at most two lines centred at the top of the box, then frames the glyphs'
    // own bounds rather than the box.
    layout.glyphs.addFittedText(font, notice, box.toFloat().getX(), box.toFloat().getY(), box.toFloat().getWidth(),
                                box.toFloat().getHeight(), juce::Justification::centredTop, kNoticeLineCount);
    layout.text = layout.glyphs.getBoundingBox(0, -1, true);
    // The plate reaches half a font height beyond the glyphs on every side.
    layout.plate = layout.text.expanded(kNoticeMargin * font.getHeight());
    return layout;
}

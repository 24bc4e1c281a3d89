#pragma once

// How the front panel lays out its texts: the label syntax, the 54-entry
// font selector, the label and value boxes, colours, lock modes and the
// texts of button-grid cells. Plain functions, so that tests read them
// without painting.

#include <juce_graphics/juce_graphics.h>

struct FFX_Element;

// What a label says about its texts.
struct FFX_Label
{
    juce::String name;           // up to the first ":", ";" still in it
    bool hidden = false;         // "-" first: no label, value or cell texts
    bool live_value = false;     // "+" first: the value shows while dragged or flashing
    bool always_value = false;   // "*" first: the value always shows
};
FFX_Label FFX_parse_label(const char* label);

// The family and style a normalised font selector picks.
struct FFX_FontChoice
{
    int index;                   // 0 to 53
    const char* family;
    const char* style;           // "Regular", "Italic" or "Bold"
};
FFX_FontChoice FFX_font_choice(float selector);
juce::Font FFX_font(float selector, float height);
// A plain font of a family, height and style; the look-and-feel maps the
// family to an embedded face.
juce::Font FFX_named_font(const char* family, float height, const char* style);

// The pixel box of a label (value_box false) or value text for an element,
// from its anchor, size value and the character count of its display name.
juce::Rectangle<float> FFX_text_box(const FFX_Element& e, float anchor_x, float anchor_y, float size, int chars,
                                    bool value_box, float W, float H);

// Where paint writes an element's label or value text: the box (a label's
// grown by one line's height for each ";" of its name, below its top), the
// font height of one line and the number of lines.
struct FFX_TextPlace
{
    juce::Rectangle<float> box;
    float font_height;
    int lines;
};
FFX_TextPlace FFX_label_place(const FFX_Element& e, const FFX_Label& label, float W, float H);
FFX_TextPlace FFX_value_place(const FFX_Element& e, const FFX_Label& label, float W, float H);

// The value text an element shows: a morph mix its phase scale above 1
// ("x 2.00"), any other element its value text (the flashing copy while its
// flash lasts). Empty for none.
juce::String FFX_value_text(const FFX_Element& e);

// Colour k of an element (components 0 to 255, each cut to its low 8 bits).
juce::Colour FFX_colour(const FFX_Element& e, int k);

// The lock modes that protect an element: bit 0 for A, 1 for B, 2 for C.
int FFX_lock_modes(int vpg_lock);

// The text of cell `cell` of a button grid showing `unit`: the ladder
// filter's modes (25) or the waveshaper numbers (17); empty for other units.
juce::String FFX_cell_text(int unit, int cell);

// Inside a link zone of the about panel, clear of its outline: the caption
// in the upper half, the line that says more in the lower half, and their
// fonts in a view H high (the first zone's caption in the body's face, the
// others in the detail's).
struct FFX_LinkLayout
{
    juce::Rectangle<int> caption;
    juce::Rectangle<int> detail;
    juce::Font caption_font;
    juce::Font detail_font;
};
FFX_LinkLayout FFX_link_layout(juce::Rectangle<int> zone, size_t zone_index, float H);

// The engine-stopped notice in a view W x H: its glyphs, fitted into at most
// two lines at the top of the panel's middle, and the dark plate behind them
// that keeps them readable over whatever elements lie there.
struct FFX_NoticeLayout
{
    juce::GlyphArrangement glyphs;
    juce::Rectangle<float> text;    // the glyphs' bounds
    juce::Rectangle<float> plate;
};
FFX_NoticeLayout FFX_notice_layout(const juce::String& notice, float W, float H);

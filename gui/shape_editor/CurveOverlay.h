#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// What the curve editor paints over its OpenGL picture: rings where the
// mouse clicked (for screen recordings), "SHIFT DOWN", the note name of the
// lit point, the name of the operation whose button the pointer is over,
// "SELECT MODE" and the fade-in cover. The layout is a plain list of rings,
// texts and a cover in component pixels, built from the editor's levels, so
// that what goes where can be checked without painting.
class CurveOverlay
{
public:
    // The editor's levels the overlay is drawn from.
    struct State
    {
        int width = 0;
        int height = 0;
        bool click_display = false;
        float click_left_fade = 0.0f;
        float click_right_fade = 0.0f;
        bool click_double = false;
        float click_x = 0.0f;   // component pixels
        float click_y = 0.0f;
        float shift_fade = 0.0f;
        float note_fade = 0.0f;
        int note = 0;   // MIDI note, 0..127 once laid out
        float banner_fade = 0.0f;
        int banner_code = -1;
        float select_x1 = 0.0f;   // the selected range, 0..1 across the curve area
        float select_x2 = 0.0f;
        float select_mode_fade = 0.0f;
        float cover_level = 0.0f;
    };

    struct Item
    {
        enum class Kind
        {
            ring,    // an ellipse outline in `area`, `size` wide
            text,    // `text` at height `size` in `area`
            cover    // `area` filled
        };
        Kind kind = Kind::text;
        juce::Rectangle<float> area;
        juce::Colour colour;
        float size = 0.0f;
        juce::String text;
        juce::Justification justification { juce::Justification::centred };

        bool operator==(const Item& o) const
        {
            return kind == o.kind && area == o.area && colour == o.colour && size == o.size && text == o.text
                   && justification == o.justification;
        }
    };
    using Layout = std::vector<Item>;

    // The items in painting order; empty when nothing shows.
    static Layout layout(const State& state);
    static void paint(juce::Graphics& g, const Layout& items);

    // The name of a global operation's button (codes 11 to 29), else empty.
    static juce::String banner_text(int code);
    // The MIDI note a note-snap step names for a scale root, within 0..127.
    static int note_of(int scale_root, int note_step);
    // A factor as an alpha byte: 255 f to the nearest integer, within 0..255.
    static juce::uint8 alpha(float factor);
};

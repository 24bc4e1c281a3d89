#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The editor's images, drawn in code from path data. The PNG files under
// resources/ are made from these drawings by ondrix-artwork; a test draws
// each again and compares it with the committed file.
namespace Artwork
{
struct Picture
{
    const char* file_name;   // under resources/
    juce::Image (*draw)();
};

// Every image the generator writes.
const std::vector<Picture>& pictures();

// 64 x 64: a white line drawing of an isometric parcel on transparent.
juce::Image pack_icon();

// 940 x 240: the product's wordmark "Ondrix" in white strokes, small in the
// bottom-left corner of a transparent image laid over the front panel.
juce::Image product_logo();

// 1100 x 120: the maker's mark "ZOLT" in dark strokes with a grey relief,
// centred on transparent, drawn across the top of the white panels.
juce::Image maker_logo();

// 512 x 115: the maker's mark "ZOLT" in white on transparent, for the preset bar.
juce::Image preset_bar_logo();

// 1408 x 128: the shape editor's 22 tool pictograms in 64 x 64 cells on
// transparent, black in row 0 (for lit buttons) and white in row 1.
juce::Image tool_icon_strip();

// 20 x 20: the curve editor's pointer for the line and step pencils, the tip
// at (0, 19), and the same with a "+" for the point-adding pencil.
juce::Image pencil_cursor();
juce::Image plus_pencil_cursor();
}

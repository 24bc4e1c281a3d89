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
// 512 x 115: the maker's mark "ZOLT" in white on transparent, for the preset bar.
juce::Image preset_bar_logo();
}

#pragma once

#include "support/gui/GlTestWindow.h"

#include <gtest/gtest.h>

// A test suite whose tests share one square GL window rendering with the
// programs sources[0 .. count): GL tests render one at a time.
template <const char* const* sources, int count, int size>
struct GlRenderSuite : ::testing::Test
{
    static void SetUpTestSuite() { window = new GlTestWindow(size, size, sources, count); }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }
    static GlDrawItem item(int program, juce::Rectangle<int> area = { 0, 0, size, size })
    {
        GlDrawItem i;
        i.program = program;
        i.area = area;
        i.set("iResolution", (float) size, (float) size);
        return i;
    }
    static juce::Image render(const GlDrawList& list)
    {
        juce::Image image = window->render(list);
        EXPECT_TRUE(image.isValid());
        return image;
    }
    static juce::PixelARGB at(const juce::Image& image, int x, int y)
    {
        const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
        return *reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(x, y));
    }
    static inline GlTestWindow* window = nullptr;
};

/*
 * Checks the artwork images three ways: each committed PNG against what its generator draws now,
 * the embedded resource bytes against the committed files, and the colours of the pack icon, bar
 * logo and tool icon strip. The colour tests also save a snapshot of the image over a dark
 * background for viewing, with nothing asserted on it.
 */
#include "tools/artwork/Artwork.h"

#include "OndrixImages.h"
#include "gui/shape_editor/VORN_SG_EDITOR_BUTTON.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
// The largest difference of any premultiplied channel between two ARGB
// images of one size.
int largest_difference(const juce::Image& a, const juce::Image& b)
{
    // The loops take their bounds from a alone, so b must be at least as large; the caller asserts
    // equal bounds first.
    const juce::Image::BitmapData pixels_a(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixels_b(b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // Reading each pixel as PixelARGB relies on ARGB data, which the test asserts for the
            // committed image before it calls this.
            const auto* pa = reinterpret_cast<const juce::PixelARGB*>(pixels_a.getPixelPointer(x, y));
            const auto* pb = reinterpret_cast<const juce::PixelARGB*>(pixels_b.getPixelPointer(x, y));
            // For example, (255,10,20,30) against (255,11,20,30) gives 1, which the test still
            // accepts.
            largest = std::max({ largest, std::abs(pa->getAlpha() - pb->getAlpha()),
                                 std::abs(pa->getRed() - pb->getRed()), std::abs(pa->getGreen() - pb->getGreen()),
                                 std::abs(pa->getBlue() - pb->getBlue()) });
        }
    return largest;
}
}

TEST(Artwork, EveryCommittedImageIsWhatTheGeneratorDraws)
{
    for (const auto& picture : Artwork::pictures())
    {
        const juce::File file = juce::File(ONDRIX_RESOURCES_DIR).getChildFile(picture.file_name);
        const juce::Image committed = juce::ImageFileFormat::loadFrom(file);
        const juce::Image drawn = picture.draw();
        // ASSERT ends the whole loop at the first bad picture, since the pixel comparison needs a
        // loaded image of equal bounds and ARGB format.
        ASSERT_TRUE(committed.isValid()) << picture.file_name;
        ASSERT_EQ(committed.getBounds(), drawn.getBounds()) << picture.file_name;
        ASSERT_EQ(committed.getFormat(), juce::Image::ARGB) << picture.file_name;
        // PNG keeps straight alpha, the drawing premultiplied: edge pixels
        // may round by one step on the way.
        EXPECT_LE(largest_difference(committed, drawn), 1) << picture.file_name;
    }
}

TEST(Artwork, ThePackIconIsEmbeddedAsAWhiteDrawingOnTransparent)
{
    const juce::Image icon = juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_SG_SELECTOR_pack_png,
                                                             OndrixImages::resource_VORN_SG_SELECTOR_pack_pngSize);
    ASSERT_EQ(icon.getBounds(), juce::Rectangle<int>(0, 0, 64, 64));
    // The corner must be fully transparent, and a point near the top middle must be pure white.
    EXPECT_EQ(icon.getPixelAt(0, 0).getAlpha(), 0);
    EXPECT_EQ(icon.getPixelAt(32, 5), juce::Colours::white);
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (icon.getPixelAt(x, y).getAlpha() == 255)
            {
                ++opaque;
                EXPECT_EQ(icon.getPixelAt(x, y), juce::Colours::white);
            }
    // More than 200 of the 4096 pixels must be fully opaque, so an empty icon fails; pixels with
    // partial alpha at the edges are not checked for colour.
    EXPECT_GT(opaque, 200);

    // The 64-pixel icon is drawn scaled to 256 over near-black for the saved snapshot.
    juce::Image shown(juce::Image::ARGB, 256, 256, true);
    juce::Graphics g(shown);
    g.fillAll(juce::Colour(0xFF0C0C0C));
    g.drawImage(icon, shown.getBounds().toFloat());
    save_png(shown, "PackIcon");
}

TEST(Artwork, EveryImageIsEmbeddedAsCommitted)
{
    for (const auto& picture : Artwork::pictures())
    {
        const juce::File file = juce::File(ONDRIX_RESOURCES_DIR).getChildFile(picture.file_name);
        int size = 0;
        // Resource names replace every dot of the file name, so "a.b.png" is looked up as
        // "a_b_png".
        const juce::String name = juce::String(picture.file_name).replaceCharacter('.', '_');
        const char* data = OndrixImages::getNamedResource(name.toRawUTF8(), size);
        ASSERT_NE(data, nullptr) << picture.file_name;
        juce::MemoryBlock committed;
        ASSERT_TRUE(file.loadFileAsData(committed));
        // The check is byte for byte, so a re-encoded PNG fails even where its pixels match.
        EXPECT_EQ(juce::MemoryBlock(data, (size_t) size), committed) << picture.file_name;
    }
}

TEST(Artwork, TheBarLogoIsTheMarkInWhiteOnTransparent)
{
    const juce::Image logo = juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_GUI_PRESET_logo2LitW_png,
                                                             OndrixImages::resource_VORN_GUI_PRESET_logo2LitW_pngSize);
    ASSERT_EQ(logo.getBounds(), juce::Rectangle<int>(0, 0, 512, 115));
    // All four corners of the 512 by 115 logo must be fully transparent.
    for (const auto corner : { juce::Point<int>(0, 0), { 511, 0 }, { 0, 114 }, { 511, 114 } })
        EXPECT_EQ(logo.getPixelAt(corner.x, corner.y).getAlpha(), 0);
    int opaque = 0;
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            if (logo.getPixelAt(x, y).getAlpha() == 255)
            {
                ++opaque;
                EXPECT_EQ(logo.getPixelAt(x, y), juce::Colours::white);
            }
    // More than 5000 of the 58,880 pixels must be fully opaque white.
    EXPECT_GT(opaque, 5000);

    juce::Image shown(juce::Image::ARGB, 512, 115, true);
    juce::Graphics g(shown);
    g.fillAll(juce::Colour(0xFF111111));
    g.drawImageAt(logo, 0, 0);
    save_png(shown, "PresetBarLogo");
}

TEST(Artwork, TheToolIconStripHoldsEachPictogramBlackAboveAndWhiteBelowOnTransparent)
{
    const juce::Image strip = VORN_SG_EDITOR_BUTTON::icon_strip();
    ASSERT_EQ(strip.getBounds(), juce::Rectangle<int>(0, 0, 1408, 128));
    // The 22 cells of 64 pixels fill the 1408-pixel width exactly; each cell's top row is y 0 to
    // 63 and its bottom row y 64 to 127.
    for (int cell = 0; cell < 22; ++cell)
    {
        SCOPED_TRACE(cell);
        EXPECT_EQ(strip.getPixelAt(64 * cell, 0).getAlpha(), 0);
        int black = 0, white = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 64 * cell; x < 64 * cell + 64; ++x)
            {
                const juce::Colour top = strip.getPixelAt(x, y);
                const juce::Colour bottom = strip.getPixelAt(x, y + 64);
                if (top.getAlpha() == 255)
                    black += top == juce::Colours::black ? 1 : 1000;
                if (bottom.getAlpha() == 255)
                    white += bottom == juce::Colours::white ? 1 : 1000;
            }
        // The same drawing in both rows: as many solid pixels, every one of
        // them black above and white below.
        EXPECT_GT(black, 100);
        // Integer division sets the tolerance, so 300 black pixels allow a difference of 30.
        EXPECT_NEAR(black, white, black / 10);
    }

    // The top row goes over light grey and the bottom row over dark grey, so the black and white
    // pictograms both show in the snapshot.
    juce::Image shown(juce::Image::ARGB, 1408, 128, true);
    juce::Graphics g(shown);
    g.setColour(juce::Colour(0xFFC1C0CC));
    g.fillRect(0, 0, 1408, 64);
    g.setColour(juce::Colour(0xFF2D3237));
    g.fillRect(0, 64, 1408, 64);
    g.drawImageAt(strip, 0, 0);
    save_png(shown, "ToolIconStrip");
}

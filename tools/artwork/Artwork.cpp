#include "tools/artwork/Artwork.h"

#include "tools/artwork/ToolIcons.h"

namespace
{
constexpr int kPackIconSize = 64;
constexpr float kPackLine = 3.0f;
constexpr int kLogoWidth = 512;
constexpr int kLogoHeight = 115;
constexpr float kLogoLine = 15.0f;
constexpr int kProductLogoWidth = 940;    // 0.6 of the view's default width
constexpr int kProductLogoHeight = 240;
// The wordmark fits the strip below the note window, right of the panel's
// bottom-left corner screw (which takes the first 70 pixels at any size).
constexpr float kWordmarkScale = 0.16f;
constexpr float kWordmarkLine = 33.0f;       // in the letters' units, so it thins with them
constexpr float kWordmarkBaseline = 120.0f;  // the letters' bottom, in their units
constexpr float kWordmarkMargin = 6.0f;      // below the strokes' ends
constexpr float kWordmarkLeft = 80.0f;
constexpr int kMakerLogoWidth = 1100;
constexpr int kMakerLogoHeight = 120;

juce::Path parcel_outline()
{
    // The six corners of the box's silhouette seen from above at the
    // isometric angle, top corner first, clockwise.
    juce::Path path;
    path.startNewSubPath(32.0f, 5.0f);
    path.lineTo(57.0f, 17.5f);
    path.lineTo(57.0f, 45.5f);
    path.lineTo(32.0f, 58.0f);
    path.lineTo(7.0f, 45.5f);
    path.lineTo(7.0f, 17.5f);
    path.closeSubPath();
    return path;
}

juce::Path parcel_edges()
{
    // The three edges that meet at the near top corner.
    juce::Path path;
    path.startNewSubPath(7.0f, 17.5f);
    path.lineTo(32.0f, 30.0f);
    path.lineTo(57.0f, 17.5f);
    path.startNewSubPath(32.0f, 30.0f);
    path.lineTo(32.0f, 58.0f);
    return path;
}

// The letters of "Ondrix" as strokes on a 500 x 140 canvas, baseline at 120.
juce::Path ondrix_strokes()
{
    juce::Path path;
    path.addEllipse(12.0f, 22.0f, 96.0f, 98.0f);                 // O
    path.startNewSubPath(140.0f, 120.0f);                         // n
    path.lineTo(140.0f, 62.0f);
    path.startNewSubPath(140.0f, 84.0f);
    path.quadraticTo(172.0f, 50.0f, 205.0f, 78.0f);
    path.lineTo(205.0f, 120.0f);
    path.addEllipse(227.0f, 62.0f, 58.0f, 58.0f);                 // d
    path.startNewSubPath(285.0f, 16.0f);
    path.lineTo(285.0f, 120.0f);
    path.startNewSubPath(322.0f, 120.0f);                         // r
    path.lineTo(322.0f, 62.0f);
    path.startNewSubPath(322.0f, 88.0f);
    path.quadraticTo(332.0f, 60.0f, 366.0f, 62.0f);
    path.startNewSubPath(396.0f, 120.0f);                         // i
    path.lineTo(396.0f, 62.0f);
    path.startNewSubPath(428.0f, 62.0f);                          // x
    path.lineTo(482.0f, 120.0f);
    path.startNewSubPath(482.0f, 62.0f);
    path.lineTo(428.0f, 120.0f);
    return path;
}

juce::Path parcel_tape()
{
    // A band of tape across the lid and down the right-hand side.
    juce::Path path;
    path.startNewSubPath(19.5f, 11.25f);
    path.lineTo(44.5f, 23.75f);
    path.lineTo(44.5f, 36.0f);
    return path;
}

// The maker's mark "ZOLT" in geometric capitals: four letters 88 wide and
// 80 high, 40 apart, centred in the logo above a thin bar as wide as the mark.
juce::Path zolt_letters()
{
    constexpr float top = 12.0f, bottom = 92.0f, width = 88.0f, gap = 40.0f;
    const float left = (kLogoWidth - (4.0f * width + 3.0f * gap)) * 0.5f;
    const auto x = [&](int letter) { return left + (float) letter * (width + gap); };
    juce::Path path;
    path.startNewSubPath(x(0), top);
    path.lineTo(x(0) + width, top);
    path.lineTo(x(0), bottom);
    path.lineTo(x(0) + width, bottom);
    path.addEllipse(x(1), top, width, bottom - top);
    path.startNewSubPath(x(2), top);
    path.lineTo(x(2), bottom);
    path.lineTo(x(2) + width, bottom);
    path.startNewSubPath(x(3), top);
    path.lineTo(x(3) + width, top);
    path.startNewSubPath(x(3) + width * 0.5f, top);
    path.lineTo(x(3) + width * 0.5f, bottom);
    return path;
}
}

namespace Artwork
{
const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = {
        { "resource_VORN_SG_SELECTOR_pack.png", &pack_icon },
        { "resource_VORN_GUI_PRESET_logo2LitW.png", &preset_bar_logo },
        { "resource_VORN_OPENGL_FINAL_FX_ondrix.png", &product_logo },
        { "resource_VORN_OPENGL_FINAL_FX_logo1BigW3dLittle.png", &maker_logo },
        { "resource_VORN_SG_EDITOR_BUTTON_alltools.png", &tool_icon_strip },
        { "resource_VORN_SG_EDITOR_CURVE_GL_b_pencilmouse.png", &pencil_cursor },
        { "resource_VORN_SG_EDITOR_CURVE_GL_pluspencilmouse.png", &plus_pencil_cursor },
    };
    return all;
}

juce::Image pack_icon()
{
    juce::Image image(juce::Image::ARGB, kPackIconSize, kPackIconSize, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    const juce::PathStrokeType line(kPackLine, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.strokePath(parcel_outline(), line);
    g.strokePath(parcel_edges(), line);
    g.strokePath(parcel_tape(), juce::PathStrokeType(kPackLine * 0.7f, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
    return image;
}

juce::Image preset_bar_logo()
{
    juce::Image image(juce::Image::ARGB, kLogoWidth, kLogoHeight, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    g.strokePath(zolt_letters(), juce::PathStrokeType(kLogoLine, juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::square));
    g.fillRect(juce::Rectangle<float>(20.0f, 104.0f, 472.0f, 6.0f));
    return image;
}

juce::Image product_logo()
{
    // The view draws this over its whole left part: the wordmark sits small
    // at the bottom; the rest stays clear for the panel.
    juce::Image image(juce::Image::ARGB, kProductLogoWidth, kProductLogoHeight, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    // The stroke's width is taken after the scaling.
    const float line = kWordmarkLine * kWordmarkScale;
    const float top = (float) kProductLogoHeight - kWordmarkMargin - line / 2.0f - kWordmarkBaseline * kWordmarkScale;
    const auto place = juce::AffineTransform::scale(kWordmarkScale).translated(kWordmarkLeft, top);
    g.setColour(juce::Colours::white);
    g.strokePath(ondrix_strokes(), juce::PathStrokeType(line, juce::PathStrokeType::curved,
                                                        juce::PathStrokeType::rounded), place);
    g.fillEllipse(juce::Rectangle<float>(387.0f, 27.0f, 18.0f, 18.0f).transformedBy(place));   // the dot of the i
    return image;
}

juce::Image maker_logo()
{
    // Wide and clear at the sides, so that the panels' link zones in the
    // corners stay free when the mark is shown across the top.
    juce::Image image(juce::Image::ARGB, kMakerLogoWidth, kMakerLogoHeight, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    const auto centred = juce::AffineTransform::translation((float) (kMakerLogoWidth - kLogoWidth) / 2.0f, 0.0f);
    const juce::PathStrokeType line(kLogoLine, juce::PathStrokeType::mitered, juce::PathStrokeType::square);
    g.setColour(juce::Colour(0xFF9A9A9A));
    g.strokePath(zolt_letters(), line, centred.translated(5.0f, 5.0f));
    g.setColour(juce::Colour(0xFF141414));
    g.strokePath(zolt_letters(), line, centred);
    return image;
}

juce::Image tool_icon_strip()
{
    constexpr int size = ToolIcons::kCellSize;
    juce::Image image(juce::Image::ARGB, ToolIcons::kCells * size, 2 * size, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    const juce::PathStrokeType line(ToolIcons::kLine, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::Colour rows[] = { juce::Colours::black, juce::Colours::white };
    for (int row = 0; row < 2; ++row)
        for (int cell = 0; cell < ToolIcons::kCells; ++cell)
        {
            const ToolIcons::Pictogram icon = ToolIcons::pictogram(cell);
            const auto place = juce::AffineTransform::translation((float) (cell * size), (float) (row * size));
            // Nothing of a pictogram reaches into its neighbour's cell.
            const juce::Graphics::ScopedSaveState keep(g);
            g.reduceClipRegion(cell * size, row * size, size, size);
            g.setColour(rows[row]);
            g.strokePath(icon.strokes, line, place);
            g.fillPath(icon.fills, place);
        }
    return image;
}
}

namespace
{
constexpr int kCursorSize = 20;

// A pencil leaning to the right, its tip in the bottom-left pixel: white
// with a black outline, so that it shows on the dark curve and the light fill.
juce::Image draw_pencil_cursor(bool with_plus)
{
    juce::Image image(juce::Image::ARGB, kCursorSize, kCursorSize, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    juce::Path body;
    body.startNewSubPath(0.5f, 19.5f);   // the tip
    body.lineTo(2.0f, 13.5f);
    body.lineTo(13.5f, 2.0f);
    body.lineTo(18.0f, 6.5f);
    body.lineTo(6.5f, 18.0f);
    body.closeSubPath();
    g.setColour(juce::Colours::white);
    g.fillPath(body);
    g.setColour(juce::Colours::black);
    g.strokePath(body, juce::PathStrokeType(1.2f));
    juce::Path lead;   // the graphite cone and the eraser band
    lead.startNewSubPath(2.0f, 13.5f);
    lead.lineTo(6.5f, 18.0f);
    lead.startNewSubPath(11.0f, 4.5f);
    lead.lineTo(15.5f, 9.0f);
    g.strokePath(lead, juce::PathStrokeType(1.2f));
    if (with_plus)
    {
        g.fillRect(13.0f, 13.0f, 7.0f, 2.0f);
        g.fillRect(15.5f, 10.5f, 2.0f, 7.0f);
    }
    return image;
}
}

juce::Image Artwork::pencil_cursor() { return draw_pencil_cursor(false); }

juce::Image Artwork::plus_pencil_cursor() { return draw_pencil_cursor(true); }

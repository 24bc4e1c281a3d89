// The built-in front panel at the editor's smallest, default and largest
// sizes: every label and value text, measured in the face the editor draws
// it in, lies inside the panel, off every other element, off every knob's
// ticks and off the other elements' texts; each knob's ticks lie wholly in
// the rectangle they are drawn in; the product logo's wordmark stays clear of
// the corner screws; the about panel's link zones hold their two lines.
#include "OndrixImages.h"
#include "chain/VORN_UNIT.h"
#include "engine/FFX_Element.h"
#include "gui/EditorSizing.h"
#include "gui/FrontPanelProbes.h"
#include "gui/main_view/FFX_Interaction.h"
#include "gui/main_view/FFX_PanelTexts.h"
#include "gui/main_view/FFX_TextLayout.h"
#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/MainViewPrograms.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "support/gui/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace FrontPanelProbes;

namespace
{
constexpr double kScreenHeight = 1080.0;   // the test screen's
constexpr int kScreenWidth = 1920;
constexpr int kValueSteps = 100;           // knob positions whose value texts are measured

struct PanelSize
{
    const char* name;
    int W, H;
};

// The front panel in the editor at its least size, at the size it opens
// with on the test screen, and as wide as the screen.
std::vector<PanelSize> panel_sizes(float proportion)
{
    const int widths[] = { EditorSizing::minimum_size(proportion).getWidth(),
                           EditorSizing::initial_size(kScreenHeight, proportion).getWidth(), kScreenWidth };
    const char* names[] = { "smallest", "default", "largest" };
    std::vector<PanelSize> sizes;
    for (size_t i = 0; i < 3; ++i)
        sizes.push_back({ names[i], widths[i], EditorSizing::main_view_height(widths[i], proportion) });
    return sizes;
}

// One text the view may paint: what it says and the area its glyphs cover.
struct PaintedText
{
    size_t element;
    juce::String what;
    juce::Rectangle<float> area;
};

// The glyphs of `lines` centred in `box`, squeezed to the box as the view's
// text drawing squeezes or cuts them.
juce::Rectangle<float> glyph_area(juce::Rectangle<float> box, const juce::Font& font, const juce::StringArray& lines)
{
    float width = 0.0f;
    for (const juce::String& line : lines)
        width = std::max(width, font.getStringWidthFloat(line));
    const float height = font.getHeight() * static_cast<float>(lines.size());
    return box.withSizeKeepingCentre(std::min(width, box.getWidth()), std::min(height, box.getHeight()));
}

// The widest value text of an element: its unit's texts over the knob's
// travel, or a morph display's phase scale.
juce::String widest_value(const FFX_Element& e, const juce::Font& font)
{
    if (e.kind == FFX_KIND_MORPH_SHAPE)
        return "x 2.00";
    juce::String widest;
    for (int step = 0; step <= kValueSteps; ++step)
    {
        juce::String text;
        UNIT_get_LABEL(text, e.unit, static_cast<float>(step) / kValueSteps);
        if (font.getStringWidthFloat(text) > font.getStringWidthFloat(widest))
            widest = text;
    }
    return widest;
}

bool has_texts(const FFX_Element& e) { return e.kind >= FFX_KIND_MORPH_SHAPE && e.kind <= 26; }

std::vector<PaintedText> painted_texts(const Elements& elements, float W, float H)
{
    std::vector<PaintedText> texts;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const FFX_Element& e = *elements[i];
        const FFX_Label label = FFX_parse_label(e.label);
        if (! has_texts(e) || label.hidden)
            continue;
        const FFX_TextPlace name = FFX_label_place(e, label, W, H);
        const juce::Rectangle<float> name_box = name.box.toNearestInt().toFloat();
        texts.push_back({ i, label.name, glyph_area(name_box, FFX_font(e.label_font, name.font_height),
                                                    juce::StringArray::fromTokens(label.name, ";", "")) });
        const FFX_TextPlace value = FFX_value_place(e, label, W, H);
        const juce::Font value_font = FFX_font(e.unit_font, value.font_height);
        const juce::String widest = widest_value(e, value_font);
        texts.push_back({ i, label.name + " value \"" + widest + "\"",
                          glyph_area(value.box, value_font, juce::StringArray(widest)) });
    }
    return texts;
}

// Where an element shows itself: a knob's disc, a display's or button's
// rectangle.
juce::Rectangle<float> footprint(const FFX_Element& e, float W, float H)
{
    const juce::Rectangle<float> rect(e.x * W, e.y * H, e.w * W, e.h * H);
    if (e.kind != FFX_KIND_KNOB)
        return rect;
    const float r = FFX_knob_radius(e, W);
    return rect.withSizeKeepingCentre(2.0f * r, 2.0f * r);
}

// The box round both ends of every tick a ticks draw shows, in pixels.
juce::Rectangle<float> tick_area(const GlDrawItem& ticks, float H)
{
    const float unit = H / ticks.find("zoom")->v[0];   // pixels per knob unit
    const juce::Point<float> centre(ticks.find("xypos")->v[0] * H, ticks.find("xypos")->v[1] * H);
    const int ndiv = static_cast<int>(ticks.find("ndiv")->v[0]);
    std::vector<juce::Point<float>> ends;
    for (int q = 0; q <= ndiv; ++q)
    {
        const float a = ticks.find("startangle")->v[0] + static_cast<float>(q) * ticks.find("sizeangle")->v[0];
        const juce::Point<float> direction(std::cos(a), -std::sin(a));
        for (const char* radius : { "sizeint", "sizeext" })
            ends.push_back(centre + direction * (ticks.find(radius)->v[0] * unit));
    }
    return juce::Rectangle<float>::findAreaContainingPoints(ends.data(), (int) ends.size())
        .expanded(ticks.find("thin")->v[0] * unit);
}

std::vector<GlDrawItem> ticks_draws(const Elements& elements, int W, int H)
{
    std::vector<GlDrawItem> ticks;
    for (const GlDrawItem& draw : knob_and_button_draws(elements, W, H))
        if (draw.program == main_view_programs::kKnobTicks)
            ticks.push_back(draw);
    return ticks;
}

bool is_control(const FFX_Element& e)
{
    return e.kind == FFX_KIND_SHAPE || e.kind == FFX_KIND_MORPH_SHAPE || e.kind == FFX_KIND_SHAPE_NONE
        || e.kind == FFX_KIND_KNOB || e.kind == FFX_KIND_BUTTONS;
}

juce::String describe(juce::Rectangle<float> r) { return r.toNearestInt().toString(); }

struct BuiltInPanelLayout : ::testing::Test
{
    const OndrixLookAndFeel::ScopedDefault look;
    const Elements elements = built_in_display_records();
    const float proportion = elements.empty() ? 1.0f : elements.front()->proportion;
};
}

TEST_F(BuiltInPanelLayout, EveryLabelAndValueTextLiesInsideThePanelOffOtherElementsAndTheirTexts)
{
    ASSERT_GE(elements.size(), 20u);
    for (const PanelSize& size : panel_sizes(proportion))
    {
        const float W = (float) size.W, H = (float) size.H;
        const juce::Rectangle<float> panel(0.0f, 0.0f, W, H);
        const std::vector<PaintedText> texts = painted_texts(elements, W, H);
        ASSERT_GE(texts.size(), 30u);
        const std::vector<GlDrawItem> ticks = ticks_draws(elements, size.W, size.H);
        for (const PaintedText& t : texts)
        {
            const juce::String where = juce::String(size.name) + " " + juce::String(size.W) + "x" + juce::String(size.H)
                                     + ": " + t.what + " at " + describe(t.area);
            EXPECT_TRUE(panel.contains(t.area)) << where << " leaves the panel";
            for (size_t j = 0; j < elements.size(); ++j)
            {
                const bool on_element = j != t.element && is_control(*elements[j])
                                     && t.area.intersects(footprint(*elements[j], W, H));
                EXPECT_FALSE(on_element) << where << " lies on element " << j << " (" << elements[j]->label << ")";
            }
            for (const GlDrawItem& draw : ticks)
                EXPECT_FALSE(t.area.intersects(tick_area(draw, H)))
                    << where << " lies on knob ticks at " << describe(tick_area(draw, H));
            for (const PaintedText& other : texts)
            {
                const bool on_text = other.element > t.element && t.area.intersects(other.area);
                EXPECT_FALSE(on_text) << where << " lies on " << other.what;
            }
        }
    }
}

TEST_F(BuiltInPanelLayout, EveryKnobsTicksLieWhollyInTheRectangleTheyAreDrawnIn)
{
    for (const PanelSize& size : panel_sizes(proportion))
    {
        const std::vector<GlDrawItem> ticks = ticks_draws(elements, size.W, size.H);
        EXPECT_EQ(ticks.size(), 10u) << size.name;
        for (const GlDrawItem& draw : ticks)
            EXPECT_TRUE(draw.area.toFloat().contains(tick_area(draw, (float) size.H)))
                << size.name << ": ticks at " << describe(tick_area(draw, (float) size.H)) << " drawn in "
                << draw.area.toString();
    }
}

TEST_F(BuiltInPanelLayout, TheProductLogosWordmarkStaysClearOfTheCornerScrews)
{
    const juce::Image logo = juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_OPENGL_FINAL_FX_ondrix_png,
                                                             OndrixImages::resource_VORN_OPENGL_FINAL_FX_ondrix_pngSize);
    ASSERT_TRUE(logo.isValid());
    juce::Rectangle<int> inked;
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            if (logo.getPixelAt(x, y).getAlpha() > 0)
                inked = inked.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : inked.getUnion({ x, y, 1, 1 });
    ASSERT_FALSE(inked.isEmpty());

    const auto back = std::find_if(elements.begin(), elements.end(),
                                   [](const auto& e) { return e->kind == FFX_KIND_BACK; });
    ASSERT_NE(back, elements.end());
    for (const PanelSize& size : panel_sizes(proportion))
    {
        // Drawn left and bottom in the left 0.6 of the view, keeping its aspect.
        const float s = std::min(std::round(0.6f * (float) size.W) / (float) logo.getWidth(),
                                 (float) size.H / (float) logo.getHeight());
        const juce::Rectangle<float> wordmark =
            inked.toFloat().transformedBy(juce::AffineTransform::scale(s).translated(
                0.0f, (float) size.H - s * (float) logo.getHeight()));
        GlDrawList draws;
        build_front_panel({ back->get() }, { size.W, size.H, 0.0f }, draws);
        ASSERT_GT(draws.size(), 1u);
        for (size_t k = 1; k < draws.size(); ++k)   // every draw after the background's own: stars, slots, screws
            EXPECT_FALSE(wordmark.intersects(draws[k].area.toFloat()))
                << size.name << ": the wordmark at " << describe(wordmark) << " meets a screw draw at "
                << draws[k].area.toString();
    }
}

TEST_F(BuiltInPanelLayout, TheAboutPanelsLinkZonesHoldTheirCaptionAndTheLineBelow)
{
    FakeClock clock;
    VORN_OPENGL_FINAL_FX view;
    for (const PanelSize& size : panel_sizes(proportion))
    {
        view.setSize(size.W, size.H);
        const auto& zones = view.state().about_links;
        for (size_t z = 0; z < zones.size(); ++z)
        {
            const juce::Rectangle<int> zone = zones[z].bounds;
            const FFX_LinkLayout layout = FFX_link_layout(zone, z, (float) size.H);
            const FFX_PanelTexts::Link& link = FFX_PanelTexts::kLinks[z];
            const juce::String where = juce::String(size.name) + " zone " + juce::String((int) z) + " ";
            EXPECT_TRUE(view.getLocalBounds().contains(zone)) << where << zone.toString();
            EXPECT_TRUE(zone.contains(layout.caption) && zone.contains(layout.detail)) << where;
            EXPECT_FALSE(layout.caption.intersects(layout.detail)) << where;
            EXPECT_LE(layout.caption_font.getStringWidthFloat(link.caption), (float) layout.caption.getWidth())
                << where << link.caption;
            EXPECT_LE(layout.caption_font.getHeight(), (float) layout.caption.getHeight()) << where;
            EXPECT_LE(layout.detail_font.getStringWidthFloat(link.detail), (float) layout.detail.getWidth())
                << where << link.detail;
            EXPECT_LE(layout.detail_font.getHeight(), (float) layout.detail.getHeight()) << where;
            EXPECT_FALSE(juce::String(link.detail).containsChar('\n')) << where;
            EXPECT_TRUE(juce::URL(link.address).getDomain().endsWith(".example")) << link.address;
        }
    }
}

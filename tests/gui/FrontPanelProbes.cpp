#include "FrontPanelProbes.h"

#include "MessagePump.h"
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/support/StructureDocument.h"
#include "engine/COMMAND_POST.h"
#include "gui/EditorSizing.h"
#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/KnobButtonDrawList.h"
#include "gui/main_view/MainViewPrograms.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "support/gui/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace FrontPanelProbes
{
namespace
{
constexpr int kCell = 8;
constexpr int kTolerance = 3;
// Regions round the corner screws, round the other elements and where knobs
// and buttons draw are not probed for the panel's colour.
constexpr float kScrewClearance = 0.15f;   // of the panel's height
constexpr int kElementClearance = 4;
// A knob or button shows where its colour is at least this far from the panel's.
constexpr int kShownDifference = 12;

bool is_panel_kind(int kind)
{
    return kind == FFX_KIND_BACK || kind == FFX_KIND_PLAQUE || kind == FFX_KIND_PLAQUE2 || kind == FFX_KIND_FRONT;
}

struct Rgb
{
    float r, g, b;   // 0..1
};

Rgb colour_of(const FFX_Element& e, int k)
{
    return { std::trunc(e.colours[k][0]) / 255.0f, std::trunc(e.colours[k][1]) / 255.0f,
             std::trunc(e.colours[k][2]) / 255.0f };
}

float alpha_of(const FFX_Element& e, int k) { return std::trunc(e.colours[k][3]) / 255.0f; }

Rgb mix(Rgb a, Rgb b, float t) { return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t }; }

// What the panel's programs give on average over a small region, the noise
// averaged out: the background with its vignette at the view position
// (px, py), plate interiors, and the front layer's tint.
Rgb background(const FFX_Element& e, float px, float py, float W, float H)
{
    const float sx = 2.0f * px / W - 1.0f, sy = 2.0f * py / H - 1.0f;
    const float v = 0.5f - 0.25f * e.style[3] * 4.0f * (sx * sx + sy * sy);
    const float k = e.style[0] * (1.0f + (v - 1.0f) * e.style[2]);
    const Rgb c = colour_of(e, 0);
    return { c.r * k, c.g * k, c.b * k };
}

// A plate's flat interior: the program gives the colour times its alpha,
// alpha included, and blending takes source alpha over the rest.
Rgb flat_interior(Rgb under, const FFX_Element& e, int k)
{
    const float a = alpha_of(e, k);
    const Rgb c = colour_of(e, k);
    return mix(under, { c.r * a, c.g * a, c.b * a }, a * a);
}

Rgb front_layer(Rgb under, const FFX_Element& e)
{
    const Rgb tint = colour_of(e, 0);
    const float b = e.style[3];
    return mix(under, { tint.r * b, tint.g * b, tint.b * b }, e.style[2]);
}

juce::Colour to_colour(Rgb c)
{
    auto byte = [](float v) { return (juce::uint8) juce::jlimit(0, 255, juce::roundToInt(v * 255.0f)); };
    return juce::Colour(byte(c.r), byte(c.g), byte(c.b));
}

// A plate's rectangle in view pixels and its outer frame's margin.
struct PlateArea
{
    juce::Rectangle<int> box;
    int margin;
};

PlateArea plate_area(const FFX_Element& e, int W, int H)
{
    auto px = [](float f, int size) { return (int) (juce::jlimit(0.0f, 1.0f, f) * (float) size); };
    const bool style_b = e.style[32] > 0.67f;
    const float thickness = e.style[style_b ? 21 : 5];
    return { { px(e.style[0], W), px(e.style[1], H), px(e.style[2], W), px(e.style[3], H) },
             (int) (thickness * 13.0f + 3.0f) };
}

// An element's rectangle, with the shadow box a shape display draws round it
// and its follow bar, which may stand beside it.
juce::Rectangle<float> element_area(const FFX_Element& e, float W, float H)
{
    const juce::Rectangle<float> area(e.x * W, e.y * H, e.w * W, e.h * H);
    if (e.kind != FFX_KIND_SHAPE && e.kind != FFX_KIND_MORPH_SHAPE)
        return area;
    const float* p = e.style;
    const juce::Rectangle<float> shadow = juce::Rectangle<float>::leftTopRightBottom(
        (e.x - 0.1f * p[2] * e.w) * W, (e.y - 0.1f * p[4] * e.h) * H, (e.x + (1.0f + 0.1f * p[3]) * e.w) * W,
        (e.y + (1.0f + 0.1f * p[5]) * e.h) * H);
    const float bar_x = e.x * W + (p[15] * 1.4f - 0.2f) * e.w * W;
    const juce::Rectangle<float> bar(bar_x - 2.0f, area.getY(), (p[14] + 0.0001f) * e.w * W + 4.0f, area.getHeight());
    return area.getUnion(p[0] > 0.0f ? shadow : area).getUnion(p[12] > 0.0f ? bar : area);
}

// The Vask note window at the panel's left, shown while its preference is on.
juce::Rectangle<int> note_window_area(float W, float H)
{
    const float centre = H / W * 0.32f * W;
    return juce::Rectangle<float>(0.183f * W * 0.62f, 0.928f * H).withCentre({ centre, 0.5f * H }).toNearestIntEdges().expanded(2);
}

// What the panel kinds alone show in a cell, and which of them shows it; a
// cell on a plate's frame band has no flat colour.
struct PanelColour
{
    Rgb rgb {};
    const char* what = "background";
    bool on_frame = false;
};

PanelColour panel_colour(const Elements& elements, juce::Rectangle<int> cell, int W, int H)
{
    const int screw = juce::roundToInt(kScrewClearance * (float) H);
    PanelColour c;
    for (const auto& e : elements)
    {
        if (e->kind == FFX_KIND_BACK)
            c.rgb = background(*e, cell.getCentreX(), cell.getCentreY(), W, H);
        else if (e->kind == FFX_KIND_FRONT && e->style[0] > 0.0f)
            c.rgb = front_layer(c.rgb, *e);
        else if (e->kind == FFX_KIND_PLAQUE || e->kind == FFX_KIND_PLAQUE2)
        {
            const PlateArea plate = plate_area(*e, W, H);
            const int colour = e->style[32] > 0.67f ? 8 : 1;
            if (plate.box.reduced(screw).contains(cell))
            {
                c.what = e->kind == FFX_KIND_PLAQUE ? "plate" : "second plate";
                if (alpha_of(*e, colour) > 0.0f)
                {
                    c.rgb = flat_interior(c.rgb, *e, colour);
                    if (e->style[8] > 0.0f)
                        c.rgb = flat_interior(c.rgb, *e, colour + 2);
                }
            }
            else if (plate.box.expanded(plate.margin + 2).intersects(cell))
                c.on_frame = true;
        }
    }
    return c;
}

bool is_knob_or_button_program(int program)
{
    using namespace main_view_programs;
    return program == kKnobTicks || program == kKnobShadow || program == kKnobBody || program == kKnobCap
           || program == kKnobLight || program == kKnobPointer || program == kButton || program == kButtonGlow;
}

bool near(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) <= kTolerance && std::abs(a.getGreen() - b.getGreen()) <= kTolerance
           && std::abs(a.getBlue() - b.getBlue()) <= kTolerance;
}
}   // namespace

// The display records the engine sends a new editor for the built-in structure.
Elements built_in_display_records()
{
    ChainUnderTest t;
    t.load_built_in();
    std::vector<COMMAND_POST*> records;
    t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
    Elements elements;
    for (COMMAND_POST* record : records)
    {
        if (record->command == 510 && record->data != nullptr)
            for (const FFX_Element* e : *static_cast<std::vector<FFX_Element*>*>(record->data))
                elements.push_back(std::make_unique<FFX_Element>(e));
        COMMAND_POST_release(record);
    }
    return elements;
}

// What the knobs and buttons draw for these records at this size: each draw's
// rectangle and program.
GlDrawList knob_and_button_draws(const Elements& elements, int W, int H)
{
    std::vector<FFX_Element*> list;
    for (const auto& e : elements)
        list.push_back(e.get());
    KnobButtonDrawList records;
    FrontPanelFrame frame;
    frame.width = W;
    frame.height = H;
    frame.knobs = &records;
    GlDrawList draws;
    build_front_panel(list, frame, draws);
    draws.erase(std::remove_if(draws.begin(), draws.end(),
                               [](const GlDrawItem& i) { return ! is_knob_or_button_program(i.program); }),
                draws.end());
    return draws;
}

namespace
{
// Every cell of the panel whose colour the panel kinds alone decide: clear
// of the frames' bands, of screws, of the other elements and of every
// rectangle a knob or button draws in.
std::vector<Probe> panel_probes(const Elements& elements, int W, int H)
{
    std::vector<juce::Rectangle<int>> clear_of { note_window_area((float) W, (float) H) };
    for (const auto& e : elements)
        if (! is_panel_kind(e->kind))
            clear_of.push_back(element_area(*e, (float) W, (float) H).toNearestIntEdges().expanded(kElementClearance));
    for (const GlDrawItem& draw : knob_and_button_draws(elements, W, H))
        clear_of.push_back(draw.area.expanded(1));
    const int screw = juce::roundToInt(kScrewClearance * (float) H);
    for (const auto& e : elements)
    {
        juce::Rectangle<int> corners;
        if (e->kind == FFX_KIND_BACK)
            corners = juce::Rectangle<float>(e->style[33] * 0.1f * W, e->style[34] * 0.4f * H,
                                             (1.0f - 2.0f * e->style[33] * 0.1f) * W,
                                             (1.0f - 2.0f * e->style[34] * 0.4f) * H)
                          .toNearestInt();
        else if (e->kind == FFX_KIND_PLAQUE || e->kind == FFX_KIND_PLAQUE2)
            corners = plate_area(*e, W, H).box;
        else
            continue;
        for (const auto corner : { corners.getTopLeft(), corners.getTopRight(), corners.getBottomLeft(),
                                   corners.getBottomRight() })
            clear_of.push_back(juce::Rectangle<int>(screw * 2, screw * 2).withCentre(corner));
    }

    std::vector<Probe> probes;
    for (int y = 0; y + kCell <= H; y += kCell)
        for (int x = 0; x + kCell <= W; x += kCell)
        {
            const juce::Rectangle<int> cell(x, y, kCell, kCell);
            bool probed = true;
            for (const auto& r : clear_of)
                probed = probed && ! r.intersects(cell);
            if (! probed)
                continue;
            const PanelColour c = panel_colour(elements, cell, W, H);
            if (! c.on_frame)
                probes.push_back({ cell, to_colour(c.rgb), c.what });
        }
    return probes;
}

// A cell in each knob's body and each button's face or glow: there the
// knob or button shows, not the panel under it. Off the captions painted
// over a button's middle: a face's cell near its lower left corner, and the
// glow's strip along its top edge, above the pressed cell's larger caption.
std::vector<Probe> knob_and_button_probes(const Elements& elements, int W, int H)
{
    using namespace main_view_programs;
    std::vector<Probe> probes;
    for (const GlDrawItem& draw : knob_and_button_draws(elements, W, H))
    {
        const juce::Rectangle<int> a = draw.area;
        juce::Rectangle<int> cell(kCell, kCell);
        const char* what = nullptr;
        if (draw.program == kKnobBody)
        {
            what = "knob";
            cell = cell.withCentre(a.getCentre());
        }
        else if (draw.program == kButton)
        {
            what = "button";
            cell = cell.withPosition(a.getX() + a.getWidth() / 8, a.getBottom() - a.getHeight() / 8 - kCell);
        }
        else if (draw.program == kButtonGlow)
        {
            what = "pressed button";
            cell = { a.getCentreX() - kCell / 2, a.getY() + 2, kCell, kCell / 2 };
        }
        if (what != nullptr)
            probes.push_back({ cell, to_colour(panel_colour(elements, cell, W, H).rgb), what });
    }
    return probes;
}

// A cell in each shape display's middle: there the display shows, not the
// panel under it.
std::vector<Probe> shape_display_probes(const Elements& elements, int W, int H)
{
    std::vector<Probe> probes;
    for (const auto& e : elements)
        if (e->kind == FFX_KIND_SHAPE || e->kind == FFX_KIND_MORPH_SHAPE)
        {
            const juce::Rectangle<int> cell = juce::Rectangle<int>(kCell, kCell).withCentre(
                { juce::roundToInt((e->x + 0.5f * e->w) * W), juce::roundToInt((e->y + 0.5f * e->h) * H) });
            probes.push_back({ cell, to_colour(panel_colour(elements, cell, W, H).rgb), "shape display" });
        }
    return probes;
}

}   // namespace

int count_of(const std::vector<Probe>& probes, const char* what)
{
    return (int) std::count_if(probes.begin(), probes.end(), [what](const Probe& p) { return std::strcmp(p.what, what) == 0; });
}

namespace
{
// The texts, logos and marks the view paints over its frame, for these
// records at this size (every value text filling its box, whatever the
// engine writes there).
juce::Image painted_layer(const Elements& elements, int width, int height)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    for (const auto& e : elements)
    {
        auto* copy = new FFX_Element(e.get());
        std::strcpy(copy->value_text, "88888888888888888888888888888888");   // fills its box
        list->push_back(copy);
    }
    const OndrixLookAndFeel::ScopedDefault faces;   // the editor's fonts
    VORN_OPENGL_FINAL_FX view;
    view.setSize(width, height);
    view.take_FFX_Elements(std::move(list));
    juce::Image layer(juce::Image::ARGB, width, height, true);
    juce::Graphics g(layer);
    view.paint(g);
    return layer;
}

// Probes under the painted layer show what is painted there instead.
std::vector<Probe> clear_of(const std::vector<Probe>& probes, const juce::Image& layer)
{
    std::vector<Probe> clear;
    for (const Probe& p : probes)
    {
        bool covered = false;
        const juce::Rectangle<int> near_cell = p.cell.expanded(1).getIntersection(layer.getBounds());
        for (int y = near_cell.getY(); y < near_cell.getBottom() && ! covered; ++y)
            for (int x = near_cell.getX(); x < near_cell.getRight() && ! covered; ++x)
                covered = layer.getPixelAt(x, y).getAlpha() > 0;
        if (! covered)
            clear.push_back(p);
    }
    return clear;
}

}   // namespace

// Probes where the panel's own colour shows instead of a knob or button.
std::vector<std::string> panel_showing(const juce::Image& shown, juce::Rectangle<int> panel,
                                       const std::vector<Probe>& probes)
{
    std::vector<std::string> wrong;
    for (const Probe& p : probes)
    {
        const juce::Colour seen = PixelProbe::mean_colour(shown, p.cell + panel.getPosition());
        const int difference = std::max({ std::abs(seen.getRed() - p.expected.getRed()),
                                          std::abs(seen.getGreen() - p.expected.getGreen()),
                                          std::abs(seen.getBlue() - p.expected.getBlue()) });
        if (difference <= kShownDifference)
            wrong.push_back(std::string(p.what) + " at " + p.cell.toString().toStdString() + ": "
                            + seen.toDisplayString(false).toStdString());
    }
    return wrong;
}

std::vector<std::string> mismatches(const juce::Image& shown, juce::Rectangle<int> panel,
                                    const std::vector<Probe>& probes)
{
    std::vector<std::string> wrong;
    for (const Probe& p : probes)
    {
        const juce::Colour seen = PixelProbe::mean_colour(shown, p.cell + panel.getPosition());
        if (! near(seen, p.expected))
            wrong.push_back(std::string(p.what) + " at " + p.cell.toString().toStdString() + ": "
                            + seen.toDisplayString(false).toStdString() + " instead of "
                            + p.expected.toDisplayString(false).toStdString());
    }
    return wrong;
}

juce::Rectangle<int> content_in(EditorSession& session, const Elements& elements)
{
    return EditorSizing::fitted(session.window().getLocalBounds(), EditorSizing::aspect_ratio(elements[0]->proportion));
}

juce::Rectangle<int> panel_in(EditorSession& session, const Elements& elements)
{
    const juce::Rectangle<int> content = content_in(session, elements);
    const int height = EditorSizing::main_view_height(content.getWidth(), elements[0]->proportion);
    return content.withTop(content.getBottom() - height);
}

Probes element_probes(const Elements& elements, int W, int H)
{
    const juce::Image painted = painted_layer(elements, W, H);
    Probes probes;
    probes.panel = clear_of(panel_probes(elements, W, H), painted);
    probes.controls = clear_of(knob_and_button_probes(elements, W, H), painted);
    for (const Probe& p : shape_display_probes(elements, W, H))
        probes.controls.push_back(p);
    return probes;
}

void expect_every_element_probed(const Probes& probes)
{
    EXPECT_GE(count_of(probes.panel, "background"), 50);
    EXPECT_GE(count_of(probes.panel, "plate"), 50);
    EXPECT_GE(count_of(probes.panel, "second plate"), 50);
    EXPECT_EQ(count_of(probes.controls, "shape display"), 2);
    EXPECT_EQ(count_of(probes.controls, "knob"), 10);
    EXPECT_GE(count_of(probes.controls, "button"), 10);
    EXPECT_EQ(count_of(probes.controls, "pressed button"), 1);   // the wave shaper's "Off"
}

std::vector<std::string> wait_for_panel(EditorSession& session, juce::Rectangle<int> panel,
                                        const std::vector<Probe>& probes, juce::Image& shown)
{
    std::vector<std::string> wrong;
    // A loaded machine draws few frames a second: the bound leaves room for
    // enough of them that one comes without a glow.
    pump_until([&] { return (wrong = mismatches(shown = session.grab(), panel, probes)).empty(); }, 60000);
    return wrong;
}
}   // namespace FrontPanelProbes

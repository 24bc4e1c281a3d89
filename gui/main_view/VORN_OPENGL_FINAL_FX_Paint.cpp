// The front panel's texts over the rendered frame: labels, value texts, the
// texts of button-grid cells, the "REC" mark, the lock highlight and the
// front layer's lines and dots.
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "engine/FFX_Element.h"
#include "gui/gl/DrawMath.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/main_view/FFX_TextLayout.h"

#include <cmath>

namespace
{
// Colour indices for FFX_colour: labels use 7, value texts 8 and button-grid cell texts 9; the
// front layer's lines use 1 to 4 and its dots 5 to 8.
constexpr int kLabelColour = 7;
constexpr int kValueColour = 8;
constexpr int kCellColour = 9;
constexpr int kButtonOnValue = 0;         // display value: above 0 the button is on
// Indices into e.style: 22 scales the cell font height and 23 selects the cell font.
constexpr int kCellFontSizeValue = 22;
constexpr int kCellFontValue = 23;
// The most lines drawFittedText may use, so a label split at ';' still fits.
constexpr int kLabelLines = 2;
// The REC mark is a faint red, about 0.1 alpha, and its font is 94% of the element's height.
constexpr float kRecAlpha = 26.0f / 255.0f;
constexpr float kRecHeight = 0.94f;
constexpr float kLockCoverAlpha = 0.25f;
constexpr float kPadlockAlpha = 0.65f;
constexpr float kPadlockSize = 0.04f;     // of the view's height
constexpr float kArcStep = 0.05f;

// Element geometry is kept in fractions of the view; e.g. x 0.25 in a 400-pixel-wide view is 100
// pixels.
juce::Rectangle<float> pixel_rect(const FFX_Element& e, float W, float H)
{
    return { e.x * W, e.y * H, e.w * W, e.h * H };
}

// Each value is rounded on its own for drawFittedText's integer box; e.g. 10.4 becomes 10.
juce::Rectangle<int> nearest(juce::Rectangle<float> r)
{
    return { juce::roundToInt(r.getX()), juce::roundToInt(r.getY()), juce::roundToInt(r.getWidth()),
             juce::roundToInt(r.getHeight()) };
}

// A button grid that is on names its action's undo.
juce::String shown_name(const FFX_Element& e, const juce::String& name)
{
    // Only button grids with an on value above 0 are renamed; the negated test treats NaN as off.
    if (e.kind != FFX_KIND_BUTTONS || ! (e.style[kButtonOnValue] > 0.0f))
        return name;
    if (name.equalsIgnoreCase("Resync"))
        return "UNDO";
    if (name.equalsIgnoreCase("trig"))
        return "DONE";
    return name;
}

// Points on an arc about (cx, top) from angle `from` toward `to`, every 0.05
// radians and at `to` itself.
void add_arc(juce::Path& path, float cx, float top, float r, float from, float to, bool first)
{
    // The step's sign and the loop test both follow the direction, so the arc runs either way.
    const float step = to > from ? kArcStep : -kArcStep;
    for (float t = from; to > from ? t < to : t > to; t += step)
    {
        // Angle 0 points straight up from the centre: 1.5π is the left end, 2π the top and 2.5π
        // the right end, so the padlock arcs arch above `top`.
        const juce::Point<float> p(cx + r * std::sin(t), top - r * std::cos(t));
        if (first)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
        first = false;
    }
    // Steps of 0.05 rarely land on `to`, so its exact point ends the arc.
    path.lineTo(cx + r * std::sin(to), top - r * std::cos(to));
}

// Example: H 500 gives c 20 and m 2.6, so the body is 20 wide and 14.8 tall with its top edge at
// ey − 7.4, and the shackle band lies between radii of about 6.4 and 3.9, centred on that edge.
void paint_padlock(juce::Graphics& g, float ex, float ey, float H, float level)
{
    const float c = kPadlockSize * H;
    const float m = 0.13f * c;
    const float B = std::max(c - 2.0f * m, 0.0f);
    const float top = ey - c / 2.0f + m;
    g.setColour(juce::Colours::white.withAlpha(juce::jlimit(0.0f, 1.0f, kPadlockAlpha * level)));
    g.fillRoundedRectangle(ex - c / 2.0f, top, c, B, 0.12f * B);
    const float R = 0.43f * B;
    juce::Path shackle;
    shackle.setUsingNonZeroWinding(true);
    const float start = 1.5f * kPi, end = 2.5f * kPi;
    bool first = true;
    // The outer arc runs left to right and the inner one back; `first` lets the inner arc open the
    // subpath when the outer one was skipped.
    if (R > 0.0f)
    {
        add_arc(shackle, ex, top, R, start, end, true);
        first = false;
    }
    if (0.61f * R > 0.0f)
        add_arc(shackle, ex, top, 0.61f * R, end, start, first);
    shackle.closeSubPath();
    g.fillPath(shackle);
}
}

void VORN_OPENGL_FINAL_FX::paint(juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0 || display_moving || elements->empty())
        return;
    paint_elements(g);
    paint_overlays(g);
}

void VORN_OPENGL_FINAL_FX::paint_elements(juce::Graphics& g)
{
    for (size_t i = 0; i < elements->size(); ++i)
    {
        FFX_Element* e = (*elements)[i];
        if (e == nullptr)
            continue;
        // Front-layer elements draw lines and dots, kinds from FFX_KIND_MORPH_SHAPE to 26 draw
        // texts, and any other kind draws nothing.
        if (e->kind == FFX_KIND_FRONT)
            paint_front_layer(g, *e);
        else if (e->kind >= FFX_KIND_MORPH_SHAPE && e->kind <= 26)
            paint_element(g, static_cast<int>(i), *e);
    }
}

void VORN_OPENGL_FINAL_FX::paint_element(juce::Graphics& g, int index, FFX_Element& e)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const FFX_Label label = FFX_parse_label(e.label);
    if (! label.hidden)
    {
        // While a live-value knob is dragged, its value text stays at full strength; move_fades
        // lowers the timer once the drag ends.
        const bool dragged = label.live_value && ui.knob_dragging && drag_index == index;
        if (dragged)
            e.value_text_timer = 1.0f;
        const FFX_TextPlace place = FFX_label_place(e, label, W, H);
        g.setFont(FFX_font(e.label_font, place.font_height));
        g.setColour(FFX_colour(e, kLabelColour));
        const juce::String name = label.name.replaceCharacter(';', '\n');
        g.drawFittedText(shown_name(e, name), nearest(place.box), juce::Justification::centred, kLabelLines);

        if (label.always_value || dragged || e.value_text_timer > 0.0f)
            paint_value_text(g, e, label);
        if (e.kind == FFX_KIND_BUTTONS)
            paint_cell_texts(g, e);
    }
    // The REC mark and the lock cover are drawn even when the label is hidden, and the lock comes
    // last so it lies on top.
    if (e.trace.has_position != 0)
    {
        g.setColour(juce::Colour(255, 0, 0).withAlpha(kRecAlpha));
        g.setFont(FFX_named_font("Arial Black", kRecHeight * e.h * H, "Regular"));
        g.drawText("REC", pixel_rect(e, W, H), juce::Justification::centred, false);
    }
    paint_lock(g, e);
}

void VORN_OPENGL_FINAL_FX::paint_value_text(juce::Graphics& g, const FFX_Element& e, const FFX_Label& label)
{
    const juce::String text = FFX_value_text(e);
    if (text.isEmpty())
        return;
    const FFX_TextPlace place = FFX_value_place(e, label, (float) getWidth(), (float) getHeight());
    g.setFont(FFX_font(e.unit_font, place.font_height));
    // Morph displays use the label colour. The timer can reach 3, so it dims the text only below
    // 1: a timer of 0.5 halves the alpha.
    juce::Colour colour = FFX_colour(e, e.kind == FFX_KIND_MORPH_SHAPE ? kLabelColour : kValueColour);
    if (e.value_text_timer > 0.0f)
        colour = colour.withMultipliedAlpha(std::min(e.value_text_timer, 1.0f));
    g.setColour(colour);
    g.drawText(text, place.box, juce::Justification::centred, false);
}

void VORN_OPENGL_FINAL_FX::paint_cell_texts(juce::Graphics& g, const FFX_Element& e)
{
    // A grid whose first cell has no text draws no cell texts, and grids of fewer than two cells
    // are skipped.
    if (FFX_cell_text(e.unit, 0).isEmpty())
        return;
    const FFX_ButtonGrid grid = FFX_button_grid(e);
    if (grid.cols * grid.rows < 2)
        return;
    const auto cells = get_Button_Sub_Element(e, grid.cols, grid.rows, grid.extra, grid.margin_x, grid.margin_y);
    if (cells.size() < 2)
        return;
    const float W = (float) getWidth(), H = (float) getHeight();
    g.setColour(FFX_colour(e, kCellColour));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const juce::Rectangle<float> box = pixel_rect(*cells[i], W, H);
        // The font height is (cell height − 2) × style[22] + 1; e.g. a 20-pixel cell with 0.5
        // gives 10.
        g.setFont(FFX_font(e.style[kCellFontValue], (box.getHeight() - 2.0f) * e.style[kCellFontSizeValue] + 1.0f));
        g.drawFittedText(FFX_cell_text(e.unit, static_cast<int>(i)), nearest(box), juce::Justification::centred,
                         kLabelLines);
    }
}

// The element is kept by a preset load under the highlighted lock mode.
void VORN_OPENGL_FINAL_FX::paint_lock(juce::Graphics& g, const FFX_Element& e)
{
    // Bit k of modes marks lock mode k. When several highlighted modes match, the highest k wins:
    // modes 0b101 with levels 0.4, 0.9 and 0.2 give 0.2.
    const int modes = FFX_lock_modes(e.lock_group);
    float level = 0.0f;
    for (int k = 0; k < FFX_ViewState::kLockModes; ++k)
        if ((modes >> k & 1) != 0 && ui.bar_highlight_level[(size_t) k] > 0.0f)
            level = ui.bar_highlight_level[(size_t) k];
    if (! (level > 0.0f))
        return;
    const float W = (float) getWidth(), H = (float) getHeight();
    const juce::Rectangle<float> r = pixel_rect(e, W, H);
    // A pale red cover, 22% of the way toward white, with a quarter of the level as its alpha.
    g.setColour(juce::Colours::red.interpolatedWith(juce::Colours::white, 0.22f)
                    .withAlpha(juce::jlimit(0.0f, 1.0f, kLockCoverAlpha * level)));
    g.fillRoundedRectangle(r, 3.0f);
    paint_padlock(g, r.getCentreX(), r.getCentreY(), H, level);
}

void VORN_OPENGL_FINAL_FX::paint_front_layer(juce::Graphics& g, const FFX_Element& e)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float* p = e.style;
    // `when` and the four coordinates index e.style, and `colour` indexes the element's colours.
    struct Line
    {
        int when, colour, x0, y0, x1, y1;
    };
    // Two horizontal and two vertical lines per pair of groups; a line
    // shows only while its group's level value is above 0.
    static constexpr Line kLines[] = {
        { 8, 1, 4, 8, 6, 8 },       { 9, 1, 5, 9, 7, 9 },       { 14, 2, 10, 14, 12, 14 },
        { 15, 2, 11, 15, 13, 15 },  { 8, 3, 20, 16, 20, 18 },   { 9, 3, 21, 17, 21, 19 },
        { 14, 4, 26, 22, 26, 24 },  { 15, 4, 27, 23, 27, 25 },
    };
    for (const Line& l : kLines)
    {
        if (! (p[l.when] > 0.0f))
            continue;
        g.setColour(FFX_colour(e, l.colour));
        g.drawLine(p[l.x0] * W, p[l.y0] * H, p[l.x1] * W, p[l.y1] * H);
    }
    // Four groups of two dots at style 28 to 51, coloured 5 to 8; a size of 0 or less skips the
    // dot. The radius is s × 0.1 × H, so s 0.2 with H 300 gives 6 pixels.
    for (int group = 0; group < 4; ++group)
    {
        const float* d = p + 28 + 6 * group;   // x0, x1, y0, y1, s0, s1
        g.setColour(FFX_colour(e, 5 + group));
        for (int k = 0; k < 2; ++k)
        {
            const float s = d[4 + k];
            if (! (s > 0.0f))
                continue;
            const float r = s * 0.1f * H;
            g.fillEllipse(d[k] * W - r, d[2 + k] * H - r, 2.0f * r, 2.0f * r);
        }
    }
}

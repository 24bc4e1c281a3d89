/*
 * Draws and drives one tool-grid button from a fixed table row picked by its id. press_result
 * turns the row's kind and the current state into the message for the parent and the next state.
 * mouseDown posts that message before storing the state, and mouseUp puts only momentary buttons
 * out. paint builds a Frame from the current size, then draws the face, the caption, the strip
 * icon and, for some ids, a drawn symbol, each over the one before. The parent writes
 * Button_State, Button_Value and Button_Colour back, and paint reads them.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_BUTTON.h"

#include "OndrixImages.h"
#include "gui/gl/DrawMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using ButtonKind = VORN_SG_EDITOR_BUTTON::Kind;
using ButtonRow = VORN_SG_EDITOR_BUTTON::Row;

// These are the face fills when lit and when out; the select mode's lit face comes from lit_colour
// instead, and the die's pips reuse these two.
const juce::Colour kLitFace(0xFFC1C0CC);
const juce::Colour kOutFace(0xFF2D3237);
// This is the stroke width for outlines, the select square and the chopped curve's lines.
constexpr float kLineWidth = 1.2f;
// This is the side of one icon-strip cell in image pixels.
constexpr int kIconCellSize = 64;

// These are the entry messages of the operation and clipboard buttons; they match the side panel's
// kOperationEntered and kClipboardEntered.
constexpr int kEnteredOperation = 5023;
constexpr int kEnteredClipboard = 5024;

// One row per id, in id order.
constexpr std::array<ButtonRow, VORN_SG_EDITOR_BUTTON::kButtonCount> kButtonRows{ {
    { "Points", 3, ButtonKind::radio, 5006, 0, 0, 0 },
    { nullptr, 1, ButtonKind::radio, 5007, 0, 0, 0 },
    { nullptr, 2, ButtonKind::radio, 5008, 0, 0, 0 },
    { "+", -1, ButtonKind::radio, 5009, 0, 0, 0 },
    { nullptr, -1, ButtonKind::toggle, 5061, 0, 5062, 0 },
    { "Select Mode", 11, ButtonKind::radio, 5010, 0, 0, 0 },
    { "Snap", 7, ButtonKind::toggle, 5012, 0, 5013, 0 },
    { nullptr, 5, ButtonKind::momentary, 5014, 5015, 0, 0 },
    { nullptr, 4, ButtonKind::toggle, 5018, 0, 5019, 0 },
    { nullptr, 6, ButtonKind::momentary, 5016, 5017, 0, 0 },
    { nullptr, -1, ButtonKind::three_state, VORN_SG_EDITOR_BUTTON::kMorphFromOut, 0, 0, 0 },
    { nullptr, -1, ButtonKind::momentary, 5045, 0, 0, kEnteredOperation },
    { nullptr, -1, ButtonKind::momentary, 5046, 0, 0, kEnteredOperation },
    { nullptr, -1, ButtonKind::momentary, 5047, 0, 0, kEnteredOperation },
    { nullptr, -1, ButtonKind::momentary, 5048, 0, 0, kEnteredOperation },
    { nullptr, 19, ButtonKind::momentary, 5031, 0, 0, kEnteredOperation },
    { nullptr, 18, ButtonKind::momentary, 5034, 0, 0, kEnteredOperation },
    { nullptr, 12, ButtonKind::momentary, 5032, 5033, 0, kEnteredOperation },
    { nullptr, 13, ButtonKind::momentary, 5035, 0, 0, kEnteredOperation },
    { nullptr, -1, ButtonKind::momentary, 5040, 0, 0, kEnteredOperation },
    { nullptr, -1, ButtonKind::momentary, 5055, 0, 0, kEnteredOperation },
    { nullptr, 8, ButtonKind::momentary, 5049, 0, 0, kEnteredOperation },
    { nullptr, 9, ButtonKind::momentary, 5050, 0, 0, kEnteredOperation },
    { nullptr, 10, ButtonKind::momentary, 5037, 0, 0, kEnteredOperation },
    { nullptr, 11, ButtonKind::momentary, 5036, 0, 0, kEnteredOperation },
    { nullptr, 14, ButtonKind::momentary, 5038, 0, 0, kEnteredClipboard },
    { nullptr, 15, ButtonKind::momentary, 5039, 0, 0, kEnteredClipboard },
    { "Load", 16, ButtonKind::momentary, 5041, 0, 0, 0 },
    { "Save", 17, ButtonKind::momentary, 5054, 0, 0, 0 },
    { "Capture", 0, ButtonKind::momentary, 5051, 0, 0, 0 },
} };

// Nearest integer, halves to even.
// The operations on the whole shape sit on round discs.
bool on_disc(int id) { return id >= VORN_SG_EDITOR_BUTTON::BUTTON_RANDOM_REORDER && id <= VORN_SG_EDITOR_BUTTON::BUTTON_PASTE; }

// The caption sits right of the icon for ids 0 to 3 and 5 to 9, 15 to 18, and 21 and up; 4, 10 to
// 14, 19 and 20 are left out, and the caller adds morph mode separately.
bool has_side_caption(int id) { return id != VORN_SG_EDITOR_BUTTON::BUTTON_TOGGLE_4 && (id <= 9 || (id >= 15 && id <= 18) || id >= 21); }

// From out, it posts kMorphFromOut and lights (1); from lit, it posts kMorphFromLit and turns
// Linear (2); from any other state, it posts kMorphFromLinear and goes out.
VORN_SG_EDITOR_BUTTON::Press morph_step(int32_t state)
{
    if (state == 0)
        return { VORN_SG_EDITOR_BUTTON::kMorphFromOut, 1 };
    if (state == 1)
        return { VORN_SG_EDITOR_BUTTON::kMorphFromLit, 2 };
    return { VORN_SG_EDITOR_BUTTON::kMorphFromLinear, 0 };
}
}

// std::array::at throws std::out_of_range for an id outside 0 to 29.
const VORN_SG_EDITOR_BUTTON::Row& VORN_SG_EDITOR_BUTTON::row(int id) { return kButtonRows.at((size_t) id); }

VORN_SG_EDITOR_BUTTON::Press VORN_SG_EDITOR_BUTTON::press_result(int id, int32_t state, bool right_button)
{
    const ButtonRow& s = row(id);
    switch (s.kind)
    {
        case ButtonKind::toggle:
            // For example, Snap while out posts 5012 and lights; pressed again, it posts 5013 and
            // goes out.
            return state != 0 ? Press{ s.off_message, 0 } : Press{ s.message, 1 };
        case ButtonKind::three_state:
            return morph_step(state);
        case ButtonKind::radio:
        case ButtonKind::momentary:
            break;
    }
    // Radio and momentary presses always leave state 1. GRID_X posts 5014 on a left press and 5015
    // on a right one; a row without a right message posts its main one for either button.
    return { right_button && s.right_message != 0 ? s.right_message : s.message, 1 };
}

// The icon cell is read from the row once, and row throws for a bad id, so no button gets built
// with one.
VORN_SG_EDITOR_BUTTON::VORN_SG_EDITOR_BUTTON(int id, juce::Colour colour)
    : Button_ID(id), Button_Colour(colour), Icon_Cell(row(id).icon_cell)
{
    // This is only a built size; the parent's bounds replace it, and paint scales from whatever
    // size is current.
    setSize(600, 400);
}

VORN_SG_EDITOR_BUTTON::~VORN_SG_EDITOR_BUTTON() = default;

void VORN_SG_EDITOR_BUTTON::post_to_parent(int message)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_SG_EDITOR_BUTTON::mouseEnter(const juce::MouseEvent&)
{
    // Operation and clipboard buttons post their entry message first, so the parent gets it ahead
    // of kPointerMoved.
    if (const int entered = row(Button_ID).enter_message; entered != 0)
        post_to_parent(entered);
    post_to_parent(kPointerMoved);
    // Setting the flag after the posts still works, because posted messages run from the queue
    // after this handler returns.
    Mouse_Over = true;
    repaint();
}

void VORN_SG_EDITOR_BUTTON::mouseExit(const juce::MouseEvent&)
{
    post_to_parent(kLeft);
    post_to_parent(kPointerMoved);
    Mouse_Over = false;
    repaint();
}

void VORN_SG_EDITOR_BUTTON::mouseDown(const juce::MouseEvent& event)
{
    // The message goes first: the panel's handler runs later from the queue
    // and may set the state again (a radio press ends with the panel lighting
    // the pressed tool and putting out the others).
    const Press press = press_result(Button_ID, Button_State, event.mods.isRightButtonDown());
    post_to_parent(press.message);
    Button_State = press.state;
    repaint();
}

void VORN_SG_EDITOR_BUTTON::mouseUp(const juce::MouseEvent&)
{
    // Released wherever the pointer is: a momentary button goes out even
    // after the pointer has left it.
    if (row(Button_ID).kind != ButtonKind::momentary)
        return;
    // Radio, toggle and morph states stay as mouseDown left them.
    Button_State = 0;
    repaint();
}

juce::String VORN_SG_EDITOR_BUTTON::caption() const
{
    // The grid buttons show their count, 16 until the parent writes another value.
    if (Button_ID == BUTTON_GRID_X || Button_ID == BUTTON_GRID_Y)
        return juce::String(Button_Value);
    // State 2 reads Linear, and states 0 and 1 read Morph.
    if (Button_ID == BUTTON_MORPH_MODE)
        return juce::translate(Button_State == 2 ? "Linear" : "Morph");
    const char* text = row(Button_ID).caption;
    return text != nullptr ? juce::translate(text) : juce::String();
}

juce::Colour VORN_SG_EDITOR_BUTTON::lit_colour() const
{
    // For example, c = 0 gives 153, c = 100 gives 193 and c = 255 stays 255.
    if (Button_ID != BUTTON_SELECT_MODE)
        return kLitFace;
    // 255 - 0.4 (255 - c) in whole numbers, so that exact values do not
    // truncate one below.
    auto lighten = [](juce::uint8 c) { return (juce::uint8) ((765 + 2 * c) / 5); };
    return juce::Colour(lighten(Button_Colour.getRed()), lighten(Button_Colour.getGreen()),
                        lighten(Button_Colour.getBlue()), Button_Colour.getAlpha());
}

VORN_SG_EDITOR_BUTTON::Frame VORN_SG_EDITOR_BUTTON::frame() const
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const float m = 0.05f * h;
    // Ids from morph mode to paste get nearly round corners. For h = 40 and w = 120, m = 2, iw =
    // 116, ih = 36, and r is 19.2 instead of 2.8.
    const bool round = Button_ID >= BUTTON_MORPH_MODE && Button_ID <= BUTTON_PASTE;
    // The max keeps the inner sizes from going negative for tiny bounds.
    return { m, std::max(w - 2 * m, 0.0f), std::max(h - 2 * m, 0.0f), (round ? 0.48f : 0.07f) * h };
}

void VORN_SG_EDITOR_BUTTON::paint(juce::Graphics& g)
{
    // A negative state draws nothing at all.
    if (getWidth() < 1 || getHeight() < 1 || Button_State < 0)
        return;
    // State 2 (Linear) draws lit as well.
    const bool lit = Button_State > 0;
    const Frame f = frame();
    paint_face(g, f, lit);
    const juce::Colour text_colour = lit ? juce::Colours::black : juce::Colours::white;
    paint_caption(g, f, text_colour);
    paint_icon(g, f, lit);
    // The select mode draws an outlined square where the icon goes, in the text colour.
    if (Button_ID == BUTTON_SELECT_MODE)
    {
        g.setColour(text_colour);
        g.drawRoundedRectangle(f.m + 0.24f * f.ih, f.m + 0.16f * f.ih, 0.68f * f.ih, 0.68f * f.ih, f.r, kLineWidth);
    }
    // Symbols come last, so they lie over the face and the icon.
    paint_symbol(g, lit);
}

void VORN_SG_EDITOR_BUTTON::paint_face(juce::Graphics& g, const Frame& f, bool lit) const
{
    const juce::Colour fill = lit ? lit_colour() : kOutFace;
    // A lit face's outline matches its fill; an out face gets a white outline that is brighter
    // under the pointer.
    const juce::Colour outline = lit ? fill : juce::Colours::white.withAlpha((juce::uint8) (Mouse_Over ? 0xAB : 0x80));
    // Disc buttons get an outer ring on the face edge and an inner ring at 0.85 of its radius.
    if (on_disc(Button_ID))
    {
        const juce::Point<float> centre(f.m + f.iw / 2, f.m + f.ih / 2);
        auto circle = [&](float radius) {
            return juce::Rectangle<float>(2 * radius, 2 * radius).withCentre(centre);
        };
        g.setColour(fill);
        g.fillEllipse(circle(f.ih / 2));
        g.setColour(outline);
        g.drawEllipse(circle(f.ih / 2), kLineWidth);
        g.drawEllipse(circle(0.85f * f.ih / 2), kLineWidth);
        return;
    }
    g.setColour(fill);
    g.fillRoundedRectangle(f.m, f.m, f.iw, f.ih, f.r);
    g.setColour(outline);
    g.drawRoundedRectangle(f.m, f.m, f.iw, f.ih, f.r, kLineWidth);
}

void VORN_SG_EDITOR_BUTTON::paint_caption(juce::Graphics& g, const Frame& f, juce::Colour colour) const
{
    const juce::String text = caption();
    if (text.isEmpty())
        return;
    juce::Rectangle<float> area(f.m, f.m, f.iw, f.ih);
    auto justification = juce::Justification::centred;
    // Side captions start 0.73 ih in, past the icon, and are right aligned, while morph mode keeps
    // them centred; for h = 40 and w = 120 the area starts at x 28.28 and is 80 wide.
    if (has_side_caption(Button_ID) || Button_ID == BUTTON_MORPH_MODE)
    {
        area = { f.m + 0.73f * f.ih, f.m, std::max(f.iw - f.ih, 0.0f), f.ih };
        if (Button_ID != BUTTON_MORPH_MODE)
            justification = juce::Justification::centredRight;
    }
    g.setColour(colour);
    // The text height is 0.34 of the full height, which is 13.6 at h = 40.
    g.setFont(juce::Font("Tahoma", 0.34f * (float) getHeight(), juce::Font::plain));
    g.drawText(text, juce::Rectangle<int>(round_int(area.getX()), round_int(area.getY()), round_int(area.getWidth()), round_int(area.getHeight())),
               justification, true);
}

juce::Image VORN_SG_EDITOR_BUTTON::icon_strip()
{
    // ImageCache holds the decoded image between calls, so a paint does not decode it again each
    // time.
    return juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_SG_EDITOR_BUTTON_alltools_png,
                                           OndrixImages::resource_VORN_SG_EDITOR_BUTTON_alltools_pngSize);
}

void VORN_SG_EDITOR_BUTTON::paint_icon(juce::Graphics& g, const Frame& f, bool lit) const
{
    // A cell of -1 means the button has no icon.
    if (Icon_Cell < 0)
        return;
    // ButtonRow 0 of the strip holds the black pictograms for a lit face, row 1 the white ones.
    const juce::Image strip = icon_strip();
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    // The source is column Icon_Cell, row 0 when lit and row 1 when out; Snap (cell 7) reads from
    // x 448. The image is drawn into a 0.68 ih square at the select square's place.
    g.drawImage(strip, round_int(f.m + 0.24f * f.ih), round_int(f.m + 0.16f * f.ih), round_int(0.68f * f.ih), round_int(0.68f * f.ih),
                kIconCellSize * Icon_Cell, lit ? 0 : kIconCellSize, kIconCellSize, kIconCellSize);
}

void VORN_SG_EDITOR_BUTTON::paint_symbol(juce::Graphics& g, bool lit) const
{
    const float h = (float) getHeight();
    // paint_chopped_curve draws in whatever colour is set here, a translucent black or white
    // depending on the state.
    const juce::Colour chop = (lit ? juce::Colours::black : juce::Colours::white).withAlpha((juce::uint8) 0x94);
    switch (Button_ID)
    {
        case BUTTON_TOGGLE_4:
            paint_centred_columns(g, lit);
            break;
        case BUTTON_MORPH_MODE:
            paint_morph_circles(g, lit);
            break;
        case BUTTON_RANDOM_REORDER:
        case BUTTON_RANDOM_CURVE:
        case BUTTON_RANDOM_SEQUENCE:
        case BUTTON_RANDOMIZE:
            paint_die(g, lit);
            break;
        case BUTTON_CHOP_GRID_X:
            g.setColour(chop);
            // Chop by grid draws one curve at mid height; chop all shapes draws two flatter curves
            // at a third and two thirds.
            paint_chopped_curve(g, 0.5f * h, 0.31f * h);
            break;
        case BUTTON_CHOP_ALL_SHAPES:
            g.setColour(chop);
            paint_chopped_curve(g, 0.33f * h, 0.17f * h);
            paint_chopped_curve(g, 0.67f * h, 0.17f * h);
            break;
        default:
            break;
    }
}

void VORN_SG_EDITOR_BUTTON::paint_morph_circles(juce::Graphics& g, bool lit) const
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    // Two circles sit at 0.2 w, at 0.33 h and 0.69 h, filled when lit and outlined when out.
    const float d = 0.24f * h;
    for (const float cy : { 0.33f * h, 0.69f * h })
    {
        const auto circle = juce::Rectangle<float>(d, d).withCentre({ 0.2f * w, cy });
        if (lit)
        {
            g.setColour(juce::Colours::black.withAlpha((juce::uint8) 0x80));
            g.fillEllipse(circle);
        }
        else
        {
            g.setColour(juce::Colours::white.withAlpha((juce::uint8) 0x4C));
            g.drawEllipse(circle, 0.0504f * h);
        }
    }
}

void VORN_SG_EDITOR_BUTTON::paint_die(juce::Graphics& g, bool lit) const
{
    const float h = (float) getHeight();
    const float q = 0.25f * h;
    const float cx = 0.5f * (float) getWidth();
    const float cy = 0.5f * h;
    g.setColour(lit ? juce::Colours::black.withAlpha((juce::uint8) 0xC7) : juce::Colours::white.withAlpha((juce::uint8) 0xE0));
    // The die is a 0.5 h square centred in the button, with corners rounded by 0.38 q.
    g.fillRoundedRectangle(juce::Rectangle<float>(2 * q, 2 * q).withCentre({ cx, cy }), 0.38f * q);

    const float dx = 0.4f * q;
    const float dy = 0.47f * q;
    std::vector<juce::Point<float>> pips;
    // The pips depend on the id: reorder 1, curve 2, sequence 4, and anything else (the randomize
    // button) 6.
    switch (Button_ID)
    {
        case BUTTON_RANDOM_REORDER:
            pips = { { cx, cy } };
            break;
        case BUTTON_RANDOM_CURVE:
            pips = { { cx - dx, cy - dy }, { cx + dx, cy + dy } };
            break;
        case BUTTON_RANDOM_SEQUENCE:
            pips = { { cx - dx, cy - dy }, { cx + dx, cy - dy }, { cx - dx, cy + dy }, { cx + dx, cy + dy } };
            break;
        default:
            pips = { { cx - dx, cy - dy }, { cx + dx, cy - dy }, { cx - dx, cy + dy },
                     { cx + dx, cy + dy }, { cx - dx, cy },      { cx + dx, cy } };
            break;
    }
    const float radius = 0.043f * h;
    // The pips take the face colour.
    g.setColour(lit ? kLitFace : kOutFace);
    for (const auto& pip : pips)
        g.fillEllipse(juce::Rectangle<float>(2 * radius, 2 * radius).withCentre(pip));
}

void VORN_SG_EDITOR_BUTTON::paint_chopped_curve(juce::Graphics& g, float cy, float vertical_unit) const
{
    const float h = (float) getHeight();
    // There are five points with a horizontal unit of 0.31 h, so the x offsets run from -0.217 h
    // to +0.217 h around the centre.
    const float s = 0.31f * h;
    const float cx = 0.5f * (float) getWidth();
    // Points as (horizontal, vertical) multiples of the units.
    constexpr float kPoints[5][2] = { { -0.7f, -0.5f }, { -0.35f, 0.1f }, { 0.0f, -0.3f }, { 0.35f, 0.2f }, { 0.7f, 0.3f } };
    const float dot = 0.043f * h;
    juce::Point<float> previous;
    // Each point gets a dot, a line back to the previous point, and a vertical tick 0.8 units
    // above and below cy.
    for (size_t i = 0; i < 5; ++i)
    {
        const juce::Point<float> p(cx + kPoints[i][0] * s, cy + kPoints[i][1] * vertical_unit);
        g.fillEllipse(juce::Rectangle<float>(2 * dot, 2 * dot).withCentre(p));
        if (i > 0)
            g.drawLine({ previous, p }, kLineWidth);
        g.drawLine(p.x, cy - 0.8f * vertical_unit, p.x, cy + 0.8f * vertical_unit, kLineWidth);
        previous = p;
    }
}

void VORN_SG_EDITOR_BUTTON::paint_centred_columns(juce::Graphics& g, bool lit) const
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const float t = 0.24f * h;
    const float width = 0.16f * t;
    const float x = 0.55f * w;
    const float y = 0.55f * h;
    g.setColour((lit ? juce::Colours::black : juce::Colours::white).withAlpha((juce::uint8) 0x80));
    // Inside a square of side 2t centred at (0.55 w, 0.55 h), a peak runs from the bottom corners
    // to the top middle.
    g.drawRoundedRectangle(juce::Rectangle<float>(x - t, y - t, 2 * t, 2 * t), 0.0f, width);
    g.drawLine(x - t, y + t, x, y - t, width);
    g.drawLine(x, y - t, x + t, y + t, width);
    // The dashed centre line reaches further past the square when lit, 0.71 t against 0.61 t.
    const float e = (lit ? 0.71f : 0.61f) * t;
    const float dashes[] = { 0.04f * h, 0.044f * h };
    g.drawDashedLine({ x, y - t - e, x, y + t + e }, dashes, 2, width);
}

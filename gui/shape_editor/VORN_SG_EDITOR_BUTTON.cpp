#include "gui/shape_editor/VORN_SG_EDITOR_BUTTON.h"

#include <array>

namespace
{
using Kind = VORN_SG_EDITOR_BUTTON::Kind;
using Spec = VORN_SG_EDITOR_BUTTON::Spec;

constexpr int kEnteredOperation = 5023;
constexpr int kEnteredClipboard = 5024;

// One row per id, in id order.
constexpr std::array<Spec, VORN_SG_EDITOR_BUTTON::kButtonCount> kSpecs{ {
    { "Points", 3, Kind::radio, 5006, 0, 0, 0 },
    { nullptr, 1, Kind::radio, 5007, 0, 0, 0 },
    { nullptr, 2, Kind::radio, 5008, 0, 0, 0 },
    { "+", -1, Kind::radio, 5009, 0, 0, 0 },
    { nullptr, -1, Kind::toggle, 5061, 0, 5062, 0 },
    { "Select Mode", 11, Kind::radio, 5010, 0, 0, 0 },
    { "Snap", 7, Kind::toggle, 5012, 0, 5013, 0 },
    { nullptr, 5, Kind::momentary, 5014, 5015, 0, 0 },
    { nullptr, 4, Kind::toggle, 5018, 0, 5019, 0 },
    { nullptr, 6, Kind::momentary, 5016, 5017, 0, 0 },
    { nullptr, -1, Kind::three_state, VORN_SG_EDITOR_BUTTON::kMorphFromOut, 0, 0, 0 },
    { nullptr, -1, Kind::momentary, 5045, 0, 0, kEnteredOperation },
    { nullptr, -1, Kind::momentary, 5046, 0, 0, kEnteredOperation },
    { nullptr, -1, Kind::momentary, 5047, 0, 0, kEnteredOperation },
    { nullptr, -1, Kind::momentary, 5048, 0, 0, kEnteredOperation },
    { nullptr, 19, Kind::momentary, 5031, 0, 0, kEnteredOperation },
    { nullptr, 18, Kind::momentary, 5034, 0, 0, kEnteredOperation },
    { nullptr, 12, Kind::momentary, 5032, 5033, 0, kEnteredOperation },
    { nullptr, 13, Kind::momentary, 5035, 0, 0, kEnteredOperation },
    { nullptr, -1, Kind::momentary, 5040, 0, 0, kEnteredOperation },
    { nullptr, -1, Kind::momentary, 5055, 0, 0, kEnteredOperation },
    { nullptr, 8, Kind::momentary, 5049, 0, 0, kEnteredOperation },
    { nullptr, 9, Kind::momentary, 5050, 0, 0, kEnteredOperation },
    { nullptr, 10, Kind::momentary, 5037, 0, 0, kEnteredOperation },
    { nullptr, 11, Kind::momentary, 5036, 0, 0, kEnteredOperation },
    { nullptr, 14, Kind::momentary, 5038, 0, 0, kEnteredClipboard },
    { nullptr, 15, Kind::momentary, 5039, 0, 0, kEnteredClipboard },
    { "Load", 16, Kind::momentary, 5041, 0, 0, 0 },
    { "Save", 17, Kind::momentary, 5054, 0, 0, 0 },
    { "Capture", 0, Kind::momentary, 5051, 0, 0, 0 },
} };

VORN_SG_EDITOR_BUTTON::Press morph_step(int32_t state)
{
    if (state == 0)
        return { VORN_SG_EDITOR_BUTTON::kMorphFromOut, 1 };
    if (state == 1)
        return { VORN_SG_EDITOR_BUTTON::kMorphFromLit, 2 };
    return { VORN_SG_EDITOR_BUTTON::kMorphFromLinear, 0 };
}
}

const VORN_SG_EDITOR_BUTTON::Spec& VORN_SG_EDITOR_BUTTON::spec(int id) { return kSpecs.at((size_t) id); }

VORN_SG_EDITOR_BUTTON::Press VORN_SG_EDITOR_BUTTON::press_result(int id, int32_t state, bool right_button)
{
    const Spec& s = spec(id);
    switch (s.kind)
    {
        case Kind::toggle:
            return state != 0 ? Press{ s.off_message, 0 } : Press{ s.message, 1 };
        case Kind::three_state:
            return morph_step(state);
        case Kind::radio:
        case Kind::momentary:
            break;
    }
    return { right_button && s.right_message != 0 ? s.right_message : s.message, 1 };
}

VORN_SG_EDITOR_BUTTON::VORN_SG_EDITOR_BUTTON(int id, juce::Colour colour)
    : Button_ID(id), Button_Colour(colour), Icon_Cell(spec(id).icon_cell)
{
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
    if (const int entered = spec(Button_ID).enter_message; entered != 0)
        post_to_parent(entered);
    post_to_parent(kPointerMoved);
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
    if (spec(Button_ID).kind != Kind::momentary)
        return;
    Button_State = 0;
    repaint();
}

juce::String VORN_SG_EDITOR_BUTTON::caption() const
{
    if (Button_ID == BUTTON_GRID_X || Button_ID == BUTTON_GRID_Y)
        return juce::String(Button_Value);
    if (Button_ID == BUTTON_MORPH_MODE)
        return juce::translate(Button_State == 2 ? "Linear" : "Morph");
    const char* text = spec(Button_ID).caption;
    return text != nullptr ? juce::translate(text) : juce::String();
}

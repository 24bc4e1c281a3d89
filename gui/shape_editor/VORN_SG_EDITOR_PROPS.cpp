/*
 * Drives the shape editor's side panel: it builds every control once, binds them to a generator's
 * parameter block, and turns key and mouse state into messages. update_SG_Current copies the block
 * into button states, knob values and the preview strip, and announces the pencil tool to the
 * parent again. update_visible_elements, which resized also calls, then hides most controls,
 * leaving the help strip, the close cross and part of the tool buttons. Tool and editor changes go
 * to the parent as component messages, and engine requests go out as ___POST records. A timer
 * polls the modifiers, Escape and the morph position on each tick.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"

#include "gui/gl/DrawMath.h"
#include "gui/platform/InputState.h"
#include "gui/shape_editor/SidePanelLayout.h"
#include "gui/shape_editor/SidePanelMessages.h"
#include "gui/widgets/Latin1.h"
#include "shapes/SG.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace msg = side_panel_messages;
using Button = VORN_SG_EDITOR_BUTTON;

// Drawn on the header's second row, in full light blue while the pointer is over it.
constexpr const char* kSwitchText = "<  SWITCH EDITOR  >";
// Mode labels in SG_MODE order. update_SG_Current clamps the mode into 0..kLastMode, so a mode of
// 7 shows as MPR.
constexpr const char* kModes[] = { "FLW", "LFO", "SEQ", "ENV", "MPR" };
constexpr int kLastMode = 4;

// The tool buttons update_visible_elements shows.
constexpr bool shown_button(int id)
{
    // Shows every id below BUTTON_LOAD_MORPH_SHAPE except the four named here.
    return id != Button::BUTTON_PLUS_PENCIL && id != Button::BUTTON_TOGGLE_4 && id != Button::BUTTON_MORPH_MODE
           && id != Button::BUTTON_CHOP_ALL_SHAPES && id < Button::BUTTON_LOAD_MORPH_SHAPE;
}

// The drawing tools that light one at a time.
constexpr int kTools[] = { Button::BUTTON_POINT_EDITOR, Button::BUTTON_LINE_PENCIL, Button::BUTTON_STEP_PENCIL,
                           Button::BUTTON_SELECT_MODE };

// NaN equals nothing, not even itself, so after a reset the next position compared against it
// counts as new and one request goes out.
const float kNoRequest = std::numeric_limits<float>::quiet_NaN();

// Every child starts visible with empty bounds until resized places it.
void adopt(juce::Component& parent, juce::Component& child)
{
    parent.addAndMakeVisible(child);
    child.setBounds({});
}

juce::Font header_font(float height)
{
    return juce::Font("Arial", height, juce::Font::bold | juce::Font::italic);
}
}

// Children are built before update_SG_Current so the binding can reach them. setSize then lays
// them out, and the timer starts last.
VORN_SG_EDITOR_PROPS::VORN_SG_EDITOR_PROPS(SG* sg, const std::array<int, 4>& sg_id, fast_Bezier* bezier)
    : SG_ID(sg_id), SG_Current(sg), Bezier(bezier), Hold_Requested_At(kNoRequest)
{
    Caption_Label = std::make_unique<VORN_SG_EDITOR_PROPS_LABEL>();
    adopt(*this, *Caption_Label);
    Close_Cross = std::make_unique<VORN_SG_EDITOR_CLOSE>();
    Close_Cross->setOpaque(false);
    adopt(*this, *Close_Cross);
    Mode_Selector = std::make_unique<VORN_SG_SELECTOR>(kModeSelectorId, VORN_SG_SELECTOR::List);
    for (const char* mode : kModes)
        Mode_Selector->add_selection(mode, {});
    adopt(*this, *Mode_Selector);
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        // One button per id, all green; update_visible_elements may recolour the select button.
        Tool_Buttons[(size_t) id] = std::make_unique<Button>(id, juce::Colours::green);
        adopt(*this, *Tool_Buttons[(size_t) id]);
    }
    Morph_Strip = std::make_unique<PreviewRow>(bezier);
    adopt(*this, Morph_Strip->array);
    Add_Button = std::make_unique<VORN_FX_LOAD>(0, 0);
    Add_Button->armed = true;
    adopt(*this, *Add_Button);
    Help_Strip = std::make_unique<VORN_HELP>();
    Help_Strip->compact = true;
    adopt(*this, *Help_Strip);
    for (int i = 0; i < VORN_KNOB_SHOW::kInputs; ++i)
    {
        Input_Tabs[(size_t) i] = std::make_unique<VORN_KNOB_SHOW>(i);
        adopt(*this, *Input_Tabs[(size_t) i]);
    }
    // The mixer balances two sources: its knob is centred and returns to the middle.
    SG_KNOB_Data& mixer = *Input_Tabs[SG_INPUT_MIXER]->Knob_Data;
    mixer.style = 1;
    mixer.default_value = 0.5f;
    for (const int highlighted : { SG_INPUT_OTHER, SG_INPUT_PROC, SG_INPUT_MIXER })
        Input_Tabs[(size_t) highlighted]->Tab_Knob->highlighted = true;
    Knob_A = std::make_unique<VORN_SG_KNOB>();
    Knob_A->data = &Knob_A_Data;
    adopt(*this, *Knob_A);
    Knob_B = std::make_unique<VORN_SG_KNOB>();
    Knob_B->data = &Knob_B_Data;
    adopt(*this, *Knob_B);
    setWantsKeyboardFocus(true);
    update_SG_Current(sg);
    setSize(600, 600);
    startTimer(kTickMs);
}

VORN_SG_EDITOR_PROPS::~VORN_SG_EDITOR_PROPS() { stopTimer(); }

// Clamped to SG::kMaxShapes, and 0 with no generator bound.
int VORN_SG_EDITOR_PROPS::shape_count() const
{
    return SG_Current != nullptr ? (int) std::min(SG_Current->shapes.size(), SG::kMaxShapes) : 0;
}

float VORN_SG_EDITOR_PROPS::morph_position() const
{
    // Read from the block's GUI copy of the morph input; 0 with no generator.
    return SG_Current != nullptr ? SG_Current->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] : 0.0f;
}

int VORN_SG_EDITOR_PROPS::nearest_shape() const { return SG::nearest_shape(morph_position(), shape_count()); }

void VORN_SG_EDITOR_PROPS::post_record(int command, float value, int int_a, int int_b, void* data)
{
    // Carries the bound identity, one float and two integers; the other two floats and the third
    // integer are zero.
    ___POST(command, false, SG_ID[0], SG_ID[1], SG_ID[2], SG_ID[3], value, 0.0f, 0.0f, int_a, int_b, 0, data, nullptr);
}

void VORN_SG_EDITOR_PROPS::post_to_parent(int message)
{
    // With no parent, the message is dropped.
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_SG_EDITOR_PROPS::set_button_state(int id, int32_t state)
{
    Button& b = button(id);
    // An unchanged state skips the repaint, so calling this on every tick costs little.
    if (b.Button_State == state)
        return;
    b.Button_State = state;
    b.repaint();
}

void VORN_SG_EDITOR_PROPS::set_button_value(int id, int32_t value)
{
    Button& b = button(id);
    // Values repaint even when they are unchanged.
    b.Button_Value = value;
    b.repaint();
}

void VORN_SG_EDITOR_PROPS::show_help(const juce::String& title, const juce::String& second, int index)
{
    // The title and the second line are joined by a newline into one help text.
    Help_Strip->set_help(title + "\n" + second, index);
    Help_Strip->repaint();
}

void VORN_SG_EDITOR_PROPS::light_tool(int id, int message)
{
    // Lights the given tool and darkens the other three. An id outside kTools darkens all four.
    for (const int tool : kTools)
        set_button_state(tool, tool == id ? 1 : 0);
    post_to_parent(message);
}

void VORN_SG_EDITOR_PROPS::bind_previews(SG* sg)
{
    // A new strip for the new generator; each slot's close cross keeps its
    // visibility across the rebinding.
    std::array<std::optional<bool>, PreviewRowReceiver::kSlots> close_shown;
    // Slots that had no preview before keep no value, and their crosses keep whatever the new
    // preview sets.
    for (int slot = 0; slot < PreviewRowReceiver::kSlots; ++slot)
        if (auto* shown = preview(slot))
            close_shown[(size_t) slot] = shown->close.isVisible();
    // The old array is removed from this parent before the row that owns it is replaced.
    removeChildComponent(&Morph_Strip->array);
    Morph_Strip = std::make_unique<PreviewRow>(Bezier);
    adopt(*this, Morph_Strip->array);
    Morph_Strip->shape_generator = sg;
    // Rate visibility carries over to the new row.
    Morph_Strip->rate_visible = Show_Rate;
    const int count = shape_count();
    // Previews are added for shape_count slots, at most SG::kMaxShapes.
    for (int slot = 0; slot < count; ++slot)
    {
        Morph_Strip->add_preview(slot, SG_ID[0], SG_ID[1], SG_ID[2], SG_ID[3]);
        VORN_SHAPE_PREVIEW_CONTAINER* shown = preview(slot);
        shown->update_SG_Current(sg, true);
        if (close_shown[(size_t) slot].has_value())
            shown->close.setVisible(*close_shown[(size_t) slot]);
        shown->resized();
    }
}

void VORN_SG_EDITOR_PROPS::update_SG_Current(SG* sg)
{
    // A null generator is ignored and the previous binding stays.
    if (sg == nullptr)
        return;
    const SG_PARAM_BLOCK& block = *sg->block;
    Show_Value = false;
    for (size_t i = 0; i < Input_Tabs.size(); ++i)
    {
        // An input counts as connected when its SGC_P entry is not -1; a tab repaints only when
        // that changes.
        const bool connected = block.SGC_P[i] != -1;
        if (connected == Input_Connected[i])
            continue;
        Input_Connected[i] = connected;
        Input_Tabs[i]->repaint();
        Input_Tabs[i]->resized();
    }
    SG_Current = sg;
    SG_ID = { block.ID_RK, block.ID_LV, block.ID_FX, block.ID_SG };
    // A new binding gets its own hold request on the next tick.
    Hold_Requested_At = kNoRequest;
    bind_previews(sg);
    Mode_Selector->current = juce::jlimit(0, kLastMode, (int) block.SG_MODE);
    Mode_Selector->repaint();

    // The remembered modifiers are cleared, so a key held through the rebind is picked up again on
    // the next tick: with Shift down, snap lights and kSnapOn is posted again.
    Clicked_Tool = 0;
    Shift_Down = Alt_Down = Command_Down = false;
    // Every button id up to BUTTON_GRID_Y is reset before the block's states are applied.
    for (int id = 0; id <= Button::BUTTON_GRID_Y; ++id)
        set_button_state(id, 0);

    const float position = morph_position();
    VORN_KNOB_SHOW& morph_tab = *Input_Tabs[SG_INPUT_MORPH];
    // The negated equality also treats a NaN position as a change.
    if (! (position == morph_tab.Knob_Data->value))
    {
        morph_tab.Knob_Data->value = position;
        morph_tab.Last_Value = position;
        morph_tab.repaint();
        morph_tab.Tab_Knob->repaint();
    }

    // Pencil modes 0, 1, 3 and 4 light their tool and tell the parent; any other mode leaves all
    // four tools dark and sends nothing.
    switch (block.SG_PENCIL_MODE)
    {
        case 0: set_button_state(Button::BUTTON_POINT_EDITOR, 1); post_to_parent(msg::kPointEditor); break;
        case 1: set_button_state(Button::BUTTON_LINE_PENCIL, 1); post_to_parent(msg::kLinePencil); break;
        case 3: set_button_state(Button::BUTTON_STEP_PENCIL, 1); post_to_parent(msg::kStepPencil); break;
        case 4: set_button_state(Button::BUTTON_SELECT_MODE, 1); post_to_parent(msg::kSelectMode); break;
        default: break;
    }

    set_button_state(Button::BUTTON_SNAP, block.SG_GRID_SNAP == 1 ? 1 : 0);
    const int morph_mode = block.SG_SHAPE_MORPH_MODE;
    // Only morph modes 1 and 2 show as states; any other value shows as 0.
    set_button_state(Button::BUTTON_MORPH_MODE, morph_mode == 1 || morph_mode == 2 ? morph_mode : 0);
    set_button_value(Button::BUTTON_GRID_X, block.SG_GRID_X);
    set_button_value(Button::BUTTON_GRID_Y, block.SG_GRID_Y);
    set_button_state(Button::BUTTON_GRID_LINK, block.SG_GRID_XY_LINK == 1 ? 1 : 0);

    // Visibility is applied again before the layout and the repaint.
    update_visible_elements();
    resized();
    repaint();
}

void VORN_SG_EDITOR_PROPS::reset_SG_SHAPE_SELECT()
{
    VORN_KNOB_SHOW& morph_tab = *Input_Tabs[SG_INPUT_MORPH];
    const float position = morph_position();
    // The morph knob follows the engine only while the user is not pressing it.
    if (! morph_tab.Tab_Knob->pressed && ! (position == morph_tab.Knob_Data->value))
    {
        morph_tab.Knob_Data->value = position;
        morph_tab.Last_Value = position;
        morph_tab.repaint();
        morph_tab.Tab_Knob->repaint();
    }
    // Every strip item repaints, then the array lays itself out again.
    for (const auto& item : Morph_Strip->array.items)
        if (item.component != nullptr)
            item.component->repaint();
    Morph_Strip->array.repaint();
    Morph_Strip->array.resized();
}

void VORN_SG_EDITOR_PROPS::update_property_knobs(const float (&values)[SG_INPUT_COUNT],
                                                 const float (&secondary)[SG_INPUT_COUNT])
{
    for (size_t i = 0; i < Input_Tabs.size(); ++i)
    {
        VORN_KNOB_SHOW& tab = *Input_Tabs[i];
        SG_KNOB_Data& data = *tab.Knob_Data;
        // Engine values do not override a knob that is being pressed. shown_value is updated
        // either way, and each change repaints the knob.
        if (! tab.Tab_Knob->pressed && ! (data.value == values[i]))
        {
            data.value = values[i];
            tab.Tab_Knob->repaint();
        }
        if (! (data.shown_value == secondary[i]))
        {
            data.shown_value = secondary[i];
            tab.Tab_Knob->repaint();
        }
    }
}

void VORN_SG_EDITOR_PROPS::update_visible_elements()
{
    for (int id = 0; id < Button::kButtonCount; ++id)
        button(id).setVisible(shown_button(id));
    // All of these are hidden. The input tabs are hidden too, and also disabled so they take no
    // input.
    for (juce::Component* hidden : std::initializer_list<juce::Component*>{
             Knob_A.get(), Knob_B.get(), &Morph_Strip->array, Add_Button.get(), Caption_Label.get(), Mode_Selector.get() })
        hidden->setVisible(false);
    for (auto& tab : Input_Tabs)
    {
        tab->setVisible(false);
        tab->setEnabled(false);
    }
    Help_Strip->setVisible(true);
    Close_Cross->setVisible(true);
    // The select button takes colour 12 of the block's palette; a 0 colour, or no generator, falls
    // back to green.
    const uint32_t colour = SG_Current != nullptr ? SG_Current->block->SG_COLOR_[12] : 0;
    Button& select = button(Button::BUTTON_SELECT_MODE);
    select.Button_Colour = colour != 0 ? juce::Colour(colour) : juce::Colours::green;
    select.repaint();
    repaint();
}

void VORN_SG_EDITOR_PROPS::restore_from_clicked()
{
    // Clicked_Tool values 0, 1, 2 and 5 relight the point, line, step and select tools; any other
    // value changes nothing and posts nothing.
    switch (Clicked_Tool)
    {
        case 0: light_tool(Button::BUTTON_POINT_EDITOR, msg::kPointEditor); break;
        case 1: light_tool(Button::BUTTON_LINE_PENCIL, msg::kLinePencil); break;
        case 2: light_tool(Button::BUTTON_STEP_PENCIL, msg::kStepPencil); break;
        case 5: light_tool(Button::BUTTON_SELECT_MODE, msg::kSelectMode); break;
        default: break;
    }
}

void VORN_SG_EDITOR_PROPS::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    // SidePanelLayout gives every rectangle for this size. Buttons are placed only when it reports
    // a grid, and only those whose cell row is 0 or more.
    const SidePanelLayout::Layout layout = SidePanelLayout::compute(w, h);
    if (layout.grid)
    {
        for (int id = 0; id < Button::kButtonCount; ++id)
            if (SidePanelLayout::button_cell(id).row >= 0)
                button(id).setBounds(layout.buttons[(size_t) id]);
        Knob_A->setBounds(layout.knob_a);
        Knob_B->setBounds(layout.knob_b);
    }
    Help_Strip->setVisible(true);
    Help_Strip->setBounds(layout.help_strip);
    Close_Cross->setBounds(layout.close_cross);
    // The hidden members are laid out too, out of sight.
    Morph_Strip->array.setBounds(layout.morph_strip);
    Caption_Label->setBounds(layout.caption_label);
    Mode_Selector->setBounds(layout.mode_selector);
    // The tabs, the morph mode button and the add button get a 1×1 box rather than empty bounds.
    for (auto& tab : Input_Tabs)
        tab->setBounds(0, 0, 1, 1);
    button(Button::BUTTON_MORPH_MODE).setBounds(0, 0, 1, 1);
    Add_Button->setBounds(0, 0, 1, 1);
    // Layout ends by applying visibility again and hiding the caption label; paint draws the
    // header text directly.
    update_visible_elements();
    Caption_Label->setVisible(false);
}

juce::String VORN_SG_EDITOR_PROPS::caption_text() const
{
    // A NaN counts as a value to show.
    if (Show_Value && ! (Shown_Value == 0.0f))
        return juce::String(Shown_Value, 2);
    // Otherwise the caption is the generator's name up to its first colon, read within the field's
    // fixed size. Example: "LEAD:A" shows as "LEAD"; with Show_Value on and 0.5 shown, the caption
    // is "0.50" instead.
    if (SG_Current == nullptr)
        return {};
    const char* name = SG_Current->block->SG_NAME;
    return Latin1::to_string(name, sizeof(SG_Current->block->SG_NAME)).upToFirstOccurrenceOf(":", false, false);
}

void VORN_SG_EDITOR_PROPS::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    // Header rows are c tall. The caption goes on the first row, which stops c pixels short of the
    // right edge, and the switch text goes on the second.
    const int c = SidePanelLayout::header_height(h);
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colours::white);
    g.setFont(header_font(0.67f * (float) c));
    g.drawText(caption_text(), 0, 0, w - c, c, juce::Justification::centred, true);
    g.setFont(header_font(0.4f * (float) c));
    // Full light blue under the pointer, half alpha otherwise.
    g.setColour(Header_Hover ? juce::Colours::lightblue : juce::Colours::lightblue.withAlpha((juce::uint8) 0x80));
    g.drawText(kSwitchText, 0, c, w, c, juce::Justification::centred, true);
}

void VORN_SG_EDITOR_PROPS::paintOverChildren(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    // Draws a one-pixel dark grey line down the right edge, stopping one pixel short of the
    // bottom.
    if (h > 1)
    {
        g.setColour(juce::Colours::darkgrey);
        g.fillRect(w - 1, 0, 1, h - 1);
    }
    // The veil darkens everything, children included. Its alpha is 255·min(Veil, 1), so a Veil of
    // 0.25 gives 64 and any Veil of 1 or more is opaque.
    if (Veil > 0.0f)
        g.fillAll(juce::Colours::black.withAlpha((juce::uint8) round_int(255.0f * std::min(Veil, 1.0f))));
}

void VORN_SG_EDITOR_PROPS::update_header_hover(juce::Point<int> position)
{
    const bool over = SidePanelLayout::header_strip(getWidth(), getHeight()).contains(position);
    // Repaints only when the hover state flips.
    if (over == Header_Hover)
        return;
    Header_Hover = over;
    repaint();
}

void VORN_SG_EDITOR_PROPS::mouseMove(const juce::MouseEvent& event) { update_header_hover(event.getPosition()); }

void VORN_SG_EDITOR_PROPS::mouseEnter(const juce::MouseEvent& event) { update_header_hover(event.getPosition()); }

void VORN_SG_EDITOR_PROPS::mouseExit(const juce::MouseEvent&)
{
    if (! Header_Hover)
        return;
    Header_Hover = false;
    repaint();
}

void VORN_SG_EDITOR_PROPS::mouseDown(const juce::MouseEvent& event)
{
    // A press in the header strip asks the parent to switch editors.
    if (SidePanelLayout::header_strip(getWidth(), getHeight()).contains(event.getPosition()))
        post_to_parent(msg::kSwitchEditor);
}

bool VORN_SG_EDITOR_PROPS::keyPressed(const juce::KeyPress& key)
{
    // Handles only Escape, and only while Esc_Allowed is set; other keys go back unhandled.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || ! Esc_Allowed)
        return false;
    Esc_Key_Held = true;
    // The latch gives one close per press: key repeat and poll_escape both find it already set.
    if (! Esc_Latched)
    {
        Esc_Latched = true;
        post_to_parent(msg::kClose);
    }
    return true;
}

bool VORN_SG_EDITOR_PROPS::keyStateChanged(bool is_key_down)
{
    // Key repeat sends no release in between, so a release ends the press.
    if (! is_key_down)
        Esc_Key_Held = false;
    // Returns false so key state changes still reach other handlers.
    return false;
}

void VORN_SG_EDITOR_PROPS::timerCallback()
{
    // Nothing is polled while the panel is disabled or hidden.
    if (! isEnabled() || ! isVisible())
        return;
    // The order is: hold request first, then Escape, then the modifiers.
    hold_first_shape();
    const juce::ModifierKeys modifiers = InputState::modifiers();
    poll_escape();
    follow_modifiers(modifiers);
}

void VORN_SG_EDITOR_PROPS::hold_first_shape()
{
    // One request per morph position: with the engine stopped nothing
    // answers, and a request every tick would pile up without bound.
    if (shape_count() < 1 || nearest_shape() == 0)
    {
        // Resetting here lets the next move away from shape 0 post again. Example: the position
        // reaches 0.7 with another shape nearest, and one select record with 0 goes out; further
        // ticks at 0.7 send nothing, and a move to 0.8 sends one more.
        Hold_Requested_At = kNoRequest;
        return;
    }
    const float position = morph_position();
    if (position == Hold_Requested_At)
        return;
    Hold_Requested_At = position;
    post_record(kSelectShapeCommand, 0.0f, 0);
}

void VORN_SG_EDITOR_PROPS::poll_escape()
{
    if (! Esc_Allowed)
        return;
    // Polls the key directly as well, sharing the latch with keyPressed, so either path closes
    // only once.
    if (InputState::is_key_down(juce::KeyPress::escapeKey))
    {
        if (! Esc_Latched)
        {
            Esc_Latched = true;
            post_to_parent(msg::kClose);
        }
    }
    else if (! Esc_Key_Held)
    {
        // The latch opens only once the key is up and no held press is recorded, since a release
        // clears Esc_Key_Held.
        Esc_Latched = false;
    }
}

void VORN_SG_EDITOR_PROPS::follow_modifiers(juce::ModifierKeys modifiers)
{
    // Shift mirrors the snap button and tells the parent.
    if (modifiers.isShiftDown() != Shift_Down)
    {
        Shift_Down = modifiers.isShiftDown();
        set_button_state(Button::BUTTON_SNAP, Shift_Down ? 1 : 0);
        post_to_parent(Shift_Down ? msg::kSnapOn : msg::kSnapOff);
    }
    if (modifiers.isAltDown() != Alt_Down)
    {
        Alt_Down = modifiers.isAltDown();
        // Alt lights the step pencil for as long as it is held.
        if (Alt_Down)
        {
            light_tool(Button::BUTTON_STEP_PENCIL, msg::kStepPencil);
        }
        else
        {
            // On release, a clicked step pencil falls back to the point editor; otherwise the
            // clicked tool comes back.
            if (Clicked_Tool == 2)
                Clicked_Tool = 0;
            restore_from_clicked();
        }
    }
    // The command modifier is Ctrl on Linux and Windows.
    if (modifiers.isCommandDown() != Command_Down)
    {
        Command_Down = modifiers.isCommandDown();
        // The command modifier does the same with the line pencil.
        if (Command_Down)
        {
            light_tool(Button::BUTTON_LINE_PENCIL, msg::kLinePencil);
        }
        else
        {
            // Releasing it drops a clicked line pencil back to the point editor before restoring
            // the clicked tool.
            if (Clicked_Tool == 1)
                Clicked_Tool = 0;
            restore_from_clicked();
        }
    }
}

// The front panel's answer to the pointer: hover help, the about panel's
// links, shape displays, knob drags, buttons and double clicks.
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "chain/VORN_HOST_PARAM.h"
#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/main_view/FFX_PanelTexts.h"
#include "gui/platform/InputState.h"
#include "gui/platform/UiServices.h"
#include "shapes/VORN_SHAPE_Short.h"
#include "shapes/VORN_SHAPE_Store.h"

namespace
{
constexpr int kValueChanged = 5071;     // to the root: the preset shows as changed
constexpr int kStartCrossFade = 5072;
constexpr int kHoverHelp = 5073;
constexpr int kToggleValue = 13;        // display value: above 0.5 a toggle, else momentary
constexpr int kMorphFull = 10;          // a morph stack holds at most this many shapes

FFX_Pointer pointer_of(const juce::Component& view, const juce::MouseEvent& e, juce::MouseInputSource* source)
{
    FFX_Pointer p;
    p.position = e.position;
    p.down_position = e.mouseDownPosition;
    p.down_screen = view.localPointToGlobal(e.mouseDownPosition).roundToInt();
    p.screen = view.localPointToGlobal(e.position).roundToInt();
    p.modifiers = e.mods;
    p.source = source;
    return p;
}

bool is_toggle(const FFX_Element& e) { return e.style[kToggleValue] > 0.5f; }

std::unique_ptr<VORN_SHAPE_Store> store_from(const VORN_SHAPE_Short& drawn)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    for (const VORN_SHAPE_SEGMENT_Short& s : drawn.segments)
        shape->segments.push_back({ s.x1, s.y1, s.c, s.d, s.x2, s.y2 });
    shape->ST = drawn.ST;
    shape->SP = drawn.SP;
    shape->LI = false;
    return shape;
}
}

void VORN_OPENGL_FINAL_FX::mouseMove(const juce::MouseEvent& e) { pointer_moved(pointer_of(*this, e, nullptr)); }

void VORN_OPENGL_FINAL_FX::mouseDown(const juce::MouseEvent& e)
{
    juce::MouseInputSource source = e.source;
    pointer_down(pointer_of(*this, e, &source));
}

void VORN_OPENGL_FINAL_FX::mouseDrag(const juce::MouseEvent& e) { pointer_dragged(pointer_of(*this, e, nullptr)); }

void VORN_OPENGL_FINAL_FX::mouseUp(const juce::MouseEvent& e)
{
    juce::MouseInputSource source = e.source;
    pointer_up(pointer_of(*this, e, &source));
}

void VORN_OPENGL_FINAL_FX::mouseDoubleClick(const juce::MouseEvent& e)
{
    pointer_double_clicked(pointer_of(*this, e, nullptr));
}

FFX_Element* VORN_OPENGL_FINAL_FX::element_at(int index)
{
    return const_cast<FFX_Element*>(element(index));
}

void VORN_OPENGL_FINAL_FX::send_to_root(int message)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_OPENGL_FINAL_FX::post_to_engine(int command, const FFX_Element& e, int first_int, void* data)
{
    ___POST(command, false, 0, e.level, 0, e.number, 0.0f, 0.0f, 0.0f, first_int, 0, 0, data, nullptr);
}

// Help reaches the root only when the pointer moves to another element; an
// element without help leaves the last help shown.
void VORN_OPENGL_FINAL_FX::pointer_moved(const FFX_Pointer& p)
{
    const juce::Point<int> at = p.at();
    if (ui.about_level > 0.0f)
    {
        for (auto& zone : ui.about_links)
            zone.hovered = zone.bounds.contains(at);
        return;
    }
    const int i = FFX_find_hit(*elements, (float) getWidth(), (float) getHeight(), at);
    if (i >= 0)
    {
        if (i == ui.hover_index)
            return;
        ui.hover_index = i;
        const juce::String label = juce::String::fromUTF8((*elements)[(size_t) i]->label);
        if (label.contains("::"))
        {
            ui.help_text = label.fromLastOccurrenceOf("::", false, false);
            send_to_root(kHoverHelp);
        }
    }
    else if (ui.hover_index != -1)
    {
        ui.help_text.clear();
        ui.hover_index = -1;
        send_to_root(kHoverHelp);
    }
}

void VORN_OPENGL_FINAL_FX::pointer_down(const FFX_Pointer& p)
{
    const juce::Point<int> at = p.at();
    if (ui.about_shown)
    {
        ui.about_shown = false;
        for (size_t z = 0; z < ui.about_links.size(); ++z)
            if (ui.about_links[z].bounds.contains(at))
                UiServices::current().launch_url(juce::URL(FFX_PanelTexts::kLinks[z].address));
        return;
    }
    if (! engine_active)
        ui.notice_level = 1.0f;
    restart_animation_clock();
    if (ui.morph_menu_open)
    {
        ui.morph_menu_open = false;
        return;
    }
    const float W = (float) getWidth(), H = (float) getHeight();
    for (size_t i = 0; i < elements->size(); ++i)
    {
        const FFX_Element* e = (*elements)[i];
        if (e == nullptr)
            continue;
        const int index = static_cast<int>(i);
        if ((e->kind == FFX_KIND_SHAPE || e->kind == FFX_KIND_MORPH_SHAPE) && FFX_hits_rectangle(*e, W, H, at))
            return press_shape_display(index, p);
        if (e->kind == FFX_KIND_KNOB && FFX_hits_knob(*e, W, H, at))
            return press_knob(index, p);
        if (e->kind == FFX_KIND_BUTTONS && press_button_grid(index, p))
            return;
    }
}

// The engine opens the display's shape generator in the shape editor, and
// the root cross-fades to it.
void VORN_OPENGL_FINAL_FX::press_shape_display(int index, const FFX_Pointer& p)
{
    if (! engine_active || ! (p.modifiers.isLeftButtonDown() || p.modifiers.isRightButtonDown()))
        return;
    post_to_engine(kOpenShapeEditorCommand, *element_at(index), 0, nullptr);
    send_to_root(kStartCrossFade);
    send_to_root(kValueChanged);
}

// The pointer hides and is not held by the screen's edges while the knob
// turns; the host's gesture begins with the knob's value.
void VORN_OPENGL_FINAL_FX::press_knob(int index, const FFX_Pointer& p)
{
    const FFX_Element& e = *element_at(index);
    ui.drag_start_value = e.value_in;
    ui.press_screen_pos = p.down_screen;
    if (p.source != nullptr)
        p.source->enableUnboundedMouseMovement(true);
    ui.fine_drag = p.modifiers.isShiftDown() || p.modifiers.isRightButtonDown();
    ui.knob_dragging = true;
    ui.fine_pulse_phase = 0.0f;
    ui.fine_pulse = 0.0f;
    drag_index = index;
    ui.drag_steps = -1;
    if (const int steps = FFX_step_count(e); steps > 0)
    {
        ui.drag_steps = steps;
        ui.fine_drag = false;
    }
    if (host_params != nullptr && e.host_param_index >= 0
        && static_cast<size_t>(e.host_param_index) < host_params->size())
    {
        const VORN_HOST_PARAM* param = (*host_params)[(size_t) e.host_param_index];
        if (param != nullptr && param->is_choice && param->choice != nullptr && param->choice->choices.size() >= 2)
        {
            ui.drag_steps = param->choice->choices.size();
            ui.fine_drag = false;
        }
    }
    Set_Parameter_from_GUI(index, FFX_BEGIN_AND_SET, ui.drag_start_value);
}

// A grid begins a gesture with the pressed cell's value; a single button is
// toggled in one gesture or held on until the release.
bool VORN_OPENGL_FINAL_FX::press_button_grid(int index, const FFX_Pointer& p)
{
    const FFX_Element& e = *element_at(index);
    const int cell = FFX_hit_cell(e, (float) getWidth(), (float) getHeight(), p.at());
    if (cell < 0)
        return false;
    send_to_root(kValueChanged);
    ui.button_pressed = true;
    ui.button_index = index;
    const FFX_ButtonGrid g = FFX_button_grid(e);
    const int n = g.cols * g.rows;
    if (n >= 2)
    {
        ui.button_grid_held = true;
        Set_Parameter_from_GUI(index, FFX_BEGIN_AND_SET, (float) cell / (float) (n + g.extra - 1));
    }
    else if (is_toggle(e))
        Set_Parameter_from_GUI(index, FFX_BEGIN_SET_END, e.value_in < 0.5f ? 1.0f : 0.0f);
    else
        Set_Parameter_from_GUI(index, FFX_BEGIN_AND_SET, 1.0f);
    return true;
}

// Moving up raises the value; the host parameter quantises it.
void VORN_OPENGL_FINAL_FX::pointer_dragged(const FFX_Pointer& p)
{
    if (! ui.knob_dragging || drag_index < 0)
        return;
    const int dy = juce::roundToInt(p.position.y - p.down_position.y);
    const FFX_DragResult r = FFX_drag(ui.drag_start_value, dy, FFX_drag_sensitivity(ui.fine_drag, ui.drag_steps));
    ui.drag_start_value = r.start;
    if (Set_Parameter_from_GUI(drag_index, FFX_SET, r.value) || ui.fine_drag)
        repaint_texts();
}

void VORN_OPENGL_FINAL_FX::pointer_up(const FFX_Pointer& p)
{
    release_button();
    if (ui.knob_dragging)
        release_knob(p);
}

void VORN_OPENGL_FINAL_FX::release_button()
{
    if (ui.button_pressed && ui.button_index >= 0 && element(ui.button_index) != nullptr)
    {
        if (ui.button_grid_held)
        {
            ui.button_grid_held = false;
            Set_Parameter_from_GUI(ui.button_index, FFX_END, 0.0f);
            send_to_root(kValueChanged);
        }
        else if (! is_toggle(*element(ui.button_index)))
        {
            Set_Parameter_from_GUI(ui.button_index, FFX_SET, 0.0f);
            Set_Parameter_from_GUI(ui.button_index, FFX_END, 0.0f);
            send_to_root(kValueChanged);
        }
    }
    ui.button_pressed = false;
    ui.button_index = -1;
}

// The pointer goes back where the knob was pressed at the next tick, unless
// the user has moved it on by then; a quiet fine click on the morph knob asks
// for the morph capture menu instead.
void VORN_OPENGL_FINAL_FX::release_knob(const FFX_Pointer& p)
{
    if (drag_index < 0)
        return end_drag();
    send_to_root(kValueChanged);
    const FFX_Element* knob = element(drag_index);
    if (knob == nullptr)
        return end_drag();
    const bool asks_menu = FFX_asks_morph_menu(ui.fine_drag, p.down_position, p.position, knob->label);
    // A release read late finds the pointer already on its way elsewhere.
    const bool unmoved = InputState::pointer_is_at(p.screen);
    // Kept visible: no jump back to the release point over the user's motion.
    if (p.source != nullptr)
        p.source->enableUnboundedMouseMovement(false, true);
    ui.release_screen_pos = InputState::pointer().roundToInt();
    ui.restore_pointer_pending = unmoved;
    setMouseCursor(unmoved ? juce::MouseCursor::NoCursor : juce::MouseCursor::NormalCursor);
    const bool captured = asks_menu && capture_morph(drag_index);
    Set_Parameter_from_GUI(drag_index, FFX_END, ui.drag_start_value);
    set_FFX_Label_Value(drag_index, nullptr, true);
    if (! captured)
        return end_drag();
    // drag_index stays: the menu sets this knob when it is answered.
    ui.restore_pointer_pending = false;
    ui.morph_menu_pending = true;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    ui.knob_dragging = false;
    ui.fine_drag = false;
}

// The shape the morph display draws becomes the capture, owned by the view
// with the identities of display and knob, until the menu is answered.
bool VORN_OPENGL_FINAL_FX::capture_morph(int knob_index)
{
    for (size_t j = 0; j < elements->size(); ++j)
    {
        const FFX_Element* e = (*elements)[j];
        if ((int) j == knob_index || e == nullptr || e->kind != FFX_KIND_MORPH_SHAPE
            || ! juce::String::fromUTF8(e->label).containsIgnoreCase("MORPHMENUDST1"))
            continue;
        const VORN_SHAPE_Short* drawn = shape_short((int) j);
        if (drawn == nullptr)
            continue;
        const FFX_Element& knob = *element(knob_index);
        morph.shape = store_from(*drawn);
        morph.target = { e->level, e->number, e->kind };
        morph.knob = { knob.level, knob.number, knob.kind };
        morph.insert_allowed = e->shape_count < kMorphFull;
        morph.shape_count = e->shape_count;
        morph.position = knob.value_in;
        morph.serial = ++morph_serial;
        return true;
    }
    return false;
}

void VORN_OPENGL_FINAL_FX::end_drag()
{
    drag_index = -1;
    ui.knob_dragging = false;
    ui.fine_drag = false;
}

// A note knob moves by an octave toward the clicked half; any other knob
// returns to its default.
void VORN_OPENGL_FINAL_FX::pointer_double_clicked(const FFX_Pointer& p)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const juce::Point<int> at = p.at();
    for (size_t i = 0; i < elements->size(); ++i)
    {
        const FFX_Element* e = (*elements)[i];
        if (e == nullptr || e->kind != FFX_KIND_KNOB || ! FFX_hits_knob(*e, W, H, at))
            continue;
        float value = e->value_default;
        if (FFX_is_note_knob(e->label))
            value = FFX_note_octave(e->value_in, (float) at.x - (e->x + e->w * 0.5f) * W >= 0.0f);
        Set_Parameter_from_GUI((int) i, FFX_SET, value);
        ui.knob_dragging = false;
        return;
    }
}

#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "chain/VORN_HOST_PARAM.h"
#include "engine/FFX_Element.h"
#include "engine/scale_modes.h"
#include "fstb/txt/utf8/fnc.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/platform/UiClock.h"
#include "shapes/VORN_SHAPE_Short.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kScaleSemitones = 12;
// How long a value text keeps flashing after a live-value label changed.
constexpr float kTextFlash = 1.0f;
constexpr float kGridTextFlash = 3.0f;

bool is_shape_display(const FFX_Element& e)
{
    return e.kind == FFX_KIND_SHAPE || e.kind == FFX_KIND_MORPH_SHAPE || e.kind == FFX_KIND_SHAPE_NONE;
}

std::unique_ptr<VORN_SHAPE_Short> drawing_copy(const VORN_SHAPE_Store& shape)
{
    auto copy = std::make_unique<VORN_SHAPE_Short>();
    shape.copy_to_short(*copy);
    return copy;
}

// The rows of the scale table: each scale's semitones in place, an octave at 12.
void build_scale_note_table(double (&table)[VORN_OPENGL_FINAL_FX::kScaleRows][VORN_OPENGL_FINAL_FX::kScaleColumns])
{
    for (auto& row : table)
        std::fill(std::begin(row), std::end(row), -1.0);
    for (int r = 1; r < kScaleModeRows; ++r)
    {
        for (int n : scale_modes[r])
            if (n >= 1 && n <= kScaleSemitones)
                table[r][n - 1] = n - 1;
        table[r][kScaleSemitones] = kScaleSemitones;
    }
}
}

void VORN_OPENGL_FINAL_FX::ListDeleter::operator()(ElementList* list) const
{
    for (FFX_Element* e : *list)
        delete e;
    delete list;
}

VORN_OPENGL_FINAL_FX::VORN_OPENGL_FINAL_FX() : elements(new ElementList)
{
    build_scale_note_table(scale_note_table);
    const juce::Rectangle<int> area = monitor_area();
    monitor_signature = monitor_signature_now = area.getY() * area.getY() + (area.getX() + area.getY()) * (area.getX() + area.getY());
    setOpaque(false);
    openGLContext.setRenderer(this);
    // Texts and panels reach the frame as an image (see request_frame), so
    // that no frame holds the message thread.
    openGLContext.setComponentPaintingEnabled(false);
    openGLContext.setContinuousRepainting(false);
    openGLContext.setSwapInterval(1);
    gl_attachment.attach();
    setBounds(getX(), getY(), 600, 400);
    setVisible(false);
    ui.last_tick_ms = UiClock::now();
    start_timers();
}

// The context goes first, so that no frame runs against what follows.
VORN_OPENGL_FINAL_FX::~VORN_OPENGL_FINAL_FX()
{
    stop_timers();
    gl_attachment.detach();
}

const FFX_Element* VORN_OPENGL_FINAL_FX::element(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= elements->size())
        return nullptr;
    return (*elements)[static_cast<size_t>(index)];
}

const VORN_SHAPE_Short* VORN_OPENGL_FINAL_FX::shape_short(int index) const
{
    return index >= 0 && index < static_cast<int>(kMaxFFXElements) ? shape_shorts[(size_t) index].get() : nullptr;
}

int VORN_OPENGL_FINAL_FX::FFX_Element_count() const { return static_cast<int>(elements->size()); }

void VORN_OPENGL_FINAL_FX::take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>> list)
{
    if (list == nullptr)
        return;
    OwnedList owned(list.release());
    if (owned->size() >= kMaxFFXElements)
        return;   // refused: freed here, the panel keeps what it shows
    apply_elements(std::move(owned));
}

// When the render thread holds the data for the whole bound, the newest list
// waits for the next tick.
void VORN_OPENGL_FINAL_FX::apply_elements(OwnedList list)
{
    if (! gl_hand_over.begin_update())
    {
        pending_elements = std::move(list);
        return;
    }
    pending_elements.reset();
    elements = std::move(list);
    rebuild_shape_shorts();
    vask.relink();
    gl_hand_over.end_update();
    repaint_texts();   // the labels and the front layer come with the list
    // An empty panel is hidden: it draws nothing and asks for no frames.
    setVisible(! elements->empty());
    if (window_shown)
        request_frame();
}

// A display without a shape has no drawing copy, so that an old curve never
// shows in its place.
void VORN_OPENGL_FINAL_FX::rebuild_shape_shorts()
{
    for (size_t i = 0; i < shape_shorts.size(); ++i)
    {
        const FFX_Element* e = i < elements->size() ? (*elements)[i] : nullptr;
        shape_shorts[i] = e != nullptr && is_shape_display(*e) && e->shape != nullptr ? drawing_copy(*e->shape) : nullptr;
    }
}

// A live value the render thread holds off is dropped: the engine sends the
// element's state again with its next live value.
void VORN_OPENGL_FINAL_FX::update_FFX_Element(const FFX_ElementUpdate& update)
{
    if (! gl_hand_over.begin_update())
        return;
    if (update.index >= 0 && static_cast<size_t>(update.index) < elements->size()
        && (*elements)[(size_t) update.index] != nullptr)
    {
        FFX_Element& e = *(*elements)[(size_t) update.index];
        if (update.shape != nullptr && e.shape != nullptr && update.index < static_cast<int>(kMaxFFXElements))
            take_live_shape(e, update.index, *update.shape);
        take_live_values(e, update);
        e.grid_x = update.fields[0];
        e.grid_y = update.fields[1];
        e.shape_count = update.fields[2];
        if (update.trace != nullptr)
            e.trace = *update.trace;
    }
    gl_hand_over.end_update();
}

void VORN_OPENGL_FINAL_FX::take_live_shape(FFX_Element& e, int index, const VORN_SHAPE_Store& live)
{
    auto& slot = shape_shorts[(size_t) index];
    const float previous_SP = slot != nullptr ? e.shape->SP : -1.0f;
    slot = drawing_copy(live);
    if (previous_SP != -1.0f && slot->SP != previous_SP)
    {
        e.shape->SP = std::clamp(slot->SP, 0.0f, VORN_SHAPE_Store::kMaxPhaseScale);
        repaint_texts();
    }
}

// The knob being dragged keeps what the drag gives it, except what its host
// parameter cannot give: a choice takes the engine's values, a followed float
// its outputs.
void VORN_OPENGL_FINAL_FX::take_live_values(FFX_Element& e, const FFX_ElementUpdate& update)
{
    bool take_in = true, take_out = true;
    if (update.index == drag_index)
    {
        const VORN_HOST_PARAM* param = nullptr;
        if (host_params != nullptr && e.host_param_index >= 0
            && static_cast<size_t>(e.host_param_index) < host_params->size())
            param = (*host_params)[(size_t) e.host_param_index];
        take_in = param != nullptr && param->is_choice;
        take_out = param != nullptr && (param->is_choice || param->follower);
    }
    if (take_in)
        e.value_in = update.values[0];
    if (take_out)
    {
        e.value_out = update.values[1];
        e.value_follow = update.values[2];
    }
}

void VORN_OPENGL_FINAL_FX::set_FFX_Label_Value(int index, const char* text, bool flash)
{
    if (index < 0 || static_cast<size_t>(index) >= elements->size() || (*elements)[(size_t) index] == nullptr)
        return;
    FFX_Element& e = *(*elements)[(size_t) index];
    if (text != nullptr)
    {
        if (std::strcmp(text, e.value_text) != 0)
        {
            fstb::txt::utf8::strncpy_0(e.value_text, text, sizeof(e.value_text));
            fstb::txt::utf8::strncpy_0(e.value_text_2, text, sizeof(e.value_text_2));
            if (FFX_shows_value_as_text(e))
                repaint_texts();
        }
        if (! flash)
            return;
    }
    if (e.label[0] != '+')
        return;
    e.value_text[0] = 0;
    e.value_text_timer = e.kind == FFX_KIND_BUTTONS ? kGridTextFlash : kTextFlash;
    repaint_texts();
}

void VORN_OPENGL_FINAL_FX::set_owner_name(const char* name)
{
    fstb::txt::utf8::strncpy_0(owner_name, name != nullptr ? name : "", sizeof(owner_name));
}

void VORN_OPENGL_FINAL_FX::clear_edited_marks()
{
    for (FFX_Element* e : *elements)
        if (e != nullptr)
            e->value_text_timer = 0.0f;
    repaint_texts();
}

void VORN_OPENGL_FINAL_FX::set_engine_running(bool running)
{
    if (running == engine_active)
        return;
    engine_active = running;
    repaint_texts();
}

// Paint draws nothing while the display moves, so the texts are painted
// again when the pause starts and again when it ends: the layer painted in
// the pause is empty, and it would stay so once the fades settle.
void VORN_OPENGL_FINAL_FX::set_paint_paused(bool paused)
{
    if (paused == display_moving)
        return;
    display_moving = paused;
    repaint_texts();
}

void VORN_OPENGL_FINAL_FX::mirror_host_params(std::vector<VORN_HOST_PARAM*>* params)
{
    host_params = params;
    if (params != nullptr)
        FFX_mirror_host_params(*elements, *params);
}

bool VORN_OPENGL_FINAL_FX::Set_Parameter_from_GUI(int index, int mode, float value)
{
    return ::Set_Parameter_from_GUI(elements.get(), host_params, index, mode, value);
}

void VORN_OPENGL_FINAL_FX::set_fade_level(float level)
{
    const float clamped = std::clamp(level, 0.0f, 1.0f);
    if (clamped != fade_level)
        repaint_texts();   // the veil is painted with the texts
    fade_level = clamped;
}

juce::Rectangle<int> VORN_OPENGL_FINAL_FX::monitor_area() const
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds()))
        return display->totalArea;
    return {};
}

// Without its context (the display gives none, the context was given up or
// its window is gone) the view prepares no frames and moves no fades: the
// plate in its place is all that shows.
void VORN_OPENGL_FINAL_FX::timerCallback()
{
    if (! gl_attachment.has_context())
        return stop_timers();
    tick();
}

void VORN_OPENGL_FINAL_FX::start_timers()
{
    if (! gl_attachment.has_context())
        return;
    startTimer(kTickMs);
    frame_timer.startTimer(kFrameEveryMs);
}

void VORN_OPENGL_FINAL_FX::stop_timers()
{
    stopTimer();
    frame_timer.stopTimer();
}

// Shown again, the view takes what came meanwhile and draws it at once.
void VORN_OPENGL_FINAL_FX::set_window_shown(bool shown)
{
    if (shown == window_shown)
        return;
    window_shown = shown;
    if (! shown)
        return stop_timers();
    start_timers();
    tick();
    repaint_texts();
    request_frame();
}

// One frame per 16 ms at most, and none while the view is hidden or empty.
// Texts changed since the last request are painted here into a new image,
// which the next frame draws over the panel.
void VORN_OPENGL_FINAL_FX::request_frame()
{
    if (! isShowing() || elements->empty() || ! gl_attachment.attached())
        return;
    if (texts_due && getWidth() > 0 && getHeight() > 0)
    {
        texts_due = false;
        juce::Image layer(juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g(layer);
            paint(g);
        }
        text_layer.publish(layer);
    }
    openGLContext.triggerRepaint();
}

void VORN_OPENGL_FINAL_FX::repaint_texts() { texts_due = true; }

// The monitor is read again only while no frame draws, since the render
// thread compares its signature.
void VORN_OPENGL_FINAL_FX::read_monitor_signature()
{
    if (gl_hand_over.rendering())
        return;
    const juce::Rectangle<int> area = monitor_area();
    monitor_signature_now = area.getY() * area.getY() + (area.getX() + area.getY()) * (area.getX() + area.getY());
}

// The texts and the about panel's link zones follow the view's size.
void VORN_OPENGL_FINAL_FX::resized()
{
    const float W = static_cast<float>(getWidth()), H = static_cast<float>(getHeight());
    if (W <= 0.0f || H <= 0.0f)
        return;
    repaint_texts();
    const auto zone = [&](float x, float y) {
        return juce::Rectangle<float>(x, y, 0.22f * W, 0.1f * H).toNearestInt();
    };
    ui.about_links[0].bounds = zone(0.02f * H, 0.02f * H);
    ui.about_links[1].bounds = zone(0.73f * W, 0.02f * H);
    ui.about_links[2].bounds = zone(0.02f * H, 0.52f * H);
}

// The front panel's 10 ms timer: the pointer put back after a knob drag, the
// morph capture menu and the fades that paint and the renderer read.
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/platform/InputState.h"
#include "gui/platform/UiClock.h"
#include "gui/platform/UiServices.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kInsertItem = 1;
constexpr int kRestartItem = 2;

// Fade rates per second.
constexpr float kNoticeFloor = 0.3f;      // the notice never goes out while the engine rests
constexpr float kNoticeFall = 0.45f;
constexpr float kPackDropRate = 7.0f;
constexpr float kLinkHoverRate = 5.8f;
constexpr float kAboutRate = 2.8f;
constexpr float kAboutClockRate = 2.5f;
constexpr float kAboutClockWrap = 1000.0f;
constexpr float kLockRate = 7.5f;
constexpr float kOptionHelpRate = 2.5f;
constexpr float kDragRise = 13.0f;
constexpr float kDragFall = 6.0f;
constexpr float kDragSlowRise = 9.5f;
constexpr float kDragSlowFall = 1.5f;
constexpr float kFinePulseRate = 16.0f;   // radians per second
constexpr float kTextFlashFall = 3.1f;
constexpr float kTextFlashMax = 3.0f;

// Moves `level` toward 1 while `up`, toward 0 otherwise; true when it moved.
bool approach(float& level, bool up, float rate, float dt)
{
    const float before = level;
    if (up && level < 1.0f)
        level = std::min(1.0f, level + rate * dt);
    else if (! up && level > 0.0f)
        level = std::max(0.0f, level - rate * dt);
    return level != before;
}
}

void VORN_OPENGL_FINAL_FX::tick()
{
    if (pending_elements != nullptr)
        apply_elements(std::move(pending_elements));
    read_monitor_signature();
    if (ui.restore_pointer_pending)
    {
        // Only from where the release left it, as the X server sees it now:
        // on a busy machine this tick can come after the user has moved on
        // to the next click, and the move must not undo theirs.
        InputState::move_pointer_from(ui.release_screen_pos, ui.press_screen_pos);
        setMouseCursor(juce::MouseCursor::NormalCursor);
        ui.restore_pointer_pending = false;
    }
    if (ui.morph_menu_pending)
    {
        ui.morph_menu_pending = false;
        open_morph_menu();
    }
    const uint32_t now = UiClock::now();
    const float dt = static_cast<float>(now - ui.last_tick_ms) * 0.001f;
    ui.last_tick_ms = now;
    move_fades(dt);
    drag_glow.index.store(drag_index, std::memory_order_relaxed);
    drag_glow.level.store(ui.drag_level, std::memory_order_relaxed);
    drag_glow.level_slow.store(ui.drag_level_slow, std::memory_order_relaxed);
    drag_glow.fine_pulse.store(ui.fine_pulse, std::memory_order_relaxed);
}

// Every level paint shows asks for the texts to be painted again while it
// moves, at the next frame request; the drag levels are the renderer's alone.
void VORN_OPENGL_FINAL_FX::move_fades(float dt)
{
    bool changed = false;
    if (ui.notice_level > kNoticeFloor)
    {
        ui.notice_level = std::clamp(ui.notice_level - kNoticeFall * dt, kNoticeFloor, 1.0f);
        changed = true;
    }
    changed |= approach(ui.pack_drop_level, ui.pack_drop_over, kPackDropRate, dt);
    for (auto& zone : ui.about_links)
        changed |= approach(zone.hover_level, zone.hovered, kLinkHoverRate, dt);
    changed |= approach(ui.about_level, ui.about_shown, kAboutRate, dt);
    if (ui.about_shown || ui.about_level > 0.0f)
    {
        ui.about_clock += kAboutClockRate * dt * (1.0f + 0.5f * ui.about_links[0].hover_level);
        if (ui.about_clock > kAboutClockWrap)
            ui.about_clock -= kAboutClockWrap;
        changed = true;
    }
    for (size_t k = 0; k < ui.bar_highlight.size(); ++k)
        changed |= approach(ui.bar_highlight_level[k], ui.bar_highlight[k], kLockRate, dt);
    if (approach(ui.option_help_level, ui.option_help_index >= 0, kOptionHelpRate, dt))
    {
        changed = true;
        if (ui.option_help_level == 0.0f)
            ui.option_help_last = -1;
    }

    if (ui.knob_dragging)
    {
        approach(ui.drag_level, true, kDragRise, dt);
        if (ui.fine_drag)
        {
            ui.fine_pulse_phase += kFinePulseRate * dt;
            ui.fine_pulse = std::clamp(0.5f + 0.25f * std::sin(ui.fine_pulse_phase), 0.0f, 1.0f);
        }
        else
            ui.fine_pulse = 1.0f;
        approach(ui.drag_level_slow, true, kDragSlowRise, dt);
    }
    else
    {
        if (ui.drag_level > 0.0f)
        {
            approach(ui.drag_level, false, kDragFall, dt);
            ui.fine_pulse = 1.0f;
        }
        approach(ui.drag_level_slow, false, kDragSlowFall, dt);
    }

    for (size_t i = 0; i < elements->size(); ++i)
    {
        FFX_Element* e = (*elements)[i];
        if (e == nullptr)
            continue;
        if (e->value_text_timer > 0.0f)
        {
            const bool dragged = ui.knob_dragging && static_cast<int>(i) == drag_index;
            if (! dragged)
                e->value_text_timer -= kTextFlashFall * dt;
            e->value_text_timer = std::clamp(e->value_text_timer, 0.0f, kTextFlashMax);
            changed = true;
        }
        if (e->trace.has_position != 0)
            changed = true;
    }
    if (changed)
        repaint_texts();
}

void VORN_OPENGL_FINAL_FX::show_audio_off_notice()
{
    ui.notice_level = 1.0f;
    repaint_texts();
}

void VORN_OPENGL_FINAL_FX::toggle_about() { ui.about_shown = ! ui.about_shown; }

void VORN_OPENGL_FINAL_FX::set_option_help(int index)
{
    if (index == ui.option_help_index)
        return;
    ui.option_help_index = index;
    if (index >= 0)
        ui.option_help_last = index;
    repaint_texts();
}

void VORN_OPENGL_FINAL_FX::set_lock_flags(bool first, bool second, bool third)
{
    ui.bar_highlight = { first, second, third };
}

void VORN_OPENGL_FINAL_FX::set_pack_drop(bool shown, const juce::String& pack)
{
    ui.pack_drop_over = shown;
    ui.drop_text = pack;
}

int VORN_OPENGL_FINAL_FX::find_element(const ElementIdentity& identity) const
{
    for (size_t i = 0; i < elements->size(); ++i)
    {
        const FFX_Element* e = (*elements)[i];
        if (e != nullptr && e->level == identity.level && e->number == identity.number && e->kind == identity.kind)
            return static_cast<int>(i);
    }
    return -1;
}

// The menu and its question answer later; each answer names the capture it
// belongs to and finds the view by a SafePointer.
void VORN_OPENGL_FINAL_FX::open_morph_menu()
{
    if (morph.shape == nullptr)
        return finish_morph_menu();
    juce::PopupMenu menu;
    menu.addItem(kInsertItem, "INSERT THIS MORPH", morph.insert_allowed);
    menu.addItem(kRestartItem, "START WITH THIS MORPH");
    ui.morph_menu_open = true;
    juce::Component::SafePointer<VORN_OPENGL_FINAL_FX> self(this);
    const uint32_t serial = morph.serial;
    UiServices::current().show_menu(menu, juce::PopupMenu::Options(), [self, serial](int item) {
        if (self != nullptr)
            self->answer_morph_menu(serial, item);
    });
}

// The elements are found again by identity: a new list may have come while
// the menu was open. Without its display the capture is freed and nothing
// is posted.
void VORN_OPENGL_FINAL_FX::answer_morph_menu(uint32_t serial, int item)
{
    if (serial != morph.serial || morph.shape == nullptr)
        return;   // an older capture, freed when this one replaced it
    if (item == kRestartItem)
    {
        juce::Component::SafePointer<VORN_OPENGL_FINAL_FX> self(this);
        UiServices::current().ask_ok_cancel(juce::MessageBoxIconType::QuestionIcon, "Delete All Current Shapes ?",
                                            "Delete All Current Shapes, and start with this morph shape ?",
                                            [self, serial](bool ok) {
                                                if (self != nullptr)
                                                    self->answer_morph_restart(serial, ok);
                                            });
        return;
    }
    const int target = find_element(morph.target);
    if (item == kInsertItem && target >= 0)
    {
        const FFX_MorphInsert insert = FFX_morph_insert(morph.shape_count, morph.position);
        Set_Parameter_from_GUI(find_element(morph.knob), FFX_SET, insert.knob);
        post_to_engine(kInsertMorphShapeCommand, *element_at(target), insert.index, morph.shape.release());
    }
    finish_morph_menu();
}

void VORN_OPENGL_FINAL_FX::answer_morph_restart(uint32_t serial, bool ok)
{
    if (serial != morph.serial || morph.shape == nullptr)
        return;
    const int target = find_element(morph.target);
    if (ok && target >= 0)
    {
        Set_Parameter_from_GUI(find_element(morph.knob), FFX_SET, 0.0f);
        post_to_engine(kRestartMorphCommand, *element_at(target), 0, morph.shape.release());
    }
    finish_morph_menu();
}

// A knob pressed meanwhile keeps its drag.
void VORN_OPENGL_FINAL_FX::finish_morph_menu()
{
    morph.shape.reset();
    ui.morph_menu_open = false;
    if (! ui.knob_dragging)
        drag_index = -1;
}

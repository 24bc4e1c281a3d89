#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What the front panel's pointer handlers, its 10 ms timer and its paint
// share: the drag under way, the held button, the hover help and the fade
// levels of its notices and panels. Message thread only; the renderer reads
// a few levels as plain floats (a stale read shifts an animation by a frame).
struct FFX_ViewState
{
    // One clickable zone of the about panel.
    struct LinkZone
    {
        juce::Rectangle<int> bounds { 0, 0, 10, 10 };
        bool hovered = false;
        float hover_level = 0.0f;
    };
    static constexpr int kLinkZones = 3;
    static constexpr int kLockModes = 3;

    // Knob drag.
    float drag_start_value = 0.0f;
    juce::Point<int> press_screen_pos;
    juce::Point<int> release_screen_pos;   // where the release left the pointer
    bool restore_pointer_pending = false;
    bool fine_drag = false;
    bool knob_dragging = false;
    int drag_steps = -1;                // -1 for a continuous knob
    float drag_level = 0.0f;
    float drag_level_slow = 0.0f;
    float fine_pulse_phase = 0.0f;
    float fine_pulse = 0.0f;

    // Buttons.
    bool button_pressed = false;
    int button_index = -1;
    bool button_grid_held = false;

    // Hover help, passed to the root with message 5073.
    juce::String help_text;
    int hover_index = -1;

    // Morph capture menu.
    bool morph_menu_pending = false;
    bool morph_menu_open = false;

    // Notices and panels.
    uint32_t last_tick_ms = 0;
    float notice_level = 1.0f;
    bool pack_drop_over = false;
    float pack_drop_level = 0.0f;
    juce::String drop_text;
    std::array<LinkZone, kLinkZones> about_links;
    bool about_shown = false;
    float about_level = 0.0f;
    float about_clock = 0.0f;
    std::array<bool, kLockModes> bar_highlight {};
    std::array<float, kLockModes> bar_highlight_level {};
    int option_help_index = -1;
    int option_help_last = -1;
    float option_help_level = 0.0f;
};

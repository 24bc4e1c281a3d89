#pragma once

#include "engine/POST_COMMAND.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

struct FFX_Element;
struct FFX_Trace;
class VORN_SHAPE_Store;

// One display element's new state, as the engine's live knob record brings it.
struct FFX_ElementUpdate
{
    int index = -1;                              // checked against the element count
    float values[3] = {};
    int32_t fields[3] = {};
    const VORN_SHAPE_Store* shape = nullptr;     // new shape of a shape display; copied, not kept
    const FFX_Trace* trace = nullptr;            // new animation state to copy, or none
};

// What the root component asks of the front-panel view. The view hands every
// change over to its drawing thread itself (it waits while a frame renders).
class MainViewReceiver
{
public:
    static constexpr size_t kMaxFFXElements = 64;

    virtual ~MainViewReceiver() = default;

    // Replaces every display element by those of the list, which the view now
    // owns with its elements; the list holds fewer than kMaxFFXElements.
    virtual void take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>> elements) = 0;
    virtual int FFX_Element_count() const = 0;
    virtual void update_FFX_Element(const FFX_ElementUpdate& update) = 0;
    // The view copies text; the caller keeps it.
    virtual void set_FFX_Label_Value(int index, const char* text, bool live) = 0;
    virtual void set_owner_name(const char* name) = 0;
    // Clears every element's edited mark and repaints.
    virtual void clear_edited_marks() = 0;
    virtual void set_animation(bool on) = 0;
    virtual void set_vask(bool on) = 0;
    virtual void set_engine_running(bool running) = 0;
    virtual void set_paint_paused(bool paused) = 0;
    // Whether the window system shows the editor's window: while it does not,
    // the view asks for no frames and its timers rest.
    virtual void set_window_shown(bool shown) = 0;
    // Whether the view draws through its OpenGL context. Without one (the
    // display gives none) a plate in words stands in its place, and nothing
    // the view shows needs the exchange's fastest pace.
    virtual bool draws_with_context() const { return true; }
    // The editor's black veil over the view, 0..1.
    virtual void set_fade_level(float level) = 0;
    // The front panel's lock flags, from the preset selector's padlock.
    virtual void set_lock_flags(bool first, bool second, bool third) = 0;
    // Shows that the host does not run the plug-in's audio.
    virtual void show_audio_off_notice() = 0;
    // The preferences option whose help shows, -1 for none.
    virtual void set_option_help(int index) = 0;
    // The help of the element under the pointer.
    virtual juce::String current_help_text() const = 0;
    virtual int current_help_kind() const = 0;
    // Shows the about panel, or hides it.
    virtual void toggle_about() = 0;
    // The notice shown while a preset pack is dragged over the editor.
    virtual void set_pack_drop(bool shown, const juce::String& pack) = 0;
    virtual POST_COMMAND& posts() = 0;
};

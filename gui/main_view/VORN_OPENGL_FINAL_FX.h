#pragma once

#include "gui/GlDraw.h"
#include "gui/GlHandOver.h"
#include "gui/main_view/MainViewReceiver.h"
#include "plugin/POST_COMMAND.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <memory>
#include <vector>

class VORN_SHAPE_Short;
struct VORN_HOST_PARAM;

// The front panel: the effect chain's display records drawn by OpenGL. The
// message thread takes the engine's records and hands them to the render
// thread through a GlHandOver; a frame builds a draw list from them and
// GlDraw executes it. Frames are asked for at most every 16 ms while the
// view shows, none while it is hidden.
class VORN_OPENGL_FINAL_FX : public juce::Component,
                             public MainViewReceiver,
                             public POST_COMMAND,
                             private juce::OpenGLRenderer,
                             private juce::Timer
{
public:
    static constexpr int kScaleRows = 38;
    static constexpr int kScaleColumns = 13;
    static constexpr int kFrameEveryMs = 16;
    // Opaque black frames drawn after the view moved to another monitor.
    static constexpr int kBlackFramesAfterMove = 8;

    VORN_OPENGL_FINAL_FX();
    ~VORN_OPENGL_FINAL_FX() override;

    // MainViewReceiver
    void take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>> list) override;
    int FFX_Element_count() const override;
    void update_FFX_Element(const FFX_ElementUpdate& update) override;
    void set_FFX_Label_Value(int index, const char* text, bool flash) override;
    void set_owner_name(const char* name) override;
    void clear_edited_marks() override;
    void set_animation(bool on) override { show_animation = on; }
    void set_vask(bool on) override { show_vask = on; }
    void set_engine_running(bool running) override;
    void set_paint_paused(bool paused) override { display_moving = paused; }
    POST_COMMAND& posts() override { return *this; }

    // The editor's timer: points the view at the host's parameters and
    // copies automation into the knobs.
    void mirror_host_params(std::vector<VORN_HOST_PARAM*>* params);
    // Sends the host parameter of element `index` (see Set_Parameter_from_GUI).
    bool Set_Parameter_from_GUI(int index, int mode, float value);

    void set_fade_level(float level) override;
    void set_lock_flags(bool first, bool second, bool third) override;
    void show_audio_off_notice() override { audio_off_notice = 1.0f; }
    void set_option_help(int index) override;
    juce::String current_help_text() const override { return help_text; }
    int current_help_kind() const override { return help_kind; }
    void set_pack_drop(bool shown, const juce::String& pack) override;

    // What the root and the editor set; drawn over the panel.
    bool lock_flags[3] = {};
    float audio_off_notice = 0.0f;
    int option_help = -1;
    int last_option_help = -1;
    juce::String help_text;
    int help_kind = 0;
    bool pack_drop = false;
    juce::String pack_drop_text;

    const FFX_Element* element(int index) const;
    const VORN_SHAPE_Short* shape_short(int index) const;
    bool has_pending_elements() const { return pending_elements != nullptr; }
    GlHandOver& hand_over() { return gl_hand_over; }
    juce::OpenGLContext& context() { return openGLContext; }

    // Semitone of each scale step, -1 where the scale has none; rows 0 and 37
    // are all -1 (no quantisation, and rounding to the nearest semitone).
    double scale_note_table[kScaleRows][kScaleColumns];
    int drag_index = -1;   // the knob being dragged, -1 for none

    // Written by the render thread.
    std::atomic<int> frame_count { 0 };
    std::atomic<int> programs_state { 0 };   // 0 unchecked, 1 compiled, -1 failed
    juce::String compile_error;               // set before programs_state
    float animation_clock() const { return anim_clock; }

private:
    using ElementList = std::vector<FFX_Element*>;
    struct ListDeleter { void operator()(ElementList* list) const; };
    using OwnedList = std::unique_ptr<ElementList, ListDeleter>;

    void timerCallback() override;
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    void apply_elements(OwnedList list);
    void rebuild_shape_shorts();
    void take_live_shape(FFX_Element& element, int index, const VORN_SHAPE_Store& live);
    void take_live_values(FFX_Element& element, const FFX_ElementUpdate& update);
    juce::Rectangle<int> read_monitor_area() const;

    bool programs_compile(juce::LowLevelGraphicsContext& g);
    bool build_frame(juce::Rectangle<int> bounds);

    juce::OpenGLContext openGLContext;
    GlHandOver gl_hand_over;
    GlDraw gl_draw;

    // Shared with the render thread under the hand-over.
    OwnedList elements;
    std::array<std::unique_ptr<VORN_SHAPE_Short>, kMaxFFXElements> shape_shorts;
    // A list the render thread held off; taken at the next tick.
    OwnedList pending_elements;

    std::vector<VORN_HOST_PARAM*>* host_params = nullptr;
    bool show_animation = true;
    bool show_vask = true;
    bool engine_active = true;
    bool display_moving = false;
    std::atomic<float> fade_level { 0.0f };
    std::atomic<int> monitor_signature_now { 0 };

    // Render thread only.
    float anim_clock = 0.0f;
    int monitor_signature = 0;
    int black_frames = -1;
    GlDrawList draw_list;

    char owner_name[128] = {};
};

#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/gl/GlAttachment.h"
#include "gui/gl/GlDraw.h"
#include "gui/gl/GlHandOver.h"
#include "gui/gl/GlImageLayer.h"
#include "gui/gl/GlWholeFrame.h"
#include "gui/main_view/FFX_Interaction.h"
#include "gui/main_view/FFX_ViewState.h"
#include "gui/main_view/KnobButtonDrawList.h"
#include "gui/main_view/MainViewReceiver.h"
#include "gui/main_view/VaskOverlay.h"
#include "shapes/VORN_SHAPE_Short.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <memory>
#include <vector>

class VORN_SHAPE_Store;
struct FFX_Label;
struct VORN_HOST_PARAM;

// The front panel: the effect chain's display records drawn by OpenGL. The
// message thread takes the engine's records and hands them to the render
// thread through a GlHandOver; a frame builds a draw list from them and
// GlDraw executes it. Frames are asked for at most every 16 ms while the
// view shows, none while it is hidden or has no context. Texts, notices and
// panels are painted over the frame; the pointer turns knobs and presses
// buttons, and a 10 ms timer moves the fades and runs the morph capture menu.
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
    static constexpr int kTickMs = 10;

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
    void set_paint_paused(bool paused) override;
    void set_window_shown(bool shown) override;
    bool draws_with_context() const override { return gl_attachment.has_context(); }
    POST_COMMAND& posts() override { return *this; }

    // The editor's timer: points the view at the host's parameters and
    // copies automation into the knobs.
    void mirror_host_params(std::vector<VORN_HOST_PARAM*>* params);
    // Sends the host parameter of element `index` (see Set_Parameter_from_GUI).
    bool Set_Parameter_from_GUI(int index, int mode, float value);

    void set_fade_level(float level) override;

    // The pointer, as JUCE's mouse callbacks forward it.
    void pointer_moved(const FFX_Pointer& p);
    void pointer_down(const FFX_Pointer& p);
    void pointer_dragged(const FFX_Pointer& p);
    void pointer_up(const FFX_Pointer& p);
    void pointer_double_clicked(const FFX_Pointer& p);

    // One tick of the 10 ms timer: the pointer put back after a drag, the
    // morph capture menu and the fades.
    void tick();

    // What the root component sets: the engine-inactive notice lit again,
    // the about panel toggled, a preference's help (-1 for none), the lock
    // modes highlighted and the preset pack dragged over; and the hover help
    // it passes to the help strip (index -1 hides it).
    void show_audio_off_notice() override;
    void toggle_about() override;
    void set_option_help(int index) override;
    void set_lock_flags(bool first, bool second, bool third) override;
    void set_pack_drop(bool shown, const juce::String& pack) override;
    juce::String current_help_text() const override { return ui.help_text; }
    int current_help_kind() const override { return ui.hover_index; }

    const FFX_ViewState& state() const { return ui; }
    // The render thread's arc slots; read only while holding the hand-over.
    const VaskOverlay& vask_overlay() const { return vask; }
    // The captured morph shape waiting for the menu's answer, or none.
    const VORN_SHAPE_Store* captured_morph() const { return morph.shape.get(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    const FFX_Element* element(int index) const;
    const VORN_SHAPE_Short* shape_short(int index) const;
    bool has_pending_elements() const { return pending_elements != nullptr; }
    GlHandOver& hand_over() { return gl_hand_over; }
    juce::OpenGLContext& context() { return openGLContext; }
    const GlAttachment& attachment() const { return gl_attachment; }

    // Semitone of each scale step, -1 where the scale has none; rows 0 and 37
    // are all -1 (no quantisation, and rounding to the nearest semitone).
    double scale_note_table[kScaleRows][kScaleColumns];
    int drag_index = -1;   // the knob being dragged, -1 for none

    // Written by the render thread.
    std::atomic<int> frame_count { 0 };
    std::atomic<int> programs_state { 0 };   // 0 unchecked, 1 compiled, -1 failed
    juce::String compile_error;               // set before programs_state
    float animation_clock() const { return anim_clock; }
    // The frame after this call runs the animation clock on from `at`.
    void restart_animation_clock(float at = 0.0f) { clock_restart = at; }

    // Render thread, or a test standing in for it: builds the frame's draw
    // list; false when nothing is to be drawn. `complete` tells whether the
    // frame got past its element pass.
    bool build_frame(juce::Rectangle<int> bounds, float scale, bool& complete);

protected:
    void renderOpenGL() override;
    // The area of the monitor the view is on; a change of monitor blacks
    // out the next frames.
    virtual juce::Rectangle<int> monitor_area() const;

private:
    using ElementList = std::vector<FFX_Element*>;

    // The element a morph capture concerns, found again by identity when the
    // menu is answered: a new list may have replaced the one it came from.
    struct ElementIdentity
    {
        int32_t level = -1;
        int32_t number = -1;
        int32_t kind = -1;
    };
    // A shape captured from the morph display, owned until posted or freed.
    struct MorphCapture
    {
        std::unique_ptr<VORN_SHAPE_Store> shape;
        ElementIdentity target;
        ElementIdentity knob;
        bool insert_allowed = false;
        int shape_count = 1;
        float position = 0.0f;
        uint32_t serial = 0;   // tells an answer for an older capture apart
    };

    // Asks the render thread for frames, apart from the 10 ms tick.
    struct FrameTimer : juce::Timer
    {
        explicit FrameTimer(VORN_OPENGL_FINAL_FX& v) : view(v) {}
        void timerCallback() override { view.request_frame(); }
        VORN_OPENGL_FINAL_FX& view;
    };

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    FFX_Element* element_at(int index);
    int find_element(const ElementIdentity& identity) const;
    void post_to_engine(int command, const FFX_Element& e, int first_int, void* data);
    void send_to_root(int message);
    void press_shape_display(int index, const FFX_Pointer& p);
    void press_knob(int index, const FFX_Pointer& p);
    bool press_button_grid(int index, const FFX_Pointer& p);
    void release_button();
    void release_knob(const FFX_Pointer& p);
    bool capture_morph(int knob_index);
    void end_drag();

    void start_timers();
    void stop_timers();
    void request_frame();
    // Asks for the texts to be painted again before the next frame.
    void repaint_texts();
    void read_monitor_signature();
    void move_fades(float dt);
    void open_morph_menu();
    void answer_morph_menu(uint32_t serial, int item);
    void answer_morph_restart(uint32_t serial, bool ok);
    void finish_morph_menu();

    void paint_elements(juce::Graphics& g);
    void paint_element(juce::Graphics& g, int index, FFX_Element& e);
    void paint_value_text(juce::Graphics& g, const FFX_Element& e, const FFX_Label& label);
    void paint_cell_texts(juce::Graphics& g, const FFX_Element& e);
    void paint_lock(juce::Graphics& g, const FFX_Element& e);
    void paint_front_layer(juce::Graphics& g, const FFX_Element& e);
    void paint_overlays(juce::Graphics& g);
    void paint_notice(juce::Graphics& g);
    void paint_pack_drop(juce::Graphics& g);
    void paint_about(juce::Graphics& g);
    void paint_about_links(juce::Graphics& g, float a);
    void paint_option_help(juce::Graphics& g);

    struct ListDeleter { void operator()(ElementList* list) const; };
    using OwnedList = std::unique_ptr<ElementList, ListDeleter>;

    void timerCallback() override;
    void newOpenGLContextCreated() override;
    void openGLContextClosing() override;

    void apply_elements(OwnedList list);
    void rebuild_shape_shorts();
    void take_live_shape(FFX_Element& element, int index, const VORN_SHAPE_Store& live);
    void take_live_values(FFX_Element& element, const FFX_ElementUpdate& update);

    bool programs_compile(juce::LowLevelGraphicsContext& g);
    float advance_clock();

    juce::OpenGLContext openGLContext;
    GlAttachment gl_attachment { *this, openGLContext };
    GlHandOver gl_hand_over;
    GlDraw gl_draw;

    // Shared with the render thread under the hand-over.
    OwnedList elements;
    std::array<std::unique_ptr<VORN_SHAPE_Short>, kMaxFFXElements> shape_shorts;
    // A list the render thread held off; taken at the next tick.
    OwnedList pending_elements;

    std::vector<VORN_HOST_PARAM*>* host_params = nullptr;
    // Preferences and the engine's state, read by the render thread.
    std::atomic<bool> show_animation { true };
    std::atomic<bool> show_vask { true };
    std::atomic<bool> engine_active { true };
    // The dragged knob's glow as the message thread's tick last left it,
    // for the render thread.
    struct DragGlow
    {
        std::atomic<int> index { -1 };
        std::atomic<float> level { 0.0f };
        std::atomic<float> level_slow { 0.0f };
        std::atomic<float> fine_pulse { 0.0f };
    };
    DragGlow drag_glow;
    bool display_moving = false;
    bool window_shown = true;   // the window system shows the editor's window
    std::atomic<float> fade_level { 0.0f };
    std::atomic<int> monitor_signature_now { 0 };
    // The painted texts, handed from the message thread to the render thread.
    GlImageLayer text_layer;

    FFX_ViewState ui;
    bool texts_due = true;      // the texts changed since the last frame request
    MorphCapture morph;
    uint32_t morph_serial = 0;
    FrameTimer frame_timer { *this };

    // Written by the render thread only; a restart waits for the next frame.
    static constexpr float kNoRestart = -1.0f;
    std::atomic<float> anim_clock { 0.0f };
    std::atomic<float> clock_restart { kNoRestart };

    // Render thread only.
    int monitor_signature = 0;
    int black_frames = -1;
    GlWholeFrame whole_frame;
    VORN_SHAPE_Short display_copy;   // the shape display being drawn
    KnobButtonDrawList knob_records;
    // The render thread's own generator: no other thread draws from it.
    juce::Random render_random;
    // The arc slots, sparkles and note window; the background flickers
    // while it says so.
    VaskOverlay vask;

    char owner_name[128] = {};
};

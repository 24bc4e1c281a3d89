#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/gl/GlDraw.h"
#include "gui/gl/GlAttachment.h"
#include "gui/gl/GlHandOver.h"
#include "gui/gl/GlImageLayer.h"
#include "gui/gl/GlWholeFrame.h"
#include "gui/shape_editor/CurveEditorReceiver.h"
#include "gui/shape_editor/CurveFrame.h"
#include "gui/shape_editor/CurveFrameGate.h"
#include "gui/shape_editor/CurveGestureState.h"
#include "gui/shape_editor/CurveOverlay.h"
#include "gui/shape_editor/CurveSelectGestures.h"
#include "gui/shape_editor/CurveViewState.h"
#include "shapes/SHAPE_DRAW_Data.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class GlobalShapeOperations;
class SG;
class VORN_SHAPE;
class VORN_SHAPE_Short;
class fast_Bezier;

// The curve editor: the OpenGL view in which one shape generator's current
// shape is shown and edited. The message thread owns the working shape and
// the view state; its 3 ms tick, which runs while the view can show, moves
// the animation levels by elapsed time, rebuilds the drawing copy of the
// shape and publishes both to the render thread, which builds a draw list
// from them and executes it.
class VORN_SG_EDITOR_CURVE_GL : public juce::Component,
                                public CurveEditorReceiver,
                                public POST_COMMAND,
                                private juce::OpenGLRenderer,
                                private juce::Timer
{
public:
    static constexpr int kTickMs = 3;
    static constexpr int kFrameEveryMs = 16;
    static constexpr int kRandomGenerators = 4;

    // Messages to the window.
    static constexpr int kRightRelease = 5002;
    static constexpr int kSendShapeAtRelease = 5004;
    static constexpr int kSendShape = 5005;
    static constexpr int kWheelUp = 5020;
    static constexpr int kWheelDown = 5021;
    static constexpr int kSelectModeShown = 5087;
    static constexpr int kRangeColumns = 5091;
    static constexpr int kNoRange = 5092;
    static constexpr int kShowHelp = 5093;

    // Tools (view().Edit_Tool).
    static constexpr int kPointTool = 0;
    static constexpr int kLinePencil = 1;
    static constexpr int kPlusPencil = 2;
    static constexpr int kStepPencil = 3;
    static constexpr int kSelectTool = 4;

    // Seeds of the generator that seeds the four randomise generators, and of
    // the render thread's own generator; tests pass fixed ones.
    struct Seeds
    {
        juce::int64 generators;
        juce::int64 render;
        static Seeds random();
    };

    VORN_SG_EDITOR_CURVE_GL(SG* sg, const fast_Bezier* bezier, Seeds seeds = Seeds::random());
    ~VORN_SG_EDITOR_CURVE_GL() override;

    // CurveEditorReceiver
    void update_SG_Current(SG* sg) override;
    void set_scale(int scale_mask, int root_note) override;
    void reset_interaction() override;
    void Snapshot_for_Capture() override;
    void reset_SG_SHAPE_SELECT() override;
    int current_shape_index() const override { return Current_Shape_Index; }
    void set_morph_knob_held(bool held) override;
    void set_follow_curve(const VORN_SHAPE_Store* shape) override;
    void set_edited_SP(float sp) override;
    void mark_shapes_replaced() override;
    void set_read_position(float position, float shape_value, float final_value) override;
    void set_playing(bool playing) override;
    void set_show_clicks(bool on) override { Click_Display = on; }
    void set_paint_paused(bool paused) override { paint_paused = paused; }
    void set_window_shown(bool shown) override;

    void resized() override;
    // The rings, texts and cover over the OpenGL picture. JUCE does not
    // paint this component itself: when they change, the tick paints them
    // into an image that the next frame draws on top.
    void paint(juce::Graphics& g) override;

    // The mouse. JUCE's callbacks only map the pointer into view pixels (the
    // curve area's top left is 0, 0) and forward here, so that a gesture is a
    // row of plain positions; Shift comes from InputState and time from
    // UiClock. dx, dy: the pointer's distance from the press in whole
    // component pixels; press_x, press_y: the press in view pixels.
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    void GL_mouseMove(float x, float y);
    void GL_mouseEnter();
    void GL_mouseExit();
    void GL_mouseDown(float x, float y);   // left button; a right press does nothing
    void GL_mouseDrag(float x, float y, float dx, float dy, float press_x, float press_y);
    void GL_mouseUp(float x, float y, bool moved, bool right_button);
    void GL_mouseDoubleClick(float x, float y);   // left button
    void GL_mouseWheel(float delta_y, bool reversed);
    // Click indicators at a component position: a press or double click of
    // either button, and the pointer while it drags.
    void show_click(juce::Point<float> position, bool right_button, bool double_click);
    void follow_click(juce::Point<float> position);

    // Select mode's gestures plug in here; until they do, select mode runs
    // only the steps every tool shares.
    void plug_select_gestures(std::unique_ptr<CurveSelectGestures> gestures);

    // Grabs for a press: segment index's first point, or the last end, at
    // pointer x (view pixels), with the selected points when it is selected.
    void grab_start_point(int index, float x, float y);
    void grab_last_end(float x);

    // One tick of the timer at time now_ms: range report, grid and colours
    // from the bound generator, the drawing copy, the request to send the
    // shape, every level by elapsed time, and the publication to the frame.
    void tick(uint32_t now_ms);

    // Snap lists of select mode.
    void Generate_Move_All_Select_Grid(bool with_pointer);
    void Generate_Move_All_Block_Grid();
    void Reselect();

    // Operations on the whole working shape or its selected range (the window
    // passes the working shape): codes 1 to 14 of GlobalShapeOperations. The
    // shape is sent to the engine at the next tick.
    void Global_Functions(VORN_SHAPE* shape, int code);
    // The operation on the whole shape; other codes only repair it.
    void Global_Functions_ONLY_01(VORN_SHAPE* shape, int code);
    // Random tools 0 to 3.
    void Randomize(VORN_SHAPE* shape, int tool);

    // The working shape and view state, message thread only.
    VORN_SHAPE* working_shape() { return Shape_Edit.get(); }
    const VORN_SHAPE* capture_shape() const { return Shape_Capture.get(); }
    bool shows_record() const { return Show_Record; }
    CurveViewState& view() { return view_state; }
    CurveGestureState& gesture() { return gesture_state; }
    const std::vector<float>& select_grid() const { return Select_Grid; }
    const std::vector<float>& block_grid() const { return Block_Grid; }
    juce::int64 random_seed(int i) const { return Random_Seed[(size_t) i]; }
    juce::Random& random_generator(int i) { return Random_Gen[(size_t) i]; }
    SHAPE_DRAW_Data& draw_data() { return *Draw_Data; }
    // The window's cross-fade over the view: 1 or more is black.
    void set_cover_level(float level);
    void set_bezier(const fast_Bezier* table) { Bezier = table; }

    // Editing state the mouse code and the window set.
    int32_t Post_Request = 0;   // 1 or 2: the next tick asks the window to send the shape
    bool Range_Report_Pending = false;
    float Range_Steps = 0.0f;
    bool Rubber_Band = false;
    bool Reselect_Left = false;
    bool Reselect_Right = false;
    int32_t Banner_Hover = -1;
    int32_t Banner_Code = -1;
    float Banner_Fade = 0.0f;
    int32_t Flash_Index = -1;
    float Flash_Level = 0.0f;
    bool Segment_Light_Active = false;
    float Point_Light_Active = 0.0f;
    int32_t Hot_Point_A = -1, Hot_Point_B = -1, Hot_End_A = -1, Hot_End_B = -1, Hot_Handle_A = -1, Hot_Handle_B = -1;
    bool Hover_Light_On = false;   // a single point, end or handle under the pointer is lit
    bool Note_Readout_On = false;
    float Note_Readout_Fade = 0.0f;
    int32_t Note_Step = 0;
    float Note_Readout_X = 0.0f, Note_Readout_Y = 0.0f;
    bool Drag_Glow = false;
    float Drag_Glow_Level = 0.0f;
    bool Click_Display = true;
    float Click_Left_Fade = 0.0f, Click_Right_Fade = 0.0f;
    bool Click_Double = false;
    float Click_X = 0.0f, Click_Y = 0.0f;   // component pixels
    bool Shift_Held = false;
    float Shift_Fade = 0.0f;

    // Render thread, for tests: frames drawn, and the compile state of the
    // programs (0 unchecked, 1 compiled, -1 failed).
    std::atomic<int> frame_count { 0 };
    std::atomic<int> programs_state { 0 };
    juce::String compile_error;   // set before programs_state
    juce::OpenGLContext& context() { return openGLContext; }
    const GlAttachment& attachment() const { return gl_attachment; }
    GlHandOver& hand_over() { return gl_hand_over; }

    // Render thread, or a test standing in for it: builds the draw list of a
    // frame of that size from the published view and the drawing copy; false
    // when the tick held the view past the bound (the last whole list shows
    // again and another frame is asked for).
    bool build_frame(juce::Rectangle<int> bounds, float scale);

private:
    void timerCallback() override;
    void enablementChanged() override { follow_showing(); }
    void visibilityChanged() override { follow_showing(); }
    void follow_showing();
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    void load_working_shape();
    void read_monitor_area();
    void report_range();
    void post_to_window(int message);
    void copy_from_SG();
    void rebuild_drawing_copy();
    void move_levels(float dt);
    void move_select_levels(float dt);
    void flash_segments(float dt);
    void light_points(float dt);
    void read_note(float dt);
    void publish_frame();
    // Runs an operation with the editor's grid, range, step tool and
    // generators, and takes back what it changed.
    void run_operations(const std::function<void(GlobalShapeOperations&)>& operation);

    // Mouse gestures
    const fast_Bezier& table() const;
    juce::Point<float> to_view(juce::Point<float> component) const;
    int hit_test(float x, float y);
    void grab_handle(int index);
    void start_grab(float x);
    bool anything_grabbed() const;
    void point_drag(float x, float dx, float dy);
    void detect_shake(float x);
    void band_drag(float x, float y, float dx, float press_x, float press_y);
    bool release_grab(float x, float y, bool moved);
    bool double_click_hit();
    void toggle_loop();
    bool erase_selected_points(int index);
    void set_help(int code);
    void hover_hit(float x, float y);
    void hover_point();
    void hover_handle();
    void hover_16_columns(float x, float y);

    // Pencils
    void start_stroke(float x, float y);
    void stroke_drag(float x, float y);
    void paint_step(float x, float y);
    void end_stroke();
    void clean_after_line_pencil();
    void hover_column(float x, float y);

    bool programs_compile(juce::LowLevelGraphicsContext& g);
    CurveOverlay::State overlay_state() const;
    void paint_overlay_image();
    void copy_frame_segments(float width);

    juce::OpenGLContext openGLContext;
    GlAttachment gl_attachment { *this, openGLContext };
    GlHandOver gl_hand_over;      // the tick against the frame
    GlHandOver short_hand_over;   // the drawing copy: the tick's writing against the frame's reading
    juce::CriticalSection Short_Lock;
    GlDraw gl_draw;

    // Message thread
    int32_t SG_ID[4] = { -1, -1, -1, -1 };
    SG* SG_Current = nullptr;
    const fast_Bezier* Bezier = nullptr;
    std::unique_ptr<SHAPE_DRAW_Data> Draw_Data = std::make_unique<SHAPE_DRAW_Data>();
    CurveViewState view_state;
    CurveGestureState gesture_state;
    std::unique_ptr<CurveSelectGestures> Select_Gestures;
    std::unique_ptr<VORN_SHAPE> Shape_Edit;
    std::unique_ptr<VORN_SHAPE> Shape_Record;
    std::unique_ptr<VORN_SHAPE> Shape_Capture;
    bool Show_Record = false;
    int32_t Current_Shape_Index = 0;
    juce::Rectangle<int> Monitor_Area;
    uint32_t Last_Tick_Ms = 0;
    // Time of ticks that could not take the hand-over, added to the next one.
    float carried_dt = 0.0f;
    uint32_t last_frame_request_ms = 0;
    bool paint_paused = false;
    bool window_shown = true;   // the window system shows the editor's window
    std::vector<float> Select_Grid, Block_Grid;
    std::array<juce::Random, kRandomGenerators> Random_Gen;
    std::array<juce::int64, kRandomGenerators> Random_Seed {};
    // Seeds the four generators at construction and again for RANDOMIZE.
    juce::Random Seed_Source;

    // Shared with the render thread: the drawing copy under Short_Lock and
    // short_hand_over, the published view under gl_hand_over.
    std::unique_ptr<VORN_SHAPE_Short> Shape_Short;
    CurveViewState frame_view;
    std::atomic<float> cover_level { 1.0f };
    // The overlay as last painted by the tick, invalid when it is empty,
    // and its layout (message thread).
    GlImageLayer overlay_image;
    CurveOverlay::Layout painted_overlay;
    std::atomic<int> monitor_signature_now { 0 };

    // Render thread only
    juce::Random render_random;
    CurveFrameGate frame_gate { 0 };
    int Sparkle_Count = CurveFrame::kFirstSparkleCount;
    std::vector<VORN_SHAPE_SEGMENT_Short> frame_segments;
    float frame_phase_offset = 0.0f;
    GlWholeFrame whole_frame;
};

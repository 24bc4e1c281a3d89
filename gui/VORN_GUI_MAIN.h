#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"
#include "gui/ExchangeClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CurveEditorReceiver;
class fast_Bezier;
class MainViewReceiver;
class PresetBarReceiver;
class ShapeEditorReceiver;
class PreviewRowReceiver;
class SG;
class VORN_GUI_PRESET;
class VORN_SG_EDITOR_COMMON;
class VORN_OPENGL_FINAL_FX;
struct VORN_HOST_PARAM;
struct SG_EDITOR_SGC_FOR_GUI_UPDATE;

// The editor's root component. It owns the shape editor, the front panel
// and the preset bar and shows either the first alone or the other two, the
// bar above the panel. It darkens everything under a fading black veil, turns
// its children's messages into requests for the engine, delivers each record
// the engine sends to the component it concerns and gathers the components'
// requests. It owns the editor's copy of the shape generator that the shape
// editor shows.
class VORN_GUI_MAIN : public juce::Component, public POST_COMMAND, public ExchangeClient, public DrawingTimer
{
public:
    static constexpr int kNameSize = 128;
    static constexpr int kTickMs = 5;
    static constexpr float kDefaultProportion = 6.5f;
    // The veil at start: black for 3 s, clear a third of a second later.
    static constexpr float kOpeningFade = 10.0f;
    // A new front panel holds black for a moment before it fades.
    static constexpr float kAnimationRestart = 1.05f;
    static constexpr float kFadePerSecond = 3.0f;

    VORN_GUI_MAIN();
    ~VORN_GUI_MAIN() override;

    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override;
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) override;
    void set_engine_running(bool running) override;
    void set_paint_paused(bool paused);
    // Whether the window system shows the editor's window; while it does not,
    // the OpenGL views draw nothing and every drawing timer stands still.
    void set_window_shown(bool shown);

    // Routes records and messages to other components than its own children
    // (tests); each none while it does not exist; not owned.
    void attach(MainViewReceiver* main_view, ShapeEditorReceiver* shape_editor, PresetBarReceiver* preset_bar);
    // From now on dialogs are not shown: the editor delivers its last records
    // while it holds the host's callback lock.
    void begin_final_delivery() { final_delivery = true; }

    MainViewReceiver* front_panel_receiver() const { return main_view; }
    PresetBarReceiver* preset_bar_receiver() const { return preset_bar; }
    VORN_OPENGL_FINAL_FX& front_panel() { return *main_panel; }
    // The editor's timer: host automation reaches the front panel's knobs.
    void mirror_host_params(std::vector<VORN_HOST_PARAM*>* host_params);
    VORN_GUI_PRESET& top_bar() { return *bar; }
    VORN_SG_EDITOR_COMMON& shape_editor_window() { return *shape_window; }

    // The editor's Bézier table, which the shape editor's drawings read.
    void set_bezier(fast_Bezier* table);
    fast_Bezier* bezier_table() const { return bezier; }

    // The shape generator shown in the shape editor; none before the first one arrives.
    SG* SG_copy() const { return sg_copy.get(); }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int message) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void mouseDoubleClick(const juce::MouseEvent&) override {}

    float window_proportion = kDefaultProportion;
    bool layout_ready = true;
    float fade_level = kOpeningFade;
    int tick_counter = 3;
    uint32_t last_tick;
    char owner_name[kNameSize] = {};
    // Raised for a moment after the editor moves to another monitor; the
    // OpenGL views skip painting while it is set.
    bool paint_paused = false;

private:
    bool layout_differs() const;
    void kick_fade(float level);
    void step_fade(uint32_t dt_ms);
    void post_request(int command, int keys, int lv, int value);
    void set_load_mode(int message);
    void open_web_page(int message);

    void handle_record(COMMAND_POST& record);
    void handle_shape_record(COMMAND_POST& record);
    PreviewRowReceiver* shape_row() const;

    void set_panel_settings(const COMMAND_POST& record);
    void show_preset_list(COMMAND_POST& record);
    void show_levels(const COMMAND_POST& record);
    void take_display_list(COMMAND_POST& record);
    void update_display_element(COMMAND_POST& record);
    void show_value_text(COMMAND_POST& record);
    void show_preset_error(const COMMAND_POST& record);
    void show_save_failure();
    void show_SG(COMMAND_POST& record);
    void set_owner_name(COMMAND_POST& record);
    void replace_shape(COMMAND_POST& record);
    void set_morph_knob_held(bool held);
    void set_follow_curve(COMMAND_POST& record);
    void select_shape(const COMMAND_POST& record);
    void announce_editor_created();
    void set_phase_scale(const COMMAND_POST& record);
    void mark_shapes_replaced();
    void show_property_values(COMMAND_POST& record);
    void show_read_position(CurveEditorReceiver& curve, const SG_EDITOR_SGC_FOR_GUI_UPDATE& block) const;
    void show_value_label(COMMAND_POST& record);
    void close_shape_editor();
    void set_preference(const COMMAND_POST& record);

    void highlight_preview(PreviewRowReceiver& row, const COMMAND_POST& record);
    void show_preview_shape(PreviewRowReceiver& row, COMMAND_POST& record);

    std::unique_ptr<SG> sg_copy;
    // What the shape editor shows before the engine opens a shape generator.
    std::unique_ptr<SG> placeholder_sg;
    std::unique_ptr<VORN_SG_EDITOR_COMMON> shape_window;
    std::unique_ptr<VORN_OPENGL_FINAL_FX> main_panel;
    std::unique_ptr<VORN_GUI_PRESET> bar;
    bool final_delivery = false;
    bool window_shown = true;
    fast_Bezier* bezier = nullptr;
    MainViewReceiver* main_view = nullptr;
    ShapeEditorReceiver* shape_editor = nullptr;
    PresetBarReceiver* preset_bar = nullptr;
};

#pragma once

#include "gui/ExchangeClient.h"
#include "plugin/POST_COMMAND.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CurveEditorReceiver;
class MainViewReceiver;
class PresetBarReceiver;
class ShapeEditorReceiver;
class PreviewRowReceiver;
class SG;
class VORN_OPENGL_FINAL_FX;
struct VORN_HOST_PARAM;
struct SG_EDITOR_SGC_FOR_GUI_UPDATE;

// The editor's root component. It delivers each record the engine sends to
// the component it concerns and gathers the components' requests for the
// engine. It owns the editor's copy of the shape generator that the shape
// editor shows.
class VORN_GUI_MAIN : public juce::Component, public POST_COMMAND, public ExchangeClient
{
public:
    static constexpr int kNameSize = 128;
    // The fade-in of a new front panel starts slightly above full so that it
    // holds for a moment before it fades.
    static constexpr float kAnimationRestart = 1.05f;

    VORN_GUI_MAIN();
    ~VORN_GUI_MAIN() override;

    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override;
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) override;
    void set_engine_running(bool running) override;
    void set_paint_paused(bool paused);

    // The editor's components, each none while it does not exist; not owned.
    void attach(MainViewReceiver* main_view, ShapeEditorReceiver* shape_editor, PresetBarReceiver* preset_bar);

    // The shape generator shown in the shape editor; none before the first one arrives.
    SG* SG_copy() const { return sg_copy.get(); }

    void paint(juce::Graphics& g) override;
    // The front panel sits at the bottom, as high as the width over the
    // window proportion.
    void resized() override;

    // The editor's timer: host automation reaches the front panel's knobs.
    void mirror_host_params(std::vector<VORN_HOST_PARAM*>* host_params);
    VORN_OPENGL_FINAL_FX& front_panel() { return *main_panel; }

    float window_proportion = 1.0f;
    bool animation_on = true;
    float animation_value = 0.0f;
    char owner_name[kNameSize] = {};
    bool engine_running = false;
    // Raised for a moment after the editor moves to another monitor; the
    // OpenGL views skip painting while it is set.
    bool paint_paused = false;

private:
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
    std::unique_ptr<VORN_OPENGL_FINAL_FX> main_panel;
    MainViewReceiver* main_view = nullptr;
    ShapeEditorReceiver* shape_editor = nullptr;
    PresetBarReceiver* preset_bar = nullptr;
};

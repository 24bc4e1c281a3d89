#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"
#include "gui/help/VORN_HELP.h"
#include "gui/library/PreviewRow.h"
#include "gui/selector/VORN_SG_SELECTOR.h"
#include "gui/shape_editor/SidePanelReceiver.h"
#include "gui/shape_editor/VORN_KNOB_SHOW.h"
#include "gui/shape_editor/VORN_SG_EDITOR_BUTTON.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CLOSE.h"
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS_LABEL.h"
#include "gui/widgets/VORN_FX_LOAD.h"
#include "gui/widgets/VORN_FX_LOAD.h"
#include "gui/widgets/VORN_SG_KNOB.h"
#include "gui/widgets/VORN_SG_KNOB.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class SG;
class fast_Bezier;

// The column of controls beside the curve in the shape editor: the bound
// shape generator's name, a strip that switches to the other editable
// generator, the grid of tool buttons, a help strip and a close cross. It
// keeps the buttons in step with the generator's editor settings, turns held
// modifier keys into temporary tools and ESC into a close request, and holds
// the generator on its first shape while it is shown. Its other members (a
// morph strip of previews, an add button, a mode selector, the input tabs,
// two knobs, a caption) stay hidden but are kept up to date for the root.
class VORN_SG_EDITOR_PROPS : public juce::Component,
                             public POST_COMMAND,
                             public DrawingTimer,
                             public SidePanelReceiver
{
public:
    static constexpr int kTickMs = 10;
    static constexpr int kModeSelectorId = 5191;
    // Help indices of the controls that are no tool button.
    static constexpr int kHelpShapeManager = 39;
    static constexpr int kHelpClose = 40;
    static constexpr int kHelpAddShape = 41;
    static constexpr int kHelpShapeSelect = 42;
    // Hovered_Operation for a setting button and for none.
    static constexpr int kSettingHovered = 255;
    static constexpr int kNothingHovered = -1;

    VORN_SG_EDITOR_PROPS(SG* sg, const std::array<int, 4>& sg_id, fast_Bezier* bezier);
    ~VORN_SG_EDITOR_PROPS() override;

    // SidePanelReceiver
    void update_SG_Current(SG* sg) override;
    void reset_SG_SHAPE_SELECT() override;
    void post_command_message(int id) override { postCommandMessage(id); }
    void set_escape_closes(bool on) override { Esc_Allowed = on; }
    // The press that closed the editor sent its release elsewhere: a
    // reopened editor starts with no Esc held or latched.
    void forget_escape() { Esc_Key_Held = Esc_Latched = false; }
    void set_double_click_loads(bool on) override { Double_Click_Load = on; }
    void show_value_label(const char* text) override { Caption_Label->set_caption(text); }
    void update_property_knobs(const float (&values)[SG_INPUT_COUNT],
                               const float (&secondary)[SG_INPUT_COUNT]) override;
    PreviewRowReceiver& preview_row() override { return *Morph_Strip; }
    POST_COMMAND& posts() override { return *this; }

    void update_visible_elements();
    void restore_from_clicked();

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool is_key_down) override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int message) override;
    void timerCallback() override;

    VORN_SG_EDITOR_BUTTON& button(int id) { return *Tool_Buttons[(size_t) id]; }
    // The preview of shape `slot`, or null.
    VORN_SHAPE_PREVIEW_CONTAINER* preview(int slot) const { return Morph_Strip->preview(slot); }
    // The text the name line shows.
    juce::String caption_text() const;

    std::array<int, 4> SG_ID;
    SG* SG_Current;          // not owned
    fast_Bezier* Bezier;     // not owned
    std::array<std::unique_ptr<VORN_SG_EDITOR_BUTTON>, VORN_SG_EDITOR_BUTTON::kButtonCount> Tool_Buttons;
    std::array<std::unique_ptr<VORN_KNOB_SHOW>, VORN_KNOB_SHOW::kInputs> Input_Tabs;
    // Whether a generator feeds each input; the tabs' connection flags.
    std::array<bool, VORN_KNOB_SHOW::kInputs> Input_Connected{};
    std::unique_ptr<VORN_HELP> Help_Strip;
    int Clicked_Tool = 0;
    bool Shift_Down = false, Alt_Down = false, Command_Down = false;
    bool Library_Shown = false;
    bool Show_Rate = false;
    std::unique_ptr<VORN_SG_SELECTOR> Mode_Selector;
    bool Show_Value = false;
    float Shown_Value = 0.0f;
    SG_KNOB_Data Knob_A_Data, Knob_B_Data;
    std::unique_ptr<VORN_SG_KNOB> Knob_A, Knob_B;
    float Veil = 1.0f;
    bool Esc_Latched = false;
    bool Esc_Allowed = false;
    // ESC reported by keyPressed and not yet released: polling the key state
    // misses keys in a host's embedded window, so the key callbacks hold the
    // latch as well.
    bool Esc_Key_Held = false;
    int Hovered_Operation = kNothingHovered;
    bool Header_Hover = false;
    bool Double_Click_Load = false;
    std::unique_ptr<VORN_SG_EDITOR_CLOSE> Close_Cross;
    std::unique_ptr<PreviewRow> Morph_Strip;
    std::unique_ptr<VORN_FX_LOAD> Add_Button;
    std::unique_ptr<VORN_SG_EDITOR_PROPS_LABEL> Caption_Label;
    // The morph position for which the hold on the first shape last asked
    // the engine; NaN when it has not asked since the position reached shape 0.
    float Hold_Requested_At;

private:
    int shape_count() const;
    float morph_position() const;
    int nearest_shape() const;
    void post_record(int command, float value, int int_a, int int_b = 0, void* data = nullptr);
    void post_to_parent(int message);
    void set_button_state(int id, int32_t state);
    void set_button_value(int id, int32_t value);
    void show_help(const juce::String& title, const juce::String& second, int index);
    void light_tool(int id, int message);
    void bind_previews(SG* sg);
    void update_header_hover(juce::Point<int> position);

    // Timer steps.
    void hold_first_shape();
    void poll_escape();
    void follow_modifiers(juce::ModifierKeys modifiers);

    // Commands.
    void select_tool(int tool, int id, int message, int pencil_mode);
    struct GridAxis;
    static const GridAxis kGridAxisX, kGridAxisY;
    void set_grid(const GridAxis& axis, const GridAxis& other, int v);
    void set_link(bool on);
    void hovered_tool_button();
    void run_operation(int message);
    void flash_nearest_preview();
    void flash_every_preview();
    void add_shape();
    void remove_shape();
    void reorder_shapes();
    void rate_edited();
};

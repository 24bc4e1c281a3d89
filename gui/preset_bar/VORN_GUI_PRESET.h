/*
 * Declares the preset bar component, which joins the PresetBarReceiver calls coming in from
 * outside to its child widgets. Those calls feed the meters, help text, preset list and save
 * outcome. Clicks on the children arrive as command messages on handleCommandMessage. Values go
 * back out through post_value. Saving runs in two steps: send_save records the name in
 * pending_save, and the save is settled either when refresh_preset_list reports that same name and
 * calls confirm_save, or when save_failed is called.
 */
#pragma once

#include "gui/DrawingTimer.h"
#include "gui/help/VORN_HELP.h"
#include "gui/help/VORN_HELP_SHOW.h"
#include "gui/preferences/VORN_PREFERENCE_SHOW.h"
#include "gui/preferences/VORN_SETTINGS.h"
#include "gui/preset_bar/PresetBarLayout.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/selector/VORN_SG_SELECTOR.h"
#include "gui/widgets/VORN_FX_LOAD.h"
#include "gui/widgets/VORN_VUMETER.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The editor's top bar: logo, category caption, favourite star, preset
// selector, save button, level meters, help and preferences toggles, with
// the help strip and the preferences panel sliding in over the meters. It
// loads, saves and marks presets, and imports preset packs.
class VORN_GUI_PRESET : public juce::Component,
                        public PresetBarReceiver,
                        public POST_COMMAND,
                        public DrawingTimer
{
public:
    // Messages from the children.
    static constexpr int kLoad = 5110;
    static constexpr int kEngineStopped = 5111;
    static constexpr int kOpenNameEntry = 5178;
    static constexpr int kSave = 5179;
    static constexpr int kTickMs = 10;
    static constexpr float kRevealPerSecond = 4.9f;

    VORN_GUI_PRESET();
    ~VORN_GUI_PRESET() override;

    // PresetBarReceiver
    void refresh_preset_list(const char* name) override;
    // Both meter setters and set_Current_Help dereference their children directly, so those
    // children must exist before any of these is first called.
    void set_input_levels(float left, float right) override { input_meter->set_peaks(left, right); }
    void set_output_levels(float left, float right) override { output_meter->set_peaks(left, right); }
    void set_owner_name(const char* name) override;
    void set_engine_running(bool running) override;
    // posts hands out the bar itself as the command sink, while settings_posts hands out the
    // settings panel as a raw pointer still owned by settings.
    POST_COMMAND& posts() override { return *this; }
    POST_COMMAND* settings_posts() override { return settings.get(); }
    void set_fade_level(float level) override;
    void set_Current_Help(const juce::String& text, int id) override { help->set_help(text, id); }
    void mark_modified() override;
    void save_failed() override;
    void show_preference(int index, bool on) override;
    void restore(const SavedState& state) override;
    void import_PRESET_Pack(const juce::String& path) override;

    PresetBarLayout layout() const;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int command) override;
    void timerCallback() override;

    bool engine_running = true;
    std::unique_ptr<VORN_FX_LOAD> plus_button;
    int pinned_meter = 0;
    bool help_on = false;
    bool settings_on = false;
    uint32_t tick_time = 0;
    float help_reveal = 0.0f;
    float settings_reveal = 0.0f;
    float fade_level = 1.0f;
    // Zero-filled so it is a terminated string before set_owner_name writes it;
    // refresh_preset_list passes it to PresetList::refresh as UTF-8.
    char owner_name[128] = {};
    juce::Path star;
    // Whether the current item carries the favourite tag: load_current reads it from the item,
    // toggle_favourite flips it and confirm_save clears it.
    bool favourite = false;
    bool star_hover = false;
    bool logo_hover = false;
    std::unique_ptr<VORN_SG_SELECTOR> selector;
    std::unique_ptr<VORN_PREFERENCE_SHOW> gear_toggle;
    std::unique_ptr<VORN_SETTINGS> settings;
    std::unique_ptr<VORN_HELP_SHOW> help_toggle;
    std::unique_ptr<VORN_HELP> help;
    std::unique_ptr<VORN_VUMETER> input_meter;
    std::unique_ptr<VORN_VUMETER> output_meter;
    // The name of a save the engine has not confirmed yet.
    juce::String pending_save;

private:
    void switch_panels(int command);
    void pin_meter(int command);
    void refuse_while_stopped(int command);
    void post_value(int command, int value, char* text = nullptr);
    void post_to_parent(int command);

    void load_current();
    void open_name_entry();
    void save_entered_name();
    void send_save(const juce::String& name, const juce::String& path);
    void toggle_favourite();
    void confirm_save(juce::String saved_name);
    void update_caption();
    void paint_star(juce::Graphics& g, const PresetBarLayout& l) const;
    void paint_labels(juce::Graphics& g, const PresetBarLayout& l) const;
    void paint_logo(juce::Graphics& g, const PresetBarLayout& l) const;
    static juce::String presets_folder();

    // The selector's index as last loaded or rescanned, put back when a
    // load is refused.
    int settled_index = -1;
    // Updated together with settled_index in load_current and refresh_preset_list, so the two
    // describe the same selection.
    PresetMenuPosition settled_position;
};

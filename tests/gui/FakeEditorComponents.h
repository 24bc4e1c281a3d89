/*
 * Each fake implements one receiver interface and only records what it is given: calls land in
 * public fields, counters or lists that a test reads afterwards. FakeShapeEditor holds a curve
 * editor, side panel and shape library fake as members and hands them out, while FakeSidePanel and
 * FakeShapeLibrary each hold their own FakePreviewRow. The fakes that also derive from
 * POST_COMMAND return themselves from posts(), so posts addressed to that component queue on the
 * fake itself. FakeMainView holds the engine's element list and gives it up through command 510
 * when replaced or destroyed. Most fields start at a sentinel such as -1, -2 or "unset" that stays
 * until the matching call arrives.
 */
#pragma once

// Stand-ins for the editor's components: each remembers what the root
// component asked of it.

#include "engine/FFX_Element.h"
#include "gui/main_view/MainViewReceiver.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/shape_editor/ShapeEditorReceiver.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct FakeMainView : MainViewReceiver, POST_COMMAND
{
    // A list still held is released from the unique_ptr first, so the unique_ptr does not free it
    // as well, then passed to COMMAND_POST_delete_Void_Pointer_From_Command under command 510.
    ~FakeMainView() override
    {
        if (elements != nullptr)
            COMMAND_POST_delete_Void_Pointer_From_Command(510, elements.release());
    }
    // The previous list leaves the same way as in the destructor before the new one is taken, so
    // at most one list is held at a time.
    void take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>> list) override
    {
        if (elements != nullptr)
            COMMAND_POST_delete_Void_Pointer_From_Command(510, elements.release());
        elements = std::move(list);
    }
    // Reports 0 while no list has been taken.
    int FFX_Element_count() const override { return elements != nullptr ? (int) elements->size() : 0; }
    // The shape's segment count and the trace's contents are captured now; the stored copy then
    // has its shape and trace pointers nulled, so last_update never points into the caller's data.
    void update_FFX_Element(const FFX_ElementUpdate& u) override
    {
        last_update = u;
        // -1 means the update carried no shape; a shape with no segments gives 0.
        update_shape_segments = u.shape != nullptr ? (int) u.shape->segments.size() : -1;
        // An update without a trace leaves the trace of the last update that had one.
        if (u.trace != nullptr)
            trace = *u.trace;
        last_update.shape = nullptr;
        last_update.trace = nullptr;
        ++updates;
    }
    void set_FFX_Label_Value(int index, const char* text, bool live) override
    {
        label_index = index;
        label = text;
        label_live = live;
    }
    void set_owner_name(const char* name) override { owner = name; }
    void clear_edited_marks() override { ++marks_cleared; }
    void set_animation(bool on) override { animation = on; }
    void set_vask(bool on) override { vask = on; }
    void set_engine_running(bool running) override { engine_running = running; }
    void set_paint_paused(bool paused) override { paint_paused = paused; }
    void set_window_shown(bool shown) override { window_shown = shown; }
    void set_fade_level(float level) override { fade = level; }
    void set_lock_flags(bool a, bool b, bool c) override { locks = { a, b, c }; }
    // The notice is recorded as a level set to 1.0; it stays 0 until the first call.
    void show_audio_off_notice() override { audio_off_notice = 1.0f; }
    // A repeated index changes nothing. last_option_help keeps the last non-negative index, so 3
    // then -1 leaves option_help at -1 and last_option_help at 3.
    void set_option_help(int index) override
    {
        if (index == option_help)
            return;
        option_help = index;
        if (index >= 0)
            last_option_help = index;
    }
    juce::String current_help_text() const override { return help_text; }
    int current_help_kind() const override { return help_kind; }
    void set_pack_drop(bool shown, const juce::String& pack) override
    {
        pack_drop = shown;
        pack_drop_text = pack;
    }
    void toggle_about() override { ++about_toggles; }
    POST_COMMAND& posts() override { return *this; }

    int about_toggles = 0;

    // -1 until set_fade_level is called.
    float fade = -1.0f;
    std::vector<bool> locks;
    float audio_off_notice = 0.0f;
    int option_help = -1;
    int last_option_help = -1;
    juce::String help_text;
    int help_kind = 0;
    bool pack_drop = false;
    juce::String pack_drop_text;

    std::unique_ptr<std::vector<FFX_Element*>> elements;
    FFX_ElementUpdate last_update;
    int update_shape_segments = -1;
    FFX_Trace trace;
    int updates = 0;
    int label_index = -1;
    std::string label;
    bool label_live = false;
    std::string owner;
    int marks_cleared = 0;
    bool animation = false;
    bool vask = false;
    bool engine_running = false;
    bool paint_paused = false;
    // Starts true, so only a call that hides the window changes it.
    bool window_shown = true;
};

// slot is used directly as an index into present and shape_segments, so it must lie in
// 0..kSlots-1.
struct FakePreviewRow : PreviewRowReceiver
{
    bool has_preview(int slot) const override { return present[slot]; }
    // size counts calls, not distinct slots: adding slot 2 twice gives size 2 with present[2]
    // true; identity holds only the last call's four values.
    void add_preview(int slot, int rk, int lv, int fx, int sg) override
    {
        present[slot] = true;
        ++size;
        identity = { rk, lv, fx, sg };
    }
    int get_Current_Size() const override { return size; }
    void Update_Shape_from_engine(int slot, const VORN_SHAPE_Store& shape) override
    {
        // Only the segment count is kept, per slot.
        shape_segments[slot] = (int) shape.segments.size();
    }
    void start_highlight(int slot) override { highlighted.push_back(slot); }
    // Presence and size are reset, but shape_segments and identity keep their values; cleared
    // counts the calls.
    void clear_previews() override
    {
        for (bool& p : present)
            p = false;
        size = 0;
        ++cleared;
    }

    bool present[kSlots] = {};
    int size = 0;
    // -1 marks a slot that never had a shape update.
    int shape_segments[kSlots] = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    std::vector<int> identity;
    std::vector<int> highlighted;
    int cleared = 0;
};

struct FakeCurveEditor : CurveEditorReceiver
{
    // Keeps the pointer only; the fake does not own the SG.
    void update_SG_Current(SG* s) override { sg = s; }
    void set_scale(int mask, int note) override
    {
        scale_mask = mask;
        root_note = note;
    }
    void reset_interaction() override { ++resets; }
    void Snapshot_for_Capture() override { ++snapshots; }
    void reset_SG_SHAPE_SELECT() override { ++shape_selects; }
    int current_shape_index() const override { return current_shape; }
    void set_morph_knob_held(bool held) override { morph_held = held; }
    // A null shape records 0 segments, the same as an empty shape; follow_changes counts every
    // call either way.
    void set_follow_curve(const VORN_SHAPE_Store* shape) override
    {
        follow_segments = shape != nullptr ? (int) shape->segments.size() : 0;
        ++follow_changes;
    }
    void set_edited_SP(float sp) override { edited_SP = sp; }
    void mark_shapes_replaced() override { ++shapes_replaced; }
    void set_read_position(float p, float shape, float final) override
    {
        position = p;
        shape_value = shape;
        final_value = final;
    }
    void set_playing(bool on) override { playing = on; }
    void set_show_clicks(bool on) override { show_clicks = on; }
    void set_paint_paused(bool paused) override { paint_paused = paused; }
    void set_window_shown(bool shown) override { window_shown = shown; }

    SG* sg = nullptr;
    // Both stay -1 until set_scale is called.
    int scale_mask = -1, root_note = -1;
    int resets = 0, snapshots = 0, shape_selects = 0, shapes_replaced = 0;
    int current_shape = 0;
    bool morph_held = false;
    int follow_segments = -1, follow_changes = 0;
    float edited_SP = -1.0f;
    float position = -1.0f, shape_value = -1.0f, final_value = -1.0f;
    bool playing = false;
    bool show_clicks = false;
    bool paint_paused = false;
    bool window_shown = true;
};

struct FakeSidePanel : SidePanelReceiver, POST_COMMAND
{
    void update_SG_Current(SG* s) override { sg = s; }
    void reset_SG_SHAPE_SELECT() override { ++shape_selects; }
    void post_command_message(int id) override { messages.push_back(id); }
    void set_escape_closes(bool on) override { escape_closes = on; }
    void set_double_click_loads(bool on) override { double_click_loads = on; }
    void show_value_label(const char* text) override { value_label = text; }
    // Both arrays are copied whole, SG_INPUT_COUNT floats each, overwriting the previous values.
    void update_property_knobs(const float (&v)[SG_INPUT_COUNT], const float (&s)[SG_INPUT_COUNT]) override
    {
        std::memcpy(values, v, sizeof(values));
        std::memcpy(secondary, s, sizeof(secondary));
    }
    PreviewRowReceiver& preview_row() override { return row; }
    POST_COMMAND& posts() override { return *this; }

    SG* sg = nullptr;
    int shape_selects = 0;
    std::vector<int> messages;
    bool escape_closes = false, double_click_loads = false;
    // "unset" until show_value_label is called.
    std::string value_label = "unset";
    float values[SG_INPUT_COUNT] = {};
    float secondary[SG_INPUT_COUNT] = {};
    FakePreviewRow row;
};

struct FakeShapeLibrary : ShapeLibraryReceiver, POST_COMMAND
{
    void update_SG_Current(SG* s) override { sg = s; }
    void refresh_previews() override { ++refreshes; }
    PreviewRowReceiver& preview_row() override { return row; }
    POST_COMMAND& posts() override { return *this; }

    SG* sg = nullptr;
    int refreshes = 0;
    FakePreviewRow row;
};

struct FakeShapeEditor : ShapeEditorReceiver, POST_COMMAND
{
    // With with_parts false all three accessors return null, although the member fakes still exist
    // and keep any state they already hold.
    CurveEditorReceiver* curve_editor() override { return with_parts ? &curve : nullptr; }
    SidePanelReceiver* side_panel() override { return with_parts ? &panel : nullptr; }
    ShapeLibraryReceiver* shape_library() override { return with_parts ? &library : nullptr; }
    bool library_shown() const override { return library_switch; }
    void set_SG(SG* s, int rk, int lv, int fx, int sg_index) override
    {
        sg = s;
        identity = { rk, lv, fx, sg_index };
    }
    void set_screen_division(float division) override { screen_division = division; }
    bool is_shown() const override { return shown; }
    // visibility_changes counts every call, including one that repeats the current state.
    void show_editor(bool on) override
    {
        shown = on;
        ++visibility_changes;
    }
    void set_veil(float level) override { veil = level; }
    void set_bezier(fast_Bezier* table) override { bezier = table; }
    POST_COMMAND& posts() override { return *this; }

    bool with_parts = true;
    float veil = -1.0f;
    fast_Bezier* bezier = nullptr;
    bool library_switch = false;
    FakeCurveEditor curve;
    FakeSidePanel panel;
    FakeShapeLibrary library;
    SG* sg = nullptr;
    std::vector<int> identity;
    float screen_division = -1.0f;
    bool shown = false;
    int visibility_changes = 0;
};

// Only a post queue, handed out by FakePresetBar::settings_posts.
struct FakeSettings : POST_COMMAND
{
};

struct FakePresetBar : PresetBarReceiver, POST_COMMAND
{
    void refresh_preset_list(const char* name) override
    {
        ++refreshes;
        // A null name is recorded as "(none)".
        selected = name != nullptr ? name : "(none)";
    }
    void set_input_levels(float l, float r) override { input = { l, r }; }
    void set_output_levels(float l, float r) override { output = { l, r }; }
    void set_owner_name(const char* name) override { owner = name; }
    void set_engine_running(bool running) override { engine_running = running; }
    POST_COMMAND& posts() override { return *this; }
    POST_COMMAND* settings_posts() override { return &settings; }
    void set_fade_level(float level) override { fade = level; }
    void set_Current_Help(const juce::String& text, int id) override
    {
        help_text = text;
        help_id = id;
    }
    void mark_modified() override { modified = true; }
    void save_failed() override { ++save_failures; }
    // Each call is appended in order, repeats kept.
    void show_preference(int index, bool on) override { preferences.push_back({ index, on }); }
    void restore(const SavedState& state) override { restored = state; }
    // Each path is appended, so repeated imports show up as repeated entries.
    void import_PRESET_Pack(const juce::String& path) override { imported.add(path); }

    float fade = -1.0f;
    juce::String help_text;
    // -2 until set_Current_Help is called.
    int help_id = -2;
    bool modified = false;
    int save_failures = 0;
    std::vector<std::pair<int, bool>> preferences;
    SavedState restored;
    juce::StringArray imported;

    int refreshes = 0;
    std::string selected;
    std::vector<float> input, output;
    std::string owner;
    bool engine_running = false;
    FakeSettings settings;
};

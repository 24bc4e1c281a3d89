#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/shape_editor/ShapeEditorLayout.h"
#include "gui/shape_editor/ShapeEditorReceiver.h"
#include "shapes/fast_Bezier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class SG;
class VORN_SG_EDITOR_CURVE_GL;
class VORN_SG_EDITOR_LOAD;
class VORN_SG_EDITOR_PROPS;
class VORN_SHAPE;

// The shape-editor window: the curve editor on the left, the side panel on
// the right and, on request, the shape library over both. It relays its
// children's messages: it switches the curve editor's tools, runs the global
// shape operations, copies and pastes through the clipboard file, saves
// shapes into the library's folders, opens and closes the library and sends
// edited shapes to the engine through its outbox.
class VORN_SG_EDITOR_COMMON : public juce::Component,
                              public POST_COMMAND,
                              public juce::Timer,
                              public ShapeEditorReceiver
{
public:
    // The moment a save names its files after; tests pass a fixed one.
    using Clock = std::function<juce::Time()>;

    explicit VORN_SG_EDITOR_COMMON(SG* sg, Clock clock = [] { return juce::Time::getCurrentTime(); });
    ~VORN_SG_EDITOR_COMMON() override;

    // ShapeEditorReceiver
    CurveEditorReceiver* curve_editor() override;
    SidePanelReceiver* side_panel() override;
    ShapeLibraryReceiver* shape_library() override;
    bool library_shown() const override { return Library_Shown; }
    void set_SG(SG* sg, int rk, int lv, int fx, int sg_index) override;
    void set_screen_division(float division) override;
    bool is_shown() const override { return isVisible(); }
    void show_editor(bool shown) override;
    void set_veil(float level) override;
    void set_bezier(fast_Bezier* table) override;
    POST_COMMAND& posts() override { return *this; }

    void mouseMove(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int message) override;
    void timerCallback() override {}

    ShapeEditorLayout layout() const;
    // The folder a save of a generator in `mode` writes to, and the start of
    // the names of its files (prefix + index + ".xml") for a save at `when`.
    static juce::String save_folder(int mode);
    static juce::String unused_prefix(const juce::String& folder, juce::Time when);

private:
    // The previews draw as soon as they are built, before the editor hands
    // over its table; they keep this one (the rows are shared by every table).
    fast_Bezier Own_Bezier;

public:
    int SG_ID[4] = { 0, 0, 0, 0 };
    SG* SG_Current;                      // not owned
    fast_Bezier* Bezier = &Own_Bezier;   // the editor's table once it has handed it over
    float Split_Fraction = 0.75f;
    int Current_Shape_Index = 0;
    bool Library_Shown = false;
    bool Library_Dirty = false;
    std::unique_ptr<VORN_SG_EDITOR_CURVE_GL> Curve_Editor;
    std::unique_ptr<VORN_SG_EDITOR_PROPS> Side_Panel;
    std::unique_ptr<VORN_SG_EDITOR_LOAD> Library_Panel;

private:
    // Posted to itself after a range operation, to flash the range.
    static constexpr int kRangeFlash = 5094;

    void post(int command, int first_int, int second_int, void* data, bool any_keys = false);
    void post_to_parent(int message);

    // Tools and operations.
    void tool_message(int message);
    void point_editor();
    void pencil(int tool);
    void plus_pencil();
    void select_mode();
    void select_mode_entered();
    void set_rate_fields(bool shown, bool keep_edited);
    void operation(int code);

    // Shapes to the engine, the clipboard and the library's folders.
    void send_shape(int command);
    void capture();
    void chop_all_shapes();
    void clipboard_range(float& lo, float& hi) const;
    void copy_range();
    void paste_range();
    void open_library();
    void close_library(bool post_resend);
    void save_all_shapes();
    bool save_files(const juce::String& prefix);

    // The side panel's status.
    void banner_hovered();
    void show_range_value(bool shown);
    void show_help();

    Clock now;
};

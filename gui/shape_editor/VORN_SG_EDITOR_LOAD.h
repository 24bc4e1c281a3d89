#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"
#include "gui/library/PreviewRow.h"
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER.h"
#include "gui/selector/VORN_SG_SELECTOR.h"
#include "gui/selector/VORN_SG_SELECTOR_ARROW.h"
#include "gui/shape_editor/ShapeLibraryReceiver.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CLOSE.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The shape library of the shape editor: twelve factory shapes and the morph
// sets saved in the shape folder of the edited generator's mode, as
// thumbnails, beside a drop strip with the generator's own shapes. A single
// shape dragged onto a strip item replaces that shape, dropped beside the
// items or double-clicked it is appended; a morph set replaces all shapes.
// The strip also selects, reorders and removes shapes. Every change goes to
// the engine as a command record; the panel never edits the generator.
class VORN_SG_EDITOR_LOAD : public juce::Component,
                            public POST_COMMAND,
                            public DrawingTimer,
                            public juce::DragAndDropContainer,
                            public ShapeLibraryReceiver
{
public:
    // Messages from its children.
    static constexpr int kPageLeft = VORN_SG_SELECTOR_ARROW::kPrevious;
    static constexpr int kPageRight = VORN_SG_SELECTOR_ARROW::kNext;
    static constexpr int kStripItemClosed = VORN_SHAPE_PREVIEW_CONTAINER::kCloseRequested;
    static constexpr int kThumbnailReleased = VORN_SHAPE_PREVIEW_CONTAINER::kReleased;
    static constexpr int kStripReordered = VORN_ARRAY::kReordered;
    static constexpr int kStripPressed = VORN_ARRAY::kPressed;
    static constexpr int kNoCommand = -1;   // the hidden sort selector's
    // Thumbnail command ranges: factory i posts 10000 + i when pressed,
    // 20000 + i when dropped on a strip item and 30000 + i when double-clicked
    // or dropped beside the items; morph set k posts 40000 + k, 50000 + k and
    // 60000 + k.
    static constexpr int kFactoryPressed = 10000;
    static constexpr int kFactoryDropped = 20000;
    static constexpr int kFactoryDoubleClicked = 30000;
    static constexpr int kSetPressed = 40000;
    static constexpr int kSetDropped = 50000;
    static constexpr int kSetDoubleClicked = 60000;
    static constexpr int kRangeSize = 10000;
    // To the window: the close animation has ended.
    static constexpr int kClosed = 5205;

    static constexpr int kCloseFrames = 5;   // counts down to 0: six black frames
    static constexpr const char* kDragDescription = "ZOLT CURVE";

    VORN_SG_EDITOR_LOAD(SG* sg, fast_Bezier* bezier);
    ~VORN_SG_EDITOR_LOAD() override;

    // ShapeLibraryReceiver
    void update_SG_Current(SG* sg) override;
    void refresh_previews() override;
    PreviewRowReceiver& preview_row() override { return *Drop_Strip; }
    POST_COMMAND& posts() override { return *this; }

    // Rebuilds the factory thumbnails, the user files' thumbnails and the
    // morph sets from the shape folder of `Mode`.
    void Load_All_Shapes();
    void Delete_All_Shapes();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void timerCallback() override;
    void handleCommandMessage(int message) override;

    using Thumbnails = std::vector<std::unique_ptr<VORN_SHAPE_PREVIEW_CONTAINER>>;

    int SG_ID[4] = { 0, 0, 0, 0 };
    SG* Current_SG;            // the window's copy; not owned
    fast_Bezier* Bezier;       // the editor's lookup table; not owned
    int Close_Countdown = -1;  // frames of the close animation still to paint; -1 idle
    float Factory_Top = 0.2f;  // fractions of the panel height
    float Morph_Top = 0.4f;
    int Factory_Count = 0, User_Count = 0, Morph_Count = 0;
    int Page = 0, Page_Max = 0, Per_Page = 0;
    int Mode = 0;
    float Strip_Left = 0.85f;  // fraction of the panel width
    bool Dragging = false;
    float Drag_Glow = 0.0f;
    float Pulse_Phase = 0.0f;
    float Pulse = 0.0f;
    juce::uint32 Last_Tick_Ms;
    bool Shift_Shown = false;
    Thumbnails Factory_Shapes;
    Thumbnails User_Shapes;    // never shown: the source of the morph sets
    Thumbnails Morph_Sets;
    // Built and hidden at once: nothing shows it, and the lists keep the order
    // that loading gives them.
    VORN_SG_SELECTOR Sort_Selector{ kNoCommand, VORN_SG_SELECTOR::List };
    VORN_SG_SELECTOR_ARROW Page_Left{ false, VORN_SG_SELECTOR_ARROW::Triangle };
    VORN_SG_SELECTOR_ARROW Page_Right{ true, VORN_SG_SELECTOR_ARROW::Triangle };
    VORN_SG_EDITOR_CLOSE Close_Cross;
    // The generator's shapes; rebuilt at each binding.
    std::unique_ptr<PreviewRow> Drop_Strip;

private:
    void take_identity(const SG* sg);
    std::unique_ptr<VORN_SHAPE_PREVIEW_CONTAINER> new_thumbnail(int index) const;
    static void make_library_item(VORN_SHAPE_PREVIEW_CONTAINER& thumbnail, int press, int drop, int double_click);
    void add_factory_shapes();
    void add_user_files();
    void sort_user_files();
    void add_morph_sets();

    void resize_shapes(Thumbnails& list, float top, bool paged);
    void paint_close_frame(juce::Graphics& g);
    void paint_label(juce::Graphics& g, float top, const juce::String& text);
    void hide_everything();
    void show_point_counts(bool shown);

    void remove_strip_item();
    void reorder_strip();
    void select_strip_item();
    void highlight(Thumbnails& list, int index);
    void start_drag(Thumbnails& list, int index);
    void replace_shape(int index);
    void append_shape(int index);
    void replace_all_shapes(int index);
    int shape_to_replace() const;
    void post(int command, int first_int, void* data);
};

#pragma once

#include "gui/DrawingTimer.h"
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER_RATE.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CLOSE.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "shapes/fast_Bezier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// A small picture of one stored shape: the area under the curve and the
// curve, one height per pixel column, in a rounded frame. In the properties
// panel it shows one shape of the morph stack, lit while the Morph knob
// selects it, with a speed field and a close cross. In the shape library it
// is clickable, animates a multi-shape file while hovered and, with Alt
// held, offers to delete the shape's files.
class VORN_SHAPE_PREVIEW_CONTAINER : public juce::Component, public DrawingTimer, public juce::DragAndDropTarget
{
public:
    static constexpr int kMaxColumns = 1024;
    // Messages.
    static constexpr int kReleased = 5182;
    static constexpr int kCloseRequested = 5181;
    static constexpr int kFilesDeleted = 5053;
    static constexpr int kShowClose = 5199;
    static constexpr int kHideClose = 5200;

    // The columns a preview `width` pixels wide draws.
    static int column_count(int width) { return juce::jlimit(1, kMaxColumns, width - 8); }
    // The shape's height at each of the first `n` columns, from its segment
    // ends and the Bézier lookup between them.
    static void compute_heights(const VORN_SHAPE_Store& shape, int n, const fast_Bezier& bezier, float* heights);
    // Deletes the files of the shape saved at `path`: all ten of a set whose
    // first file ends in "_0.xml", otherwise only that file.
    static void delete_shape_files(const juce::String& path);

    VORN_SHAPE_PREVIEW_CONTAINER(SG* sg, int rk, int lv, int fx, int sg_id, int index, fast_Bezier* bezier);
    ~VORN_SHAPE_PREVIEW_CONTAINER() override;

    void update_SG_Current(SG* sg, bool show_shape);
    void Update_Shape_from_engine(const VORN_SHAPE_Store* shape);
    // Appends `shape` to the preview's own stack, which owns it from now on.
    void add_Container_LFO_SHAPE(std::unique_ptr<VORN_SHAPE_Store> shape);
    void Update_Shape_to_pixel();

    bool is_lit() const;
    const VORN_SHAPE_Store& displayed_shape() const { return *shape; }

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int message) override;
    void timerCallback() override;
    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDropped(const SourceDetails&) override {}

    int ID_RK, ID_LV, ID_FX, ID_SG;
    SG* sg;                  // not owned
    fast_Bezier* bezier;     // not owned
    std::array<float, kMaxColumns> heights{};
    int n = 1;
    std::unique_ptr<VORN_SHAPE_Store> shape;
    std::unique_ptr<SG> own_sg;   // the shapes of a multi-shape file
    float scan_position = 0.0f;
    bool scan_running = false;
    int index;
    bool close_requested = false;
    bool clickable = false;
    bool hover = false;
    juce::String file_path, shape_name;
    int click_number = -1, drop_number = -1, double_click_number = -1;
    juce::uint32 flash_time = 0;
    float flash_level = 0.0f;
    bool show_point_count = false;
    // Set when the engine selects this shape of the morph stack.
    float highlight_level = 0.0f;
    juce::uint32 highlight_start = 0;
    int mode_copy = 0;
    float shown_speed = 1.0f;
    bool rate_visible = false;
    bool speed_changed = false;
    VORN_SG_EDITOR_CLOSE close;
    VORN_SHAPE_PREVIEW_CONTAINER_RATE rate;

private:
    void post_to(juce::Component* target, int message);
    void post_to_panel(int message);
    void start_flash();
    void scan_morph_stack();
    void paint_columns(juce::Graphics& g, float flash);
    void paint_point_count(juce::Graphics& g);
    void paint_speed_badge(juce::Graphics& g);
};

#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"
#include "gui/library/VORN_ARRAY_SHADOW.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A row of child components laid end to end along one axis, each 1.5 times
// as long across the row as along it, that the user reorders by dragging an
// item (or holding it for 0.35 s): the item is lifted over a shadow, jumps
// to the slot under the pointer and the others slide into place. Clicks,
// the finished reorder and shapes dropped from the library reach the parent
// as command messages.
class VORN_ARRAY : public juce::Component, public POST_COMMAND, public DrawingTimer, public juce::DragAndDropTarget
{
public:
    // Messages to the parent.
    static constexpr int kEntered = 5029;
    static constexpr int kPressed = 5188;
    static constexpr int kRightPressed = 5189;
    static constexpr int kDoubleClicked = 5190;
    static constexpr int kReordered = 5187;
    static constexpr int kAnimating = 2068;
    // Messages to the items.
    static constexpr int kHovered = 5199;
    static constexpr int kNotHovered = 5200;

    static constexpr float kHoldSeconds = 0.35f;

    struct Item
    {
        juce::Component* component;   // owned by the row's owner
        int tag;
        juce::Rectangle<int> start, target, current;
        bool moving = false;
        float progress = 0.0f;
        float lift_level = 0.0f;
        bool lifted = false;
        float size_ratio = 1.5f;
    };

    // Only `vertical` and `lift_growth` of the settings are used.
    VORN_ARRAY(float = 0, float = 0, float = 1, float = 1, float = 1, float = 0, bool vertical = true, float = 0,
               float lift_growth = 0.05f);
    ~VORN_ARRAY() override;

    // Appends `component` after the existing items; the weight is not used.
    void COMP_ADD(juce::Component* component, float weight, int tag);
    // The total length of the items along the row, in pixels.
    int get_Current_Size();
    // Drops every item and any drag under way; the components stay their owner's.
    void remove_all_items();
    void Start_Drag_Comp(int index);
    void refresh_Current_Unit_Order(int x, int y);

    // The first item whose current rectangle holds the point, or -1.
    int item_at(juce::Point<int> point) const;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    bool isInterestedInDragSource(const SourceDetails&) override { return true; }
    void itemDropped(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;

    const bool vertical;
    const float lift_growth;
    float start_length_sum = 0.0f;
    float target_length_sum = 0.0f;
    std::vector<Item> items;
    // For a drag in progress, per slot s: the order with the dragged item
    // at s, and each item's start along the row in it followed by the total.
    // Sized to the item count, so rows of any length reorder.
    std::vector<std::vector<int>> slot_orders;
    std::vector<std::vector<int>> slot_starts;
    // After a reorder: entry p is the former index of the item now at p.
    std::vector<int> final_order;
    int final_order_count = 0;
    bool reorder_done = false;
    int drag_index = -1;
    int pressed_index = -1;
    juce::Point<int> press_position;
    int target_slot = -1;
    juce::uint32 last_tick = 0;
    float hold_time = 0.0f;
    bool button_down = false;
    int selected_index = -1;
    float plus_level = 0.0f;
    bool plus_wanted = false;
    bool items_hidden = false;
    VORN_ARRAY_SHADOW shadow;

private:
    int along(const juce::Rectangle<int>& r) const { return vertical ? r.getY() : r.getX(); }
    int length(const juce::Rectangle<int>& r) const { return vertical ? r.getHeight() : r.getWidth(); }
    juce::Rectangle<int> with_along(juce::Rectangle<int> r, int position) const
    {
        return vertical ? r.withY(position) : r.withX(position);
    }
    void post_to_parent(int message);
    void post_hover(int hovered);
    void build_slot_tables();
    void drag_over(const SourceDetails& details);
    void step_animation(float dt);
    void place_shadow();
};

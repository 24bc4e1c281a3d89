#pragma once

#include "gui/library/VORN_ARRAY.h"
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER.h"
#include "gui/shape_editor/PreviewRowReceiver.h"

#include <array>
#include <memory>

// The morph stack as a row of shape previews, one per slot, that the engine's
// records fill. The owner adds `array` as its child, so the row's and the
// previews' messages reach the owner.
class PreviewRow : public PreviewRowReceiver
{
public:
    explicit PreviewRow(fast_Bezier* bezier);
    ~PreviewRow() override;

    bool has_preview(int slot) const override;
    void add_preview(int slot, int rk, int lv, int fx, int sg) override;
    // The number of previews in the row.
    int get_Current_Size() const override;
    void Update_Shape_from_engine(int slot, const VORN_SHAPE_Store& shape) override;
    void start_highlight(int slot) override;
    void clear_previews() override;

    VORN_SHAPE_PREVIEW_CONTAINER* preview(int slot) const;

    // What the user did to the row, as the engine's records take it.
    // The slot whose close cross was clicked (the highest when several),
    // every request cleared; -1 for none, and -1 with the requests kept
    // while the row holds a single shape, which a generator keeps.
    int take_removed_slot();
    // The order the previews were dragged into, as the bytes record 1031
    // owns: `count` old indexes, int32_t each; null for no new order.
    char* new_order(int& count) const;
    // The slot pressed last; -1 for none.
    int pressed_slot() const;

    // The owner's copy of the edited shape generator, which gives new
    // previews their colours and Morph knob; not owned.
    SG* shape_generator = nullptr;
    // The properties panel shows the speed field of its previews.
    bool rate_visible = false;

private:
    static bool valid(int slot) { return slot >= 0 && slot < kSlots; }

    fast_Bezier* bezier;   // not owned
    std::array<std::unique_ptr<VORN_SHAPE_PREVIEW_CONTAINER>, kSlots> previews;

public:
    // Declared after the previews, so it lets go of them before they go.
    VORN_ARRAY array;
};

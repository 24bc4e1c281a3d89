/*
 * Holds one optional preview per slot, owned by that slot's unique_ptr and also placed as an item
 * of `array`, which lays the previews out and drags them. Shape updates and highlights reach a
 * preview by slot, and do nothing for a slot without one. What the user did is read back from the
 * state left behind: the previews' close requests, and the array's final order and selected index.
 */
#include "gui/library/PreviewRow.h"

#include "gui/platform/UiClock.h"

#include <cstdint>
#include <cstring>

PreviewRow::PreviewRow(fast_Bezier* bezier_) : bezier(bezier_) {}

// Takes the previews out of the array's children and items before either member is destroyed.
PreviewRow::~PreviewRow() { array.remove_all_items(); }

bool PreviewRow::has_preview(int slot) const { return preview(slot) != nullptr; }

VORN_SHAPE_PREVIEW_CONTAINER* PreviewRow::preview(int slot) const
{
    return valid(slot) ? previews[(size_t) slot].get() : nullptr;
}

void PreviewRow::add_preview(int slot, int rk, int lv, int fx, int sg)
{
    // Out-of-range and already filled slots are ignored, so adding twice keeps the first preview.
    if (! valid(slot) || has_preview(slot))
        return;
    auto& added = previews[(size_t) slot];
    added = std::make_unique<VORN_SHAPE_PREVIEW_CONTAINER>(shape_generator, rk, lv, fx, sg, slot, bezier);
    added->rate_visible = rate_visible;
    array.COMP_ADD(added.get(), 1.0f, slot);
}

int PreviewRow::get_Current_Size() const { return (int) array.items.size(); }

void PreviewRow::Update_Shape_from_engine(int slot, const VORN_SHAPE_Store& shape)
{
    if (auto* shown = preview(slot))
        shown->Update_Shape_from_engine(&shape);
}

void PreviewRow::start_highlight(int slot)
{
    if (auto* shown = preview(slot))
    {
        shown->highlight_level = 1.0f;
        shown->highlight_start = UiClock::now();
    }
}

void PreviewRow::clear_previews()
{
    array.remove_all_items();
    for (auto& shown : previews)
        shown.reset();
}

int PreviewRow::take_removed_slot()
{
    const int count = get_Current_Size();
    if (count < 2)
        return -1;
    int removed = -1;
    for (int slot = 0; slot < count; ++slot)
    {
        VORN_SHAPE_PREVIEW_CONTAINER* shown = preview(slot);
        if (shown == nullptr || ! shown->close_requested)
            continue;
        shown->close_requested = false;
        removed = slot;
    }
    return removed;
}

char* PreviewRow::new_order(int& count) const
{
    count = array.final_order_count;
    if (count < 2 || (size_t) count > array.final_order.size())
        return nullptr;
    // Each old index is copied as raw int32_t bytes into a new[] buffer, and the row keeps no
    // pointer to it.
    auto* order = new char[(size_t) count * sizeof(int32_t)];
    for (int i = 0; i < count; ++i)
    {
        const int32_t old_index = array.final_order[(size_t) i];
        std::memcpy(order + (size_t) i * sizeof(int32_t), &old_index, sizeof(int32_t));
    }
    return order;
}

int PreviewRow::pressed_slot() const
{
    const int target = array.selected_index;
    return target >= 0 && target < get_Current_Size() ? target : -1;
}

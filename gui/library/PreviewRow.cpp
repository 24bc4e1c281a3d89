#include "gui/shape_editor/PreviewRow.h"

#include "gui/UiClock.h"

PreviewRow::PreviewRow(fast_Bezier* bezier_) : bezier(bezier_) {}

PreviewRow::~PreviewRow() { array.remove_all_items(); }

bool PreviewRow::has_preview(int slot) const { return preview(slot) != nullptr; }

VORN_SHAPE_PREVIEW_CONTAINER* PreviewRow::preview(int slot) const
{
    return valid(slot) ? previews[(size_t) slot].get() : nullptr;
}

void PreviewRow::add_preview(int slot, int rk, int lv, int fx, int sg)
{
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

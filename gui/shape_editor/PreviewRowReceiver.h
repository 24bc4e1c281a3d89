#pragma once

class VORN_SHAPE_Store;

// A row of shape previews, one slot per shape of the morph stack. The row's
// owner supplies the shape generator copy and the Bézier table a new preview uses.
class PreviewRowReceiver
{
public:
    virtual ~PreviewRowReceiver() = default;

    static constexpr int kSlots = 10;

    virtual bool has_preview(int slot) const = 0;
    // Creates the preview of `slot` for the shape generator with this identity
    // and adds it to the row with tag `slot`.
    virtual void add_preview(int slot, int rk, int lv, int fx, int sg) = 0;
    virtual int get_Current_Size() const = 0;
    // The preview copies the shape.
    virtual void Update_Shape_from_engine(int slot, const VORN_SHAPE_Store& shape) = 0;
    // Highlight level 1 from now on.
    virtual void start_highlight(int slot) = 0;
    // Empties the row and deletes every preview.
    virtual void clear_previews() = 0;
};

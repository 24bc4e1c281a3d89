#include "shapes/ShapeBlockOperation.h"

#include "shapes/ShapeMath.h"

#include <algorithm>

namespace
{

// What a moved or shrunk block leaves behind.
std::unique_ptr<VORN_SHAPE> flat_floor()
{
    auto shape = std::make_unique<VORN_SHAPE>();
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 0.0f));
    return shape;
}

void chop(VORN_SHAPE& shape, float a, float b, const fast_Bezier& table)
{
    shape.Chop_Segment(a, table);
    shape.Chop_Segment(b, table);
}

}   // namespace

bool ShapeBlockOperation::begin(const VORN_SHAPE& shape, Op op, float lo, float hi, const fast_Bezier& table)
{
    clear();
    block_lo = lo;
    block_hi = hi;
    Block_Base = std::make_unique<VORN_SHAPE>(shape);
    if (op == kMove)
        chop(*Block_Base, lo, hi, table);
    Block_Stamp = std::make_unique<VORN_SHAPE>(shape);
    if (op == kRepeatRight && hi < 1.0f)
        stamp_right(table);
    if (op == kRepeatLeft && lo > 0.0f)
        stamp_left(table);

    VORN_SHAPE chopped(shape);
    chop(chopped, lo, hi, table);
    bool ok = false;
    Block_Content = std::make_unique<VORN_SHAPE>(chopped, lo, hi, ok);

    Block_Hole = std::make_unique<VORN_SHAPE>(*Block_Base);
    chop(*Block_Hole, lo, hi, table);
    insert_repaired(*Block_Hole, *flat_floor(), lo, hi);

    if (!ok || Block_Base->count() == 0 || Block_Hole->count() == 0)
    {
        clear();
        return false;
    }
    return true;
}

void ShapeBlockOperation::clear()
{
    Block_Content.reset();
    Block_Base.reset();
    Block_Stamp.reset();
    Block_Hole.reset();
}

// Whole copies of the block from its right end on; the last one is the
// block's left part, cut where the shape ends.
void ShapeBlockOperation::stamp_right(const fast_Bezier& table)
{
    const float width = block_hi - block_lo;
    float o = block_hi;
    for (;;)
    {
        const float v = std::min(1.0f, o + width);
        if (!(v > o))
            break;
        const float end = block_lo + (v - o);
        chop(*Block_Stamp, block_lo, end, table);
        chop(*Block_Stamp, o, v, table);
        bool ok = false;
        const VORN_SHAPE part(*Block_Stamp, block_lo, end, ok);
        if (ok)
            insert_repaired(*Block_Stamp, part, o, v);
        if (v >= 1.0f)
            break;
        o = v;
    }
}

// Whole copies of the block from its left end on; the last one is the
// block's right part, so the copies keep the block's period.
void ShapeBlockOperation::stamp_left(const fast_Bezier& table)
{
    const float width = block_hi - block_lo;
    float w = block_lo;
    for (;;)
    {
        float v = w - width;
        float from = block_lo;
        float to = block_hi;
        if (v < 0.0f)
        {
            from = block_lo - v;
            if (!(from < block_hi))
                from = block_hi - 0.01f;
            to = from + w;
            v = 0.0f;
        }
        if (!(w - v > 0.0f))
            break;
        chop(*Block_Stamp, from, to, table);
        chop(*Block_Stamp, v, w, table);
        bool ok = false;
        const VORN_SHAPE part(*Block_Stamp, from, to, ok);
        if (ok)
            insert_repaired(*Block_Stamp, part, v, w);
        if (v <= 0.0f)
            break;
        w = v;
    }
}

void ShapeBlockOperation::insert_repaired(VORN_SHAPE& target, const VORN_SHAPE& source, float a, float b)
{
    target.insert_shape_STEP_no_repare(source, a, b, false);
    target.Repare_in_case_lot_of_point_mess(true);
}

void ShapeBlockOperation::become(VORN_SHAPE& target, const VORN_SHAPE& source, bool chop_it, float a, float b,
                                 const fast_Bezier& table)
{
    if (!chop_it)
    {
        insert_repaired(target, source, 0.0f, 1.0f);
        return;
    }
    VORN_SHAPE copy(source);
    chop(copy, a, b, table);
    insert_repaired(target, copy, 0.0f, 1.0f);
}

void ShapeBlockOperation::insert_part(VORN_SHAPE& target, const VORN_SHAPE& source, float from, float to, float a,
                                      float b, const fast_Bezier& table)
{
    VORN_SHAPE copy(source);
    chop(copy, from, to, table);
    bool ok = false;
    const VORN_SHAPE part(copy, from, to, ok);
    if (ok)
        insert_repaired(target, part, a, b);
}

// Back at its start the block leaves the shape as it was at the press.
void ShapeBlockOperation::move_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const
{
    if (a == block_lo)
    {
        insert_repaired(target, *Block_Stamp, 0.0f, 1.0f);
        return;
    }
    const float b = _clamp_01(a + (block_hi - block_lo));
    become(target, *Block_Hole, true, a, b, table);
    insert_repaired(target, *Block_Content, a, b);
}

void ShapeBlockOperation::copy_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const
{
    const float b = _clamp_01(a + (block_hi - block_lo));
    const bool moved = a != block_lo;
    become(target, *Block_Base, moved, a, b, table);
    if (moved)
        insert_repaired(target, *Block_Content, a, b);
}

void ShapeBlockOperation::repeat_left_to(VORN_SHAPE& target, float e, const fast_Bezier& table) const
{
    const bool grown = e < block_lo;
    become(target, *Block_Base, grown, block_lo, e, table);
    if (grown)
        insert_part(target, *Block_Stamp, e, block_lo, e, block_lo, table);
}

void ShapeBlockOperation::repeat_right_to(VORN_SHAPE& target, float e, const fast_Bezier& table) const
{
    const bool grown = e > block_hi;
    become(target, *Block_Base, grown, block_hi, e, table);
    if (grown)
        insert_part(target, *Block_Stamp, block_hi, e, block_hi, e, table);
}

// A shrinking block leaves level 0 where it was; a growing one covers the base.
void ShapeBlockOperation::expand_left_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const
{
    const bool moved = a != block_lo;
    become(target, a > block_lo ? *Block_Hole : *Block_Base, moved, a, block_hi, table);
    if (moved)
        insert_repaired(target, *Block_Content, a, block_hi);
}

void ShapeBlockOperation::expand_right_to(VORN_SHAPE& target, float b, const fast_Bezier& table) const
{
    const bool moved = b != block_hi;
    become(target, b < block_hi ? *Block_Hole : *Block_Base, moved, block_lo, b, table);
    if (moved)
        insert_repaired(target, *Block_Content, block_lo, b);
}

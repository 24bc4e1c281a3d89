#include "shapes/ShapeBlockOperation.h"

#include "shapes/ShapeMath.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cmath>

namespace
{

// A repeat drag rebuilds the shape from the base and a part of the stamp,
// each split at two places and joined by up to two steps, and the stamp may
// hold the splits of a copy left out: room for all of these, generously.
constexpr int kDragSegments = 16;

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

// count copies of block side by side over 0..1, each joined to the next by
// a step, as inserting them one by one would join them.
std::unique_ptr<VORN_SHAPE> tiles_of(const VORN_SHAPE& block, int count)
{
    auto tiles = std::make_unique<VORN_SHAPE>();
    const float n = static_cast<float>(count);
    for (int j = 0; j < count; ++j)
    {
        const float a = static_cast<float>(j) / n;
        const float b = static_cast<float>(j + 1) / n;
        if (j > 0)
            tiles->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(a, block.segments.back()->y2, 0.5f, 0.5f, a,
                                                                     block.segments.front()->y1));
        for (const auto& s : block.segments)
            tiles->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(a + s->x1 * (b - a), s->y1, s->c, s->d,
                                                                     a + s->x2 * (b - a), s->y2));
    }
    return tiles;
}

}   // namespace

bool ShapeBlockOperation::begin(const VORN_SHAPE& shape, Op op, float lo, float hi, const fast_Bezier& table)
{
    clear();
    block_lo = lo;
    block_hi = hi;
    reach = op == kRepeatRight ? 1.0f : 0.0f;
    Block_Base = std::make_unique<VORN_SHAPE>(shape);
    if (op == kMove)
        chop(*Block_Base, lo, hi, table);
    VORN_SHAPE chopped(shape);
    chop(chopped, lo, hi, table);
    bool ok = false;
    Block_Content = std::make_unique<VORN_SHAPE>(chopped, lo, hi, ok);

    Block_Stamp = std::make_unique<VORN_SHAPE>(shape);
    if (ok && op == kRepeatRight && hi < 1.0f)
        stamp_right(table);
    if (ok && op == kRepeatLeft && lo > 0.0f)
        stamp_left(table);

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

bool ShapeBlockOperation::stamp_fits(const VORN_SHAPE& part) const
{
    return Block_Stamp->count() + part.count() + Block_Base->count() + kDragSegments
           <= VORN_SHAPE_Store::kMaxSegments;
}

// Whole copies of the block that fill room, as many as fit in a document
// with room left for the last, partial copy.
int ShapeBlockOperation::whole_copies(float room, bool& all) const
{
    const double wanted = std::floor(static_cast<double>(room) / static_cast<double>(block_hi - block_lo));
    const int per_copy = Block_Content->count() + 1;
    const int spare = VORN_SHAPE_Store::kMaxSegments - Block_Stamp->count() - Block_Base->count() - kDragSegments
                      - 2 * per_copy;
    const double fit = static_cast<double>(std::max(0, spare / per_copy));
    all = wanted <= fit;
    return static_cast<int>(std::min(wanted, fit));
}

// Whole copies of the block from its right end on, laid in one insertion
// (one by one a narrow block would rebuild the shape thousands of times);
// the last copy is the block's left part, cut where the shape ends. Copies
// that would not fit in a document are left out: from the last one on the
// shape stays as it was.
void ShapeBlockOperation::stamp_right(const fast_Bezier& table)
{
    const float width = block_hi - block_lo;
    bool all = false;
    const int copies = whole_copies(1.0f - block_hi, all);
    float o = block_hi;
    if (copies > 0)
    {
        o = std::min(1.0f, block_hi + static_cast<float>(copies) * width);
        chop(*Block_Stamp, block_hi, o, table);
        insert_repaired(*Block_Stamp, *tiles_of(*Block_Content, copies), block_hi, o);
    }
    if (!all)
    {
        reach = o;
        return;
    }
    if (!(o < 1.0f))
        return;
    const float end = block_lo + (1.0f - o);
    chop(*Block_Stamp, block_lo, end, table);
    chop(*Block_Stamp, o, 1.0f, table);
    bool ok = false;
    const VORN_SHAPE part(*Block_Stamp, block_lo, end, ok);
    if (!stamp_fits(part))
        reach = o;
    else if (ok)
        insert_repaired(*Block_Stamp, part, o, 1.0f);
}

// Whole copies of the block from its left end on, as to the right; the last
// one, at the shape's start, is the block's right part, so the copies keep
// the block's period.
void ShapeBlockOperation::stamp_left(const fast_Bezier& table)
{
    const float width = block_hi - block_lo;
    bool all = false;
    const int copies = whole_copies(block_lo, all);
    float w = block_lo;
    if (copies > 0)
    {
        w = std::max(0.0f, block_lo - static_cast<float>(copies) * width);
        chop(*Block_Stamp, w, block_lo, table);
        insert_repaired(*Block_Stamp, *tiles_of(*Block_Content, copies), w, block_lo);
    }
    if (!all)
    {
        reach = w;
        return;
    }
    if (!(w > 0.0f))
        return;
    const float from = block_hi - w;
    chop(*Block_Stamp, from, block_hi, table);
    chop(*Block_Stamp, 0.0f, w, table);
    bool ok = false;
    const VORN_SHAPE part(*Block_Stamp, from, block_hi, ok);
    if (!stamp_fits(part))
        reach = w;
    else if (ok)
        insert_repaired(*Block_Stamp, part, 0.0f, w);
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

bool ShapeBlockOperation::copy_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const
{
    const float b = _clamp_01(a + (block_hi - block_lo));
    const bool moved = a != block_lo;
    become(target, *Block_Base, moved, a, b, table);
    if (moved)
        insert_repaired(target, *Block_Content, a, b);
    if (target.count() <= VORN_SHAPE_Store::kMaxSegments)
        return true;
    become(target, *Block_Base, false, a, b, table);
    return false;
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

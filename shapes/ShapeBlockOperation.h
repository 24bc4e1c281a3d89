#pragma once

#include "shapes/VORN_SHAPE.h"

#include <memory>

// A block operation of the curve editor's select mode: the copies of the
// shape taken when the block is grabbed, and the rebuilding of the working
// shape from them for a new position of the block or of one of its edges.
// Every rebuild starts again from the copies, so many small pointer steps end
// exactly where one large step would, and a block moved back to its start
// restores the shape as it was.
class ShapeBlockOperation
{
public:
    // The grips, numbered as the editor's zones.
    enum Op
    {
        kNone = 0,
        kMove = 2,
        kCopy = 3,
        kRepeatLeft = 6,
        kExpandLeft = 7,
        kRepeatRight = 9,
        kExpandRight = 10,
    };

    // Takes the copies of shape for the block lo..hi (lo < hi). A move splits
    // the base at the block's ends; a repeat stamps copies of the block
    // beside it, towards its own side, up to the end of the shape or as far
    // as the copies fit in a shape document's segments. False, with no
    // copies kept, when the block holds no segment.
    bool begin(const VORN_SHAPE& shape, Op op, float lo, float hi, const fast_Bezier& table);
    void clear();
    bool ready() const { return Block_Content && Block_Base && Block_Stamp && Block_Hole; }
    // How far a repeat's copies reach: 1 to the right, 0 to the left, unless
    // the segment limit stopped them short. Past it a repeat edge leaves the
    // shape as it was.
    float repeat_reach() const { return reach; }

    // Each writes the whole working shape, repaired. The block's new start
    // a, new left edge e, new right edge b or e lie within 0..1 as the editor
    // clamps them.
    void move_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const;
    // False, with the shape left as it was at the press, when the copy would
    // take more segments than a shape document holds.
    bool copy_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const;
    void repeat_left_to(VORN_SHAPE& target, float e, const fast_Bezier& table) const;
    void repeat_right_to(VORN_SHAPE& target, float e, const fast_Bezier& table) const;
    void expand_left_to(VORN_SHAPE& target, float a, const fast_Bezier& table) const;
    void expand_right_to(VORN_SHAPE& target, float b, const fast_Bezier& table) const;

    std::unique_ptr<VORN_SHAPE> Block_Content;   // the block, stretched to 0..1
    std::unique_ptr<VORN_SHAPE> Block_Base;      // the shape at the press (a move: split at the block's ends)
    std::unique_ptr<VORN_SHAPE> Block_Stamp;     // the shape at the press; a repeat: with the block stamped beside it
    std::unique_ptr<VORN_SHAPE> Block_Hole;      // the base with the block replaced by a flat segment at level 0

private:
    void stamp_right(const fast_Bezier& table);
    void stamp_left(const fast_Bezier& table);
    // Whether one more stamped copy of part leaves room for any drag's result.
    bool stamp_fits(const VORN_SHAPE& part) const;
    // How many whole copies of the block to lay over room; all is false when
    // fewer than fill it fit.
    int whole_copies(float room, bool& all) const;
    // Target becomes a copy of source, split at a and b when chop is set.
    static void become(VORN_SHAPE& target, const VORN_SHAPE& source, bool chop_it, float a, float b,
                       const fast_Bezier& table);
    // The part from..to of source (split there first) goes into a..b of target.
    static void insert_part(VORN_SHAPE& target, const VORN_SHAPE& source, float from, float to, float a, float b,
                            const fast_Bezier& table);
    static void insert_repaired(VORN_SHAPE& target, const VORN_SHAPE& source, float a, float b);

    float block_lo = 0.0f;
    float block_hi = 0.0f;
    float reach = 0.0f;
};

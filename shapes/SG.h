#pragma once

#include "shapes/SG_PARAM_BLOCK.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <cstdint>
#include <memory>
#include <vector>

// A shape generator: one modulation source made of a stack of user-drawn
// shapes that its Morph input moves through. The handle owns its parameter
// block, its shapes, the prepared morph pairs and the cached morph mix. A
// generator is used by the thread that owns it; nothing here is locked.
class SG
{
public:
    using ShapeList = std::vector<std::unique_ptr<VORN_SHAPE_Store>>;

    // A zero-filled parameter block, then init_SG.
    SG();
    SG(const SG&) = delete;
    SG& operator=(const SG&) = delete;

    // Construction values: one default shape and its morph mix.
    void init_SG();

    // Rebuilds morph_start and morph_end after any change of shapes.
    void Update_Morph();
    // shorter resegmented to the segment count of longer, keeping its own
    // segments and lining up the points the two shapes share.
    static std::unique_ptr<VORN_SHAPE_Store> Create_Morph_Extra_Point(const VORN_SHAPE_Store& shorter,
                                                                      const VORN_SHAPE_Store& longer);
    // The shape for the current Morph input.
    std::unique_ptr<VORN_SHAPE_Store> get_Current_Morph_Mix() const;
    // The blend of the prepared pair (lower, lower + 1) at fraction t.
    std::unique_ptr<VORN_SHAPE_Store> get_Morph_Mix(int lower, int upper, float t, int mode) const;
    // The cached mix, rebuilt when the Morph input, the number of shapes or
    // the stack changed; rebuilt is set to true when that happened.
    VORN_SHAPE_Store* Update_SG_LFO_SHAPE_MORPHED(bool& rebuilt);

    std::unique_ptr<SG_PARAM_BLOCK> block;
    ShapeList shapes;        // the morph stack
    ShapeList morph_start;   // per neighbouring pair: shape i matched to shape i + 1
    ShapeList morph_end;     // per neighbouring pair: shape i + 1 matched to shape i
    std::unique_ptr<VORN_SHAPE_Store> morphed;
    float morphed_position = -1.0f;   // Morph input when morphed was built
    int32_t morphed_count = -1;       // number of shapes when morphed was built
    bool morph_dirty = false;

private:
    const VORN_SHAPE_Store& shape_at(size_t index) const;
};

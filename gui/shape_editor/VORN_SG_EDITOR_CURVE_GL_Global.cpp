// The curve editor's global shape operations: the side panel's smooth,
// double, normalise, mirror, flip, roll, chop and random buttons, which the
// window turns into operation codes.

#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "gui/shape_editor/CurveRandomDraws.h"
#include "shapes/GlobalShapeOperations.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"

namespace
{
// Post_Request: send the shape to the engine at the next tick.
constexpr int32_t kSendAtNextTick = 2;
}

// Runs one operation code through run_operations and then does the follow-up that
// Global_Functions_ONLY_01 leaves out: it reselects, lights the points, asks for a send at the
// next tick, flashes the range that apply returned, lights the segments and rebuilds the move-all
// select grid.
void VORN_SG_EDITOR_CURVE_GL::Global_Functions(VORN_SHAPE* shape, int code)
{
    if (shape == nullptr || Bezier == nullptr)
        return;
    GlobalShapeOperations::Range range { 0.0f, 1.0f };
    run_operations([&](GlobalShapeOperations& ops) { range = ops.apply(*shape, code); });
    Reselect();
    Point_Light_Active = 1.0f;
    Post_Request = kSendAtNextTick;
    GlobalShapeOperations::flash_range(*shape, range);
    Segment_Light_Active = true;
    Generate_Move_All_Select_Grid(false);
}

// Applies the code to the whole shape and nothing more: no reselect, no send request, no flash and
// no grid rebuild.
void VORN_SG_EDITOR_CURVE_GL::Global_Functions_ONLY_01(VORN_SHAPE* shape, int code)
{
    if (shape == nullptr || Bezier == nullptr)
        return;
    run_operations([&](GlobalShapeOperations& ops) { ops.apply_whole(*shape, code); });
}

void VORN_SG_EDITOR_CURVE_GL::Randomize(VORN_SHAPE* shape, int tool)
{
    if (shape == nullptr || Bezier == nullptr)
        return;
    run_operations([&](GlobalShapeOperations& ops) { ops.randomize(*shape, tool); });
}

// Four CurveRandomDraws, one per Random_Gen and all on the shared Seed_Source, live on the stack
// for this call only, and ops holds pointers to them. The editor's grid, snap and selection
// settings, the flash index and the random seed are copied in, the operation runs, and the flash
// index and seed are copied back.
void VORN_SG_EDITOR_CURVE_GL::run_operations(const std::function<void(GlobalShapeOperations&)>& operation)
{
    std::array<CurveRandomDraws, kRandomGenerators> draws { CurveRandomDraws(Random_Gen[0], Seed_Source),
                                                            CurveRandomDraws(Random_Gen[1], Seed_Source),
                                                            CurveRandomDraws(Random_Gen[2], Seed_Source),
                                                            CurveRandomDraws(Random_Gen[3], Seed_Source) };
    GlobalShapeOperations ops(*Bezier, { &draws[0], &draws[1], &draws[2], &draws[3] });
    const CurveViewState& v = view_state;
    ops.grid_x = v.Grid_X;
    ops.grid_y = v.Grid_Y;
    ops.grid_snap = v.Grid_Snap;
    ops.select_mode = v.Select_Mode;
    ops.select_x1 = v.Select_X1;
    ops.select_x2 = v.Select_X2;
    // Without a current block, sync_input and rate_input keep whatever GlobalShapeOperations
    // starts them at.
    if (SG_Current != nullptr)
    {
        ops.sync_input = SG_Current->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC];
        ops.rate_input = SG_Current->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE];
    }
    ops.draw_data = Draw_Data.get();
    ops.flash_index = Flash_Index;
    std::copy(Random_Seed.begin(), Random_Seed.end(), ops.random_seed.begin());

    operation(ops);

    // Copying these back lets the next operation continue the flash sequence and the random seed.
    Flash_Index = ops.flash_index;
    std::copy(ops.random_seed.begin(), ops.random_seed.end(), Random_Seed.begin());
    // This can only turn segment lighting on; it never turns it off.
    if (ops.segments_lit)
        Segment_Light_Active = true;
}

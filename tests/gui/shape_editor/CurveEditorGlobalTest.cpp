/*
 * Tests the curve editor's global operations on a four-segment zigzag: a vertical flip over the
 * whole shape or only a selected range, and the random tools. Each test builds an SG holding that
 * one shape and binds an editor to it with a fast_Bezier table and the fixed seeds kSeeds. It then
 * calls Global_Functions with an operation code and reads the working shape back, either as values
 * at given x or as raw segment values. Each test also checks the editor's send request, glow
 * flags, flash index, grid and seed counters after the call.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "RampShapes.h"
#include "shapes/GlobalShapeOperations.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/fast_Bezier.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Ops = GlobalShapeOperations;

std::unique_ptr<SG> sg_with(std::initializer_list<VORN_SHAPE_SEGMENT_Store> segments)
{
    auto sg = std::make_unique<SG>();
    // Clearing first makes the pushed shape the SG's only one, at index 0.
    sg->shapes.clear();
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    for (const auto& s : segments)
        shape->push_segment(s);
    sg->shapes.push_back(std::move(shape));
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.0f;
    return sg;
}

// Every segment's six values, in order.
std::vector<float> values_of(const VORN_SHAPE& shape)
{
    std::vector<float> v;
    // Six floats per segment, so the zigzag gives 24 values, and equal vectors mean every segment
    // matched exactly.
    for (const auto& s : shape.segments)
        v.insert(v.end(), { s->x1, s->y1, s->c, s->d, s->x2, s->y2 });
    return v;
}

struct CurveEditorGlobal : ::testing::Test
{
    // A zigzag through (0, 0.1), (0.2, 0.9), (0.5, 0.3), (0.8, 0.7), (1, 0.2).
    CurveEditorGlobal()
        : sg(sg_with({ { 0.0f, 0.1f, 0.5f, 0.5f, 0.2f, 0.9f },
                       { 0.2f, 0.9f, 0.5f, 0.5f, 0.5f, 0.3f },
                       { 0.5f, 0.3f, 0.5f, 0.5f, 0.8f, 0.7f },
                       { 0.8f, 0.7f, 0.5f, 0.5f, 1.0f, 0.2f } })),
          editor(sg.get(), &table, kSeeds)
    {
    }

    // Samples the working shape through the fixture's table; before any operation, at(0.2f) gives
    // 0.9, the second vertex's y.
    float at(float x) { return editor.working_shape()->get_value_at_X_Position(x, table); }

    // Declaration order is construction order, so table and sg exist before editor's constructor
    // receives pointers to them.
    fast_Bezier table;
    std::unique_ptr<SG> sg;
    VORN_SG_EDITOR_CURVE_GL editor;
};

// The working shape after one operation in a fresh editor with the test's seeds.
std::vector<float> shape_after(SG* sg, const fast_Bezier& table, int code)
{
    // A fresh editor restarts its generators from kSeeds, so two calls with the same code must
    // give identical values.
    VORN_SG_EDITOR_CURVE_GL editor(sg, &table, kSeeds);
    editor.Global_Functions(editor.working_shape(), code);
    return values_of(*editor.working_shape());
}
}

TEST_F(CurveEditorGlobal, AnOperationReshapesTheWorkingShapeFlashesItAndAsksToSendIt)
{
    // The flip maps y to 1 - y, so (0.2, 0.9) reads 0.1 and (0.5, 0.3) reads 0.7.
    editor.Global_Functions(editor.working_shape(), Ops::kFlipVertical);
    EXPECT_NEAR(at(0.2f), 0.1f, 1e-6f);
    EXPECT_NEAR(at(0.5f), 0.7f, 1e-6f);
    EXPECT_EQ(editor.Post_Request, 2);
    EXPECT_EQ(editor.Point_Light_Active, 1.0f);
    EXPECT_TRUE(editor.Segment_Light_Active);
    for (const auto& s : editor.working_shape()->segments)
        EXPECT_TRUE(s->start_glow == 1.0f && s->end_glow == 1.0f && !s->start_selected);
}

TEST_F(CurveEditorGlobal, InSelectModeOnlyTheRangeChangesAndFlashes)
{
    CurveViewState& v = editor.view();
    v.Select_Mode = true;
    v.Select_X1 = 0.25f;
    v.Select_X2 = 0.75f;
    // Only vertices with x in 0.25 to 0.75 flip: (0.5, 0.3) becomes 0.7, while (0.2, 0.9) and
    // (0.8, 0.7) keep their values.
    editor.Global_Functions(editor.working_shape(), Ops::kFlipVertical);
    EXPECT_NEAR(at(0.2f), 0.9f, 1e-6f);
    EXPECT_NEAR(at(0.5f), 0.7f, 1e-6f);
    EXPECT_NEAR(at(0.8f), 0.7f, 1e-6f);
    for (const auto& s : editor.working_shape()->segments)
        EXPECT_EQ(s->start_glow, (s->x1 >= 0.25f && s->x1 <= 0.75f) ? 1.0f : 0.0f) << "x1 " << s->x1;
    EXPECT_EQ(editor.Post_Request, 2);
}

TEST_F(CurveEditorGlobal, RandomToolsRepeatTheirPatternsWithTheSameSeedsAndGiveTheGridBack)
{
    // Tempo-synced at one bar: the tools draw on 8 columns meanwhile.
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = 2.0f / 9.0f;
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE] = 7.0f / 24.0f;
    for (int code : { Ops::kRandomReorder, Ops::kRandomCurve, Ops::kRandomSequence, Ops::kRandomize })
    {
        const auto first = shape_after(sg.get(), table, code);
        EXPECT_EQ(shape_after(sg.get(), table, code), first) << "code " << code;
    }

    // A 12-column grid set before the random curve must be back afterwards, although the tools
    // draw on 8 columns while they run.
    editor.view().Grid_X = 12;
    const auto seeds_before = std::vector<juce::int64> { editor.random_seed(0), editor.random_seed(1),
                                                         editor.random_seed(2), editor.random_seed(3) };
    editor.Global_Functions(editor.working_shape(), Ops::kRandomCurve);
    EXPECT_EQ(editor.view().Grid_X, 12);
    EXPECT_EQ(editor.random_seed(2), seeds_before[2] + 1);   // the random curve's steps come from generator 2
    EXPECT_EQ(editor.Flash_Index, -1);
    EXPECT_TRUE(editor.draw_data().decay_width == 1.0f && editor.draw_data().attack_width == 0.0f);
}

// Built and run under ThreadSanitizer by the test command, and with the
// other sanitizers among the GUI tests.
#include "RampShapes.h"

#include "support/gui/FakeClock.h"
#include "support/gui/RenderThreadStandIn.h"

#include <gtest/gtest.h>


// A fake render thread builds frames while the message thread ticks and
// changes the shape: the hand-over keeps the two apart (run under TSan).
TEST(CurveEditorStress, TicksAndFramesNeverMeet)
{
    FakeClock clock;
    auto sg = sg_of(2);
    VORN_SG_EDITOR_CURVE_GL editor(sg.get(), nullptr, kSeeds);
    editor.setVisible(true);
    RenderThreadStandIn render([&] { return editor.build_frame({ 0, 0, 320, 120 }, 1.0f); });
    uint32_t now = clock.now;
    for (int i = 0; i < 400; ++i)
    {
        editor.view().Select_Mode = (i / 50) % 2 == 0;
        editor.view().Hover_X = (i % 100) / 100.0f;
        editor.mark_shapes_replaced();
        if (i % 20 == 0)
            editor.working_shape()->insert_point_in_segment(0, 0.001f * (i + 1), 0.5f, true);
        now += 3;
        editor.tick(now);
    }
    EXPECT_GE(render.wait_for_frames(20), 20);
}

// Built and run under ThreadSanitizer by the test command, and with the
// other sanitizers among the GUI tests.
#include "MainViewInteraction.h"

#include "support/gui/RenderThreadStandIn.h"

#include <gtest/gtest.h>

namespace
{
using FrontPanelStress = MainViewInteraction;
}

// A fake render thread builds frames while the message thread drags a knob,
// presses the grid and copies host values into the knobs: each knob value is
// written and read whole (run under TSan).
TEST_F(FrontPanelStress, KnobDragsAndHostValuesMeetFramesOnlyThroughWholeValues)
{
    RenderThreadStandIn render([this] {
        bool complete = false;
        return view.build_frame({ 0, 0, kPanelW, kPanelH }, 1.0f, complete) && complete;
    });
    for (int i = 0; i < 300; ++i)
    {
        FFX_Pointer knob = pointer(centre(kKnob));
        view.pointer_down(knob);
        knob.position.y -= static_cast<float>(i % 40);
        view.pointer_dragged(knob);
        view.pointer_up(knob);
        const FFX_Pointer cell = pointer(centre(kGrid) + juce::Point<float>(i % 2 == 0 ? -10.0f : 10.0f, 0.0f));
        view.pointer_down(cell);
        view.pointer_up(cell);
        host.params[kStepped].float_param->setValueNotifyingHost(static_cast<float>(i % 5) * 0.25f);
        view.mirror_host_params(&host.list);
        view.tick();
    }
    EXPECT_GE(render.wait_for_frames(20), 20);
    EXPECT_EQ(view.element(kStepped)->value_in, 1.0f);
}

#pragma once

#include "../FakeEditorComponents.h"
#include "gui/VORN_GUI_MAIN.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/ScreenWait.h"

#include <memory>

// A curve editor in a small desktop window, bound to a copy of the built-in
// structure's Dry/Wet sequencer through a record 521 that the root component
// delivers, as the engine's answer to opening the shape editor would.
class CurveEditorHarness
{
public:
    // The sequencer's place in the built-in structure.
    static constexpr int kSequencer = 34;

    CurveEditorHarness(int width, int height);
    ~CurveEditorHarness();

    VORN_SG_EDITOR_CURVE_GL& editor() { return *curve; }
    // The root's copy that the editor is bound to; null when the structure lacks it.
    SG* bound_SG() { return root.SG_copy(); }
    // Shows the view (no cover) and pumps until `frames` more frames were drawn.
    bool draw_frames(int frames, int timeout_ms = kScreenWaitMs);
    // What the X server shows of the window.
    juce::Image grab();

private:
    // The root's shape editor, with the real curve editor in place of the fake.
    struct ShapeEditor : FakeShapeEditor
    {
        CurveEditorReceiver* curve_editor() override { return real; }
        CurveEditorReceiver* real = nullptr;
    };

    FakeUiServices dialogs;
    FakeMainView main_view;
    ShapeEditor shape_editor;
    FakePresetBar preset_bar;
    VORN_GUI_MAIN root;
    std::unique_ptr<VORN_SG_EDITOR_CURVE_GL> curve;
    std::unique_ptr<DesktopWindow> window;
};

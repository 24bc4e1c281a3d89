// The curve editor's mouse callbacks: each maps the pointer into view pixels
// and hands the gesture to select mode while that tool is on. Shift is read
// in real time, as the user may press or release it during a drag.

#include "gui/InputState.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

namespace
{
constexpr int kSelectTool = 4;
}

juce::Point<float> VORN_SG_EDITOR_CURVE_GL::view_pixels(juce::Point<float> position) const
{
    const CurveViewState& v = view_state;
    const float w = static_cast<float>(juce::jmax(1, getWidth()));
    const float h = static_cast<float>(juce::jmax(1, getHeight()));
    return { ((position.x / w - 0.5f) / v.View_Scale_X + 0.5f) * v.View_Width_Px,
             ((position.y / h - 0.5f) / v.View_Scale_Y + 0.5f) * v.View_Height_Px };
}

void VORN_SG_EDITOR_CURVE_GL::mouseMove(const juce::MouseEvent& e)
{
    if (Select == nullptr || view_state.Edit_Tool != kSelectTool)
        return;
    const auto p = view_pixels(e.position);
    Select->hover(p.x, p.y, InputState::modifiers());
}

void VORN_SG_EDITOR_CURVE_GL::mouseDown(const juce::MouseEvent& e)
{
    select_gesture = Select != nullptr && view_state.Edit_Tool == kSelectTool && e.mods.isLeftButtonDown();
    if (! select_gesture)
        return;
    const auto p = view_pixels(e.position);
    Select->press(p.x, p.y);
}

void VORN_SG_EDITOR_CURVE_GL::mouseDrag(const juce::MouseEvent& e)
{
    if (! select_gesture)
        return;
    const auto p = view_pixels(e.position);
    Select->drag(p.x, p.y, static_cast<float>(e.getDistanceFromDragStartX()),
                 static_cast<float>(e.getDistanceFromDragStartY()), InputState::modifiers());
}

void VORN_SG_EDITOR_CURVE_GL::mouseUp(const juce::MouseEvent& e)
{
    if (! select_gesture)
        return;
    select_gesture = false;
    Flash_Index = 0;   // a smoothing after this edit starts its series again
    const auto p = view_pixels(e.position);
    Select->release(p.x, p.y, e.mouseWasDraggedSinceMouseDown());
}

void VORN_SG_EDITOR_CURVE_GL::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (! select_gesture)
        return;
    const auto p = view_pixels(e.position);
    if (! Select->double_click_start_marker(p.x, p.y))
        Select->double_click_range();
}

// The curve editor's overlay: click rings, "SHIFT DOWN", the note name, the
// operation banner, "SELECT MODE" and the cover, painted on the message
// thread into an image that the render thread draws over each frame.
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

CurveOverlay::State VORN_SG_EDITOR_CURVE_GL::overlay_state() const
{
    const CurveViewState& v = view_state;
    CurveOverlay::State s;
    s.width = getWidth();
    s.height = getHeight();
    s.click_display = Click_Display;
    s.click_left_fade = Click_Left_Fade;
    s.click_right_fade = Click_Right_Fade;
    s.click_double = Click_Double;
    s.click_x = Click_X;
    s.click_y = Click_Y;
    s.shift_fade = Shift_Fade;
    s.note_fade = Note_Readout_Fade;
    s.note = CurveOverlay::note_of(v.Scale_Root, Note_Step);
    s.banner_fade = Banner_Fade;
    s.banner_code = Banner_Code;
    s.select_x1 = v.Select_X1;
    s.select_x2 = v.Select_X2;
    s.select_mode_fade = v.Select_Mode_Fade;
    s.cover_level = cover_level;
    return s;
}

void VORN_SG_EDITOR_CURVE_GL::paint(juce::Graphics& g)
{
    CurveOverlay::paint(g, CurveOverlay::layout(overlay_state()));
}

// Only a changed layout paints again; an empty one hands over no image, so
// a quiet editor draws nothing extra.
void VORN_SG_EDITOR_CURVE_GL::paint_overlay_image()
{
    CurveOverlay::Layout items = CurveOverlay::layout(overlay_state());
    if (items == painted_overlay)
        return;
    painted_overlay = std::move(items);
    juce::Image layer;
    if (! painted_overlay.empty())
    {
        layer = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g(layer);
        CurveOverlay::paint(g, painted_overlay);
    }
    overlay_image.publish(layer);
}

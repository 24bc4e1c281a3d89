/*
 * Computes every child's and painted part's place from the bar's width and height as fixed
 * fractions, rounded with nint. Only the meters and the two sliding panels depend on state. The
 * meters hide while either panel is fully revealed, and a pinned meter takes the full height.
 */
#include "gui/preset_bar/PresetBarLayout.h"

#include <cmath>

int PresetBarLayout::nint(double x) { return (int) std::nearbyint(x); }

PresetBarLayout::Panel PresetBarLayout::slide(float reveal, int span, int right, int height)
{
    // Width grows with the square root of the reveal: with span 300, reveal 0.25 gives 150 and a
    // left edge at right - 150; below one pixel the panel is hidden but keeps its x.
    const int w = (int) (std::sqrt(reveal) * (float) span);
    const int x = (int) ((float) right - (float) w);
    if (w >= 1)
        return { { x, 0, w, height }, true };
    return { { x, 0, 0, height }, false };
}

PresetBarLayout PresetBarLayout::compute(int W, int H, int pinned, float help_reveal, float settings_reveal)
{
    PresetBarLayout l;
    l.selector = { nint(0.2 * W), nint(0.18 * H), nint(0.2 * W), nint(0.64 * H) };
    l.plus = { nint(0.38 * W), 0, nint(0.05 * W), H };
    l.help_toggle = { W - 2 * H, 0, H, H };
    l.gear_toggle = { W - H, 0, H, H };

    // The exact test against 1.0 holds because the reveals are clamped to exactly 1 when fully
    // out.
    const bool show = help_reveal != 1.0f && settings_reveal != 1.0f;
    const int M = nint(0.5 * W);
    const int Mw = M - 2 * H;
    const int half = nint(0.5 * H);
    switch (pinned)
    {
        case InputPinned:
            l.input_meter = { M, 0, Mw, H };
            // With the input pinned, the output meter gets the full area too but stays hidden.
            l.output_meter = { M, 0, Mw, H };
            l.input_shown = show;
            break;
        case OutputPinned:
            l.input_meter = { M, 0, Mw, half };
            l.output_meter = { M, 0, Mw, H };
            l.output_shown = show;
            break;
        default:
            l.input_meter = { M, 0, Mw, half };
            l.output_meter = { M, half, Mw, half };
            l.input_shown = l.output_shown = show;
            break;
    }

    // E.g. W 800, H 50: span 453 - 100 = 353 and right edge 347 + 353 = 700, where the help toggle
    // starts.
    l.panel_span = nint(0.566 * W) - 2 * H;
    l.panel_right = nint(0.434 * W) + l.panel_span;
    l.help = slide(help_reveal, l.panel_span, l.panel_right, H);
    l.settings = slide(settings_reveal, l.panel_span, l.panel_right, H);

    l.caption = { nint(0.105 * W), 0, nint(0.07 * W), H };
    l.star_centre = { 0.186f * (float) W, 0.5f * (float) H };
    l.star_scale = (float) H / 55.0f;
    l.star_left = nint(0.176 * W);
    l.star_right = l.star_left + nint(0.02 * W);
    l.logo = { nint(-0.022 * W), nint(0.22 * H), nint(0.15 * W), nint(0.56 * H) };
    l.logo_hover = { 0, 0, nint(0.1 * W), nint(0.8 * H) };
    if (pinned == None)
    {
        l.input_label = { nint(0.405 * W), 0, nint(0.09 * W), half };
        l.output_label = { nint(0.405 * W), half, nint(0.09 * W), half };
        l.label_height = 0.204f * (float) H;
    }
    else
    {
        const juce::Rectangle<int> whole { nint(0.405 * W), 0, nint(0.085 * W), H };
        (pinned == InputPinned ? l.input_label : l.output_label) = whole;
        l.label_height = 0.408f * (float) H;
    }
    return l;
}

/*
 * Draws a rotary knob over a record it does not own, and edits that record's value from mouse
 * drags and double-clicks. It tells its parent about press, change and release through command
 * messages. A press hides the pointer and anchors a start value. Each drag computes the new value
 * from the vertical distance since the press, and the release puts the pointer back. Paint reads
 * value for the pointer and shown_value for the blue arc, so data must be set before any event or
 * paint reaches the knob.
 */
#include "gui/widgets/VORN_SG_KNOB.h"

#include "gui/platform/InputState.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kKnobDefaultSize = 512;
// A 512-pixel knob takes clicks within 150 pixels of its centre.
constexpr float kKnobHitRadius = 150.0f / 512.0f;
constexpr juce::uint32 kTrack = 0xff212121;
constexpr juce::uint32 kLiveArc = 0xff52a8f1;
constexpr juce::uint32 kLiveArcOverlay = 0x0852a8f1;
constexpr juce::uint32 kCentreMark = 0xffcacaca;
constexpr juce::uint32 kHighlight = 0x364169e1;
constexpr juce::uint32 kPointer = 0xffe7e7e7;
// A centred knob this close to its middle shows a mark instead of an arc.
constexpr float kCentreBand = 0.002f;
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

juce::Path ring_sector(float cx, float cy, float half_side, float from, float to, float inner)
{
    juce::Path path;
    path.addPieSegment(cx - half_side, cy - half_side, 2 * half_side, 2 * half_side, from, to, inner);
    return path;
}
}

VORN_SG_KNOB::DragStep VORN_SG_KNOB::drag_step(float start, int pixels_down)
{
    // Example: from start 0.2, a drag 100 pixels down gives c = 0.4 and value 0, and the start
    // becomes 0.4. At 90 pixels the value is then 0.04 at once. From 0.9, a drag 50 pixels up
    // gives c = -0.2, value 1 and start 0.8.
    const float c = (float) pixels_down * kValuePerPixel;
    const float v = juce::jlimit(0.0f, 1.0f, start - c);
    if (v == 0.0f)
        return { v, c };
    if (v == 1.0f)
        return { v, 1.0f + c };
    return { v, start };
}

VORN_SG_KNOB::VORN_SG_KNOB()
{
    setOpaque(false);
    setSize(kKnobDefaultSize, kKnobDefaultSize);
}

VORN_SG_KNOB::~VORN_SG_KNOB() = default;

void VORN_SG_KNOB::post_to_parent(int message)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_SG_KNOB::mouseEnter(const juce::MouseEvent&) { repaint(); }

void VORN_SG_KNOB::mouseExit(const juce::MouseEvent&) { repaint(); }

void VORN_SG_KNOB::mouseDown(const juce::MouseEvent& e)
{
    drag_start_value = data->value;
    // The pointer is hidden and the drag may run past the screen edge.
    e.source.enableUnboundedMouseMovement(true);
    setMouseCursor(juce::MouseCursor::NoCursor);
    pressed = true;
    post_to_parent(kPressed);
}

void VORN_SG_KNOB::mouseDrag(const juce::MouseEvent& e)
{
    const DragStep step = drag_step(drag_start_value, e.getDistanceFromDragStartY());
    drag_start_value = step.start;
    data->value = step.value;
    post_to_parent(kChanged);
    repaint();
}

void VORN_SG_KNOB::mouseUp(const juce::MouseEvent& e)
{
    // The pointer goes back to the press point, unless a release read late
    // finds it already moved on toward the user's next click.
    const bool unmoved = InputState::pointer_is_at(localPointToGlobal(e.position).roundToInt());
    e.source.enableUnboundedMouseMovement(false, true);
    if (unmoved)
        InputState::move_pointer_from(InputState::pointer().roundToInt(),
                                      localPointToGlobal(e.mouseDownPosition).roundToInt());
    setMouseCursor(juce::MouseCursor::ParentCursor);
    pressed = false;
    post_to_parent(kReleased);
    repaint();
}

void VORN_SG_KNOB::mouseDoubleClick(const juce::MouseEvent&)
{
    data->value = data->default_value;
    post_to_parent(kChanged);
    repaint();
}

bool VORN_SG_KNOB::hitTest(int x, int y)
{
    const float dx = (float) x - (float) getWidth() / 2;
    const float dy = (float) y - (float) getHeight() / 2;
    return std::sqrt(dx * dx + dy * dy) < kKnobHitRadius * (float) getHeight();
}

bool VORN_SG_KNOB::shows_centre_mark() const
{
    // angle_of(0.5) points exactly straight up, where a centred arc has almost no length, so a
    // mark stands in for it.
    return data->style == 1 && std::abs(data->shown_value - 0.5f) < kCentreBand;
}

juce::Path VORN_SG_KNOB::live_arc(float cx, float cy, float r) const
{
    // In centred style the arc starts straight up, at 2π, so values below the middle draw it
    // anticlockwise. The other style starts at angle_of(0), which is 1.3π.
    const float from = data->style == 1 ? kTwoPi : angle_of(0.0f);
    return ring_sector(cx, cy, 1.07f * r, from, angle_of(data->shown_value), 0.64f);
}

void VORN_SG_KNOB::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    const float hf = (float) h;
    // At 512 pixels, big_r is 254 and r is about 196. The track's outer radius is then about 211,
    // and its inner radius is 60 percent of that.
    const float big_r = (float) (std::min(w / 2, h / 2) - 2);
    const float r = big_r * 0.82f * 0.94f;
    const float cx = (float) w / 2;
    const float cy = hf / 2;

    const juce::Path track = ring_sector(cx, cy, 1.08f * r, angle_of(0.0f), angle_of(1.0f), 0.6f);
    g.setColour(juce::Colour(kTrack));
    g.fillPath(track);

    if (shows_centre_mark())
    {
        g.setColour(juce::Colour(kCentreMark));
        g.fillPath(ring_sector(cx, cy, 1.07f * r, kTwoPi - 0.08f, kTwoPi + 0.08f, 0.64f));
    }
    else
    {
        g.setColour(juce::Colour(kLiveArc));
        g.fillPath(live_arc(cx, cy, r));
    }

    g.setColour(juce::Colours::black);
    // The track's outline stroke scales with height, about 10 pixels at 512.
    g.strokePath(track, juce::PathStrokeType(hf * 0.0061f * 3.18f, juce::PathStrokeType::mitered,
                                             juce::PathStrokeType::butt));

    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colours::black);
    g.fillEllipse(bounds.reduced(0.2f * hf));
    g.setColour(juce::Colours::darkgrey);
    g.drawEllipse(bounds.reduced(0.22f * hf), 1.0f);

    if (highlighted)
    {
        g.setColour(juce::Colour(kHighlight));
        g.fillEllipse(bounds.reduced(0.22f * (float) w));
    }

    // angle_of maps 0 to 1.3π and 1 to 2.7π, a 252-degree clockwise sweep. The sin and cos below
    // turn the angle into screen points, with y growing downwards.
    const float theta = angle_of(data->value);
    auto at_radius = [&](float rho) { return juce::Point<float>(cx + rho * std::sin(theta), cy - rho * std::cos(theta)); };
    const juce::Point<float> inner = at_radius(0.15f * big_r);
    const juce::Point<float> outer = at_radius(0.46f * big_r);
    const float thickness = 0.05f * hf;
    g.setColour(juce::Colour(kPointer));
    g.drawLine({ inner, outer }, thickness);
    for (const auto& end : { inner, outer })
        g.fillEllipse(end.x - thickness / 2, end.y - thickness / 2, thickness, thickness);

    // A faint second pass of the arc is drawn over the pointer and the disc.
    if (! shows_centre_mark())
    {
        g.setColour(juce::Colour(kLiveArcOverlay));
        g.fillPath(live_arc(cx, cy, r));
    }
}

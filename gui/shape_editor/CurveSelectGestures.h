#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Select mode's part of the curve editor's mouse gestures. The editor runs
// the steps every tool shares (mapping, hit test, the request to send the
// shape, the grab and release bookkeeping) and hands over at these points
// while select mode is on; positions are view pixels, distances component
// pixels from the press.
class CurveSelectGestures
{
public:
    virtual ~CurveSelectGestures() = default;

    // The pointer moves with no button held, after the steps every move
    // shares and the hit test; gives the cursor a press here calls for, or
    // none to keep the one shown.
    virtual std::optional<juce::MouseCursor::StandardCursorType> hover(float, float) { return std::nullopt; }

    // A left press, after the hit test (points and the last end only).
    virtual void press(float x, float y) = 0;
    // A drag event, after the steps common to every drag.
    virtual void drag(float x, float y, float dx, float dy) = 0;
    // A left release, after the grab is let go; moved: the pointer moved since the press.
    virtual void release(bool moved) = 0;
    // A double click, before its hit test; true when it reset the START
    // marker, which ends the double click.
    virtual bool reset_start(float x, float y) = 0;
    // A double click, after the commands of its hit test.
    virtual void toggle_range() = 0;
};

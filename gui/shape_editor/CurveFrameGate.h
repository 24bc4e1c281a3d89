#pragma once

// Decides at the start of each curve-editor frame whether it draws: a full
// cover leaves the view black, and after the view moved to a display at
// another position the next eight frames draw nothing while the new
// display settles. Render thread only.
class CurveFrameGate
{
public:
    static constexpr int kBlankFramesAfterMove = 8;

    enum class Frame
    {
        black,   // covered: opaque black, nothing else
        blank,   // after a display change: transparent, nothing drawn
        draw
    };

    explicit CurveFrameGate(int display_signature) : signature(display_signature) {}

    Frame next(float cover_level, int display_signature)
    {
        if (cover_level >= 1.0f)
            return Frame::black;
        if (display_signature != signature)
        {
            signature = display_signature;
            frames_left = kBlankFramesAfterMove - 1;
        }
        if (frames_left >= 0)
        {
            --frames_left;
            return Frame::blank;
        }
        return Frame::draw;
    }

private:
    int signature;
    int frames_left = -1;
};

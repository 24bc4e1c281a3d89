#pragma once

#include "engine/FX_Param.h"

// The On fade of one effect kind: when On switches, the processed signal is
// blended in or out over 200 samples against the input it replaced, so that
// switching never clicks. The input is kept in copies made when the kind is
// created, so a running fade allocates nothing.
class FX_Fade
{
public:
    // Level change per sample: 200 samples from silent to full.
    static constexpr float kStep = 0.005f;

    // Call first in a sub-block. Starts a fade-in from 0; false when the
    // effect is off and fully faded out, so the kind is bypassed.
    bool start(bool on);
    // True while the sub-block must be blended (fading in or out).
    bool is_running(bool on) const { return !on || level < 1.0f; }
    // Keeps the kind's input for the blend when the fade runs.
    void keep_input(const float* left, const float* right, bool on, int count);
    // Blends the processed signal with the kept input, sample by sample,
    // moving the level by one step per sample. True when a fade-out reached
    // 0 in this sub-block: the kinds that forget their memory when switched
    // off do it then.
    bool blend(float* left, float* right, bool on, int count);
    // Moves the level as blend would, leaving the audio alone.
    void advance(bool on, int count);

    float get_level() const { return level; }

private:
    static float next_level(float level, bool on);

    float level = 0.0f;
    float pre_left[kFXSubBlock] = {};
    float pre_right[kFXSubBlock] = {};
};

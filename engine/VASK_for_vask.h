#pragma once

#include "engine/VASK_Capture.h"

// Loop recorder of the Vask effect: the shared recorder, measuring the peak
// of every capture and blend so the effect can normalise the loop it plays,
// and holding the effect's normalisation amount.
class VASK_for_vask : public VASK_Capture
{
public:
    explicit VASK_for_vask(double sample_rate);

    // Forgets every slot and peak for a new sample rate (see
    // VASK_Capture::reset_slots); the normalisation amount returns to 1.
    void reset(double sample_rate);

    // Captures (amount >= 1) or blends (0 < amount < 1) one period of half
    // the frequency into a slot; amount <= 0 does nothing. offset is the
    // trigger's sample within the current sub-block, 0 for a blend.
    void VASK_Trig(double frequency, int offset, float amount);

    // Largest absolute sample of the slot's last capture or blend; -1 when
    // that wrote nothing, 0 before any.
    float get_peak(int slot) const { return peak[slot]; }

    // 0 plays loops as captured, 1 lifts their peak to full scale.
    float get_normalisation_amount() const { return normalisation_amount; }
    void set_normalisation_amount(float amount) { normalisation_amount = amount; }

private:
    float peak[kSlotCount] = {};
    float normalisation_amount = 1.0f;
};

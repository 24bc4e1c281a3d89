/*
 * Passes each Vask trigger with a positive amount to the shared recorder, and keeps for each slot
 * the peak that its write returned.
 */
#include "engine/VASK_for_vask.h"

VASK_for_vask::VASK_for_vask(double sample_rate)
    : VASK_Capture(sample_rate)
{
}

void VASK_for_vask::reset(double sample_rate)
{
    reset_slots(sample_rate);
    peak[0] = 0.0f;
    peak[1] = 0.0f;
    normalisation_amount = 1.0f;
}

void VASK_for_vask::VASK_Trig(double frequency, int offset, float amount)
{
    if (!(amount > 0.0f))
        return;
    Target target;
    if (!choose_target(frequency, amount, target))
        return;
    // A capture sets the newly active slot's peak; a blend replaces the peak of the slot that is
    // playing.
    peak[target.slot] = write_slot(target, get_start(target.length, offset), amount);
    if (target.capture)
        finish_capture(target);
}

#pragma once

#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"

// The OldFilter effect: it has the Filter's parameters but passes the audio
// unchanged; only its On fade moves.
class Cycler_FX_OldFilter : public FX_Kind
{
public:
    enum Param
    {
        kCutoff = 0,
        kResonance = 1,
        kType = 2,
        kLeftRight = 3,
        kDryWet = 4,
        kOn = 5
    };

    // One sub-block: the audio is left as it is.
    void process(const FX_Param* params, bool on, int count);
    void process(const FX_Block& b) override { process(b.params, b.on, b.count); }

private:
    FX_Fade fade;
};

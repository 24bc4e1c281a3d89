#pragma once

#include "engine/FX_Param.h"

// One sub-block as a slot hands it to its kind: the working buffers, the
// sub-block as it entered the chain, the trigger record and the parameters'
// values, with On already read from its parameter.
struct FX_Block
{
    float* left = nullptr;
    float* right = nullptr;
    const float* chain_left = nullptr;    // null: the slot's own input
    const float* chain_right = nullptr;
    const int* trig = nullptr;            // null: no triggers
    const FX_Param* params = nullptr;     // in the kind's parameter index order
    bool on = false;
    int count = 0;                        // 1 to kFXSubBlock
};

// The state of one effect kind inside a slot, own effect or library
// adapter alike. The slot owns exactly one and talks to it only through
// this interface, so that a kind is named in a single row of the kinds'
// table and nowhere else in the slot.
class FX_Kind
{
public:
    virtual ~FX_Kind() = default;

    // Adapts the state to a rate (the slot passes 44100 for rates below
    // 2000 Hz); kinds that do not depend on the rate keep what they have.
    virtual void set_Samplerate(double /*sample_rate*/) {}
    // One sub-block in place, with the kind's fade and mix.
    virtual void process(const FX_Block& block) = 0;
    // Silences the kind's memory after a preset load or a transport jump;
    // kinds without audio history keep what they have.
    virtual void Clear_Buffers() {}
    // Starts the kind's filters, lines or plug-in from silence after one of
    // its sub-blocks turned non-finite; kinds whose state cannot keep such a
    // value keep what they have.
    virtual void restart(double /*sample_rate*/) {}
};

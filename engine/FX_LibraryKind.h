#pragma once

#include "engine/FX_Kind.h"
#include "engine/NV_Adapter.h"

// A library kind inside a slot: its adapter, handed Dry/Wet's values apart
// from the others.
class FX_LibraryKind : public FX_Kind
{
public:
    FX_LibraryKind(const NV_KindConfig& config, int dry_wet_index, double sample_rate);

    void set_Samplerate(double sample_rate) override;
    void restart(double sample_rate) override { set_Samplerate(sample_rate); }
    void process(const FX_Block& block) override;

private:
    NV_Adapter adapter;
    int dry_wet_index;
};

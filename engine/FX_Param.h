#pragma once

// Longest sub-block the chain hands to an effect slot.
constexpr int kFXSubBlock = 64;

// One parameter's values for a sub-block, as its modulation node delivers
// them: a single value for the whole sub-block, or one value per sample.
struct FX_Param
{
    const float* values = nullptr;   // one value, or one per sample when per_sample
    bool per_sample = false;

    // The sub-block's value; when it runs per sample, its first sample's.
    float block() const { return values[0]; }
    // Sample i's value, or the block value for every sample.
    float at(int i) const { return per_sample ? values[i] : values[0]; }
    // The value of the sub-block's last sample.
    float last(int count) const { return per_sample ? values[count - 1] : values[0]; }
    // Dry/Wet-style test: a block value of exactly v.
    bool is_block_value(float v) const { return !per_sample && values[0] == v; }
};

/*
 * Applies level and pan in place, taking the dry signal from the chain input or from the slot's
 * own input according to Main D/W, with block-constant settings settled by take_shortcut before
 * any copying.
 */
#include "engine/Cycler_FX_Volume.h"

#include <cstring>

namespace
{

// Values this close to the ends count as the ends.
constexpr float kNearlyOne = 0.99999f;
constexpr float kNearlyZero = 1e-7f;

}   // namespace

void Cycler_FX_Volume::process(float* left, float* right, const float* chain_left, const float* chain_right,
                               const FX_Param* params, bool on, int count)
{
    if (!fade.start(on))
        return;
    // Without a chain input the slot's own input is the dry signal.
    if (chain_left == nullptr || chain_right == nullptr)
    {
        chain_left = left;
        chain_right = right;
    }

    const bool main_dry_wet = params[kMainDryWet].block() > 0.5f;
    if (take_shortcut(left, right, chain_left, chain_right, params, on, main_dry_wet, count))
        return;

    if (main_dry_wet)
        dry.keep(chain_left, chain_right, count);
    else
        dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);

    apply_gain_and_pan(left, right, params[kLevel], params[kPan], count);
    dry.mix(left, right, params[kDryWet], count);
    fade.blend(left, right, on, count);
}

bool Cycler_FX_Volume::take_shortcut(float* left, float* right, const float* chain_left, const float* chain_right,
                                     const FX_Param* params, bool on, bool main_dry_wet, int count) const
{
    const FX_Param& level = params[kLevel];
    const FX_Param& pan = params[kPan];
    const FX_Param& dry_wet = params[kDryWet];
    // Shortcuts hold only once the on/off fade has finished and Level, Pan and Dry/Wet are each
    // constant over the sub-block.
    const bool fully_on = !fade.is_running(on);
    if (!fully_on || level.per_sample || pan.per_sample || dry_wet.per_sample)
        return false;

    const size_t bytes = sizeof(float) * static_cast<size_t>(count);
    if (level.block() >= kNearlyOne && dry_wet.block() >= kNearlyOne && pan.block() == 0.5f)
        return true;
    if (level.block() <= kNearlyZero && dry_wet.block() >= kNearlyOne)
    {
        std::memset(left, 0, bytes);
        std::memset(right, 0, bytes);
        return true;
    }
    if (dry_wet.block() <= kNearlyZero)
    {
        if (main_dry_wet)
        {
            // Fully dry with Main D/W means the chain input is the output; memmove allows
            // chain_left to be left itself after the fallback in process, and without Main D/W the
            // input already is the dry signal.
            std::memmove(left, chain_left, bytes);
            std::memmove(right, chain_right, bytes);
        }
        return true;
    }
    return false;
}

void Cycler_FX_Volume::apply_gain_and_pan(float* left, float* right, const FX_Param& level, const FX_Param& pan,
                                          int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float p = pan.at(i);
        const float v = level.at(i);
        // Pan 0.5 gives 1 and 1; 0 gives 1.5 and 0; 0.25 gives 1.25 and 0.5; 0.75 gives 0.5 and
        // 1.25.
        const float gain_left = p >= 0.5f ? 2.0f - 2.0f * p : 1.5f - p;
        const float gain_right = p <= 0.5f ? 2.0f * p : p + 0.5f;
        left[i] = left[i] * gain_left * v;
        right[i] = right[i] * gain_right * v;
    }
}

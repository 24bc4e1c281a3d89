#include "shapes/SG_Processor.h"

#include "shapes/SG.h"
#include "shapes/SG_SyncTables.h"

#include <algorithm>
#include <cmath>

namespace
{

enum SyncType
{
    kSyncTempo = 2,
    kSyncHz = 3,
    kSyncNote = 4
};

constexpr double kMinSeconds = 0.001;
constexpr double kSecondsSpan = 7.999;
constexpr double kMinHz = 0.125;
constexpr double kHzSpan = 999.875;
constexpr int kLastTempoStep = kTempoSteps - 1;
constexpr int kLastNote = kNoteCount - 1;
// Nearest-entry searches start from a distance every entry beats.
constexpr double kFarAway = 10000000.0;

// Index among last + 1 steps, each step centred on k / last.
int step_index(float v, int last)
{
    if (v >= 1.0f)
        return last;
    if (!(v > 0.0f))
        return 0;
    const float n = static_cast<float>(last);
    const float half_step = 1.0f / (2.0f * n);
    return std::clamp(static_cast<int>(std::floor((v + half_step) * n)), 0, last);
}

double fourth_power(double v)
{
    return v * v * v * v;
}

float fourth_root_01(double r)
{
    // NaN and negative ratios read as 0.
    if (!(r > 0.0))
        r = 0.0;
    r = std::min(r, 1.0);
    return static_cast<float>(std::sqrt(std::sqrt(r)));
}

}   // namespace

double SG_Processor::SYNC_Translate_01_to_Real_Second(float value, int type) const
{
    const double v = value;
    switch (type)
    {
    case kSyncTempo:
        return mult_values[step_index(value, kLastTempoStep)] * sg_bar_in_seconds();
    case kSyncHz:
        return 1.0 / (kHzSpan * fourth_power(v) + kMinHz);
    case kSyncNote:
        return note_period_in_seconds(step_index(value, kLastNote));
    default:
        return kSecondsSpan * fourth_power(v) + kMinSeconds;
    }
}

float SG_Processor::SYNC_Translate_Real_Second_to_01(double seconds, int type) const
{
    switch (type)
    {
    case kSyncTempo:
    {
        const double bars = seconds / sg_bar_in_seconds();
        int best = 0;
        double best_distance = kFarAway;
        // The last step, 1/16 bar, is never chosen: the search stops at 1/15.
        for (int k = 0; k < kLastTempoStep; ++k)
        {
            const double distance = std::fabs(mult_values[k] - bars);
            if (distance < best_distance)
            {
                best_distance = distance;
                best = k;
            }
        }
        return best == 0 ? 0.0f : 0.041666668f * static_cast<float>(best);
    }
    case kSyncHz:
        return fourth_root_01((1.0 / seconds - kMinHz) / kHzSpan);
    case kSyncNote:
    {
        const auto& table = all_Note_Second();
        int best = 0;
        double best_distance = kFarAway;
        for (int n = 0; n < kNoteCount; ++n)
        {
            const double distance = std::fabs(static_cast<double>(table[static_cast<size_t>(n)]) - seconds);
            if (distance < best_distance)
            {
                best_distance = distance;
                best = n;
            }
        }
        if (best == 0)
            return 0.0f;
        if (best == kLastNote)
            return 1.0f;
        return static_cast<float>(best) * 0.007874016f;
    }
    default:
        return fourth_root_01((seconds - kMinSeconds) / kSecondsSpan);
    }
}

double SG_Processor::sg_bar_in_seconds() const
{
    return sg != nullptr ? sg->block->SG_SYNC_BAR_IN_SECOND : 4.0;
}

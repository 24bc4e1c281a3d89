#pragma once

#include <cstdint>

// Trigger record of one sub-block: word k holds the trigger bits raised at
// sample k, words 64 and 65 stay 0, word 66 is the OR of the whole sub-block.
struct SG_TRIG_BLOCK
{
    static constexpr int kSampleWords = 64;
    static constexpr int kSummaryWord = 66;
    static constexpr int kWords = 67;

    int32_t words[kWords] = {};
};

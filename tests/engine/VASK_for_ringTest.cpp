#include "engine/VASK_for_ring.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr int kWritten = 1000;
constexpr int64_t kNominalStart = kWritten - 2 * 200;   // a 440 Hz capture at 44.1 kHz

// The right channel tells where a sample was written; the signs of both
// channels before and after `change` steer the zero-crossing search.
struct SignCase
{
    const char* name;
    float left_before;
    float left_after;
    float right_before;
    float right_after;
    int64_t change;   // first sample with the "after" signs
    int64_t start;    // expected first sample of the loop
};

float marker(int64_t index)
{
    return static_cast<float>(index + 1) / 4096.0f;
}

}   // namespace

TEST(VASK_for_ring, CaptureStartsAtTheLeftChannelsRiseBeforeTheChannelsProductTurnsNegative)
{
    const SignCase cases[] = {
        // the product turns positive 100 samples back: the left channel rises there
        {"left rises", -1.0f, 1.0f, 1.0f, 1.0f, kNominalStart - 100, kNominalStart - 100},
        // the product changes through the right channel: no rise of the left within 16 samples
        {"right rises", 1.0f, 1.0f, -1.0f, 1.0f, kNominalStart - 100, kNominalStart - 112 + 16},
        // the product never turns negative: the start stays
        {"no sign change", 1.0f, 1.0f, 1.0f, 1.0f, kNominalStart - 100, kNominalStart},
        // the change lies beyond the farthest coarse step
        {"too far back", -1.0f, 1.0f, 1.0f, 1.0f, kNominalStart - 500, kNominalStart},
    };
    for (const SignCase& c : cases)
    {
        auto recorder = std::make_unique<VASK_for_ring>(44100.0);
        for (int64_t i = 0; i < kWritten; ++i)
        {
            const bool after = i >= c.change;
            const float left = (after ? c.left_after : c.left_before) * marker(i);
            const float right = (after ? c.right_after : c.right_before) * marker(i);
            recorder->write_history(&left, &right, 1);
        }
        recorder->VASK_Trig(440.0, 0, 1.0f);
        EXPECT_EQ(recorder->get_slot_sample(1, 0, 0), (c.start >= c.change ? c.left_after : c.left_before) * marker(c.start))
            << c.name;
        EXPECT_EQ(recorder->get_slot_sample(1, 1, 10),
                  (c.start + 10 >= c.change ? c.right_after : c.right_before) * marker(c.start + 10))
            << c.name;
    }
}

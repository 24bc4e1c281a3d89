// Switches a host flips while audio plays: the host's bypass and the front
// panel's switches change the sound without a click.
#include "BlockRender.h"

#include <vector>

namespace
{
constexpr int kSwitchBlock = 64;
constexpr double kSwitchSeconds = 2.25;
constexpr int kSwitches = 8;
constexpr int kSwitchEvery = (int) (0.25 * block_render::kRate);

struct Switch
{
    const char* name;
    float from;
    float to;
};

juce::AudioBuffer<float> render_switching(const Switch& s, const juce::AudioBuffer<float>& input, int switches)
{
    auto host = block_render::load(kSwitchBlock);
    auto* parameter = block_render::parameter_named(host->instance(), s.name);
    parameter->setValueNotifyingHost(s.from);
    return block_render::render(host->instance(), input, kSwitchBlock, [&](int start) {
        const int k = start / kSwitchEvery;
        if (start % kSwitchEvery < kSwitchBlock && k >= 1 && k <= switches)
            parameter->setValueNotifyingHost(k % 2 == 1 ? s.to : s.from);
    });
}
}   // namespace

// Around a switch the output blends the two settings' outputs a and b:
// y = g*a + (1-g)*b, so |dy| <= max(|da|, |db|) + |dg| * |a - b|. The
// bypass fades over 5 ms and 100 ms and the panel's switches glide over
// 4 ms (|dg| at most 1/178 per sample at 44.1 kHz); with |a - b| below 1.5
// for this input the second term stays under 0.01. So the largest step near
// a switch may exceed the larger of the input's own steps and each
// setting's steady steps by 0.01 at most; a hard switch steps by |a - b|.
TEST(SwitchClicks, BypassAndThePanelsSwitchesMakeNoStepBeyondTheSignalsOwn)
{
    constexpr float kBlendTerm = 0.01f;
    const auto input = block_render::sine(kSwitchSeconds, 220.0, 0.5f);
    const int length = input.getNumSamples();
    const float input_step = block_render::largest_step(input, 0, length);
    const Switch switches[] = {
        { "Bypass", 0.0f, 1.0f },
        { "Full Signal", 0.0f, 1.0f },
        { "WET ONLY", 0.0f, 1.0f },
        { "D/W Max", 1.0f, 0.0f },
    };
    const auto from = render_switching({ "Full Signal", 0.0f, 0.0f }, input, 0);
    const float steady_from = block_render::largest_step(from, 0, length);
    for (const Switch& s : switches)
    {
        const auto to = render_switching({ s.name, s.to, s.to }, input, 0);
        const float own = std::max({ input_step, steady_from, block_render::largest_step(to, 0, length) });
        const auto switched = render_switching(s, input, kSwitches);
        float worst = 0.0f;
        float hard = 0.0f;   // what a switch without a blend would step by
        for (int k = 1; k <= kSwitches; ++k)
        {
            const int at = k * kSwitchEvery;
            worst = std::max(worst, block_render::largest_step(switched, at - kSwitchBlock, at + 6000));
            const auto& before = k % 2 == 1 ? from : to;
            const auto& after = k % 2 == 1 ? to : from;
            for (int c = 0; c < 2; ++c)
                hard = std::max(hard, std::abs(after.getSample(c, at) - before.getSample(c, at - 1)));
        }
        EXPECT_LE(worst, own + kBlendTerm) << s.name << ": own step " << own;
        EXPECT_GT(hard, own + kBlendTerm) << s.name << ": the switches must fall where the settings differ";
        std::printf("[ switch ] %s: largest step %.4f, without a blend %.4f, own %.4f, input %.4f\n", s.name, worst,
                    hard, own, input_step);
    }
}

// What every library effect must do as a plug-in, whatever its sound:
// life-cycle state, parameter events, reset events, channel rule, no
// allocation while processing, and independence from the block length.
//
// Instantiate with a traits type T per effect:
//   using Plugin = the effect class (default-constructible);
//   using Desc = its descriptor class;
//   static std::vector<mfx::piapi::EventTs> settings();
//       parameter events that put the effect far from its defaults, the
//       more gliding parameters among them the better;
//   static constexpr bool BLOCK_INVARIANT: whether the output is the same
//       whatever the block lengths, once the settings are applied;
//   static constexpr bool CLEARS_ONLY_ON_CHANGE (optional, false when
//       absent): the effect honours a clear request only in a sub-block in
//       which a parameter changed, so the clear event comes with one;
//   static constexpr bool WRITES_SOURCED_DESTINATIONS_ONLY (optional, false
//       when absent): destinations beyond the sources are left to the
//       caller, so one source gives one destination.
//   static constexpr bool DESTINATIONS_APART (optional): each destination
//       channel is computed on its own (its own LFO phase, say), so one
//       source may give two different destinations; one source is compared
//       with two identical ones instead.
//   static constexpr bool LFO_RUNS_ON (optional): a modulation phase runs on
//       through a clear; a clear is compared with a twin fed as many silent
//       samples, and the first block's events with a twin reset again.
//   static constexpr bool FIRST_BLOCK_GLIDES (optional): parameter changes
//       glide across the block they arrive in, the first one after a reset
//       included, from wherever the effect stood before; outputs after such
//       a block are compared once the glide's traces have died away, within
//       a tolerance.
//   static constexpr bool KEEPS_HISTORY (optional): the effect keeps part
//       of its signal history across resets and clear requests, so neither
//       restarts it from a silent state.
//   static constexpr bool LFO_RUNS_THROUGH_CLEAR (optional): as LFO_RUNS_ON
//       for a clear, but first-block events are compared with a
//       steady-state request after as many samples as the settled twin ran
//       (the settings must then keep the default LFO speed).
//   static constexpr float BLOCK_TOLERANCE (optional, 0 when absent): how
//       far random block lengths may move the output of a block-invariant
//       effect whose per-block housekeeping rounds differently (an
//       oscillator renormalised once per block).
//
//   Instantiated in ondrix_test or, as each effect's tests do so that the
//   files compiled in one batch keep their names apart, in a namespace of
//   the test file's own inside it:
//   namespace ondrix_test::name_test {
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, EffectConformance, ::testing::Types<T>);
//   }
#pragma once

#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <type_traits>

namespace ondrix_test
{

template <class T, class = void>
struct ClearsOnlyOnChange : std::false_type
{
};

template <class T>
struct ClearsOnlyOnChange<T, std::void_t<decltype(T::CLEARS_ONLY_ON_CHANGE)>>
: std::integral_constant<bool, T::CLEARS_ONLY_ON_CHANGE>
{
};

template <class T, class = void>
struct WritesSourcedDestinationsOnly : std::false_type
{
};

template <class T>
struct WritesSourcedDestinationsOnly<T, std::void_t<decltype(T::WRITES_SOURCED_DESTINATIONS_ONLY)>>
: std::integral_constant<bool, T::WRITES_SOURCED_DESTINATIONS_ONLY>
{
};

template <class T, class = void>
struct DestinationsApart : std::false_type {};
template <class T>
struct DestinationsApart<T, std::void_t<decltype(T::DESTINATIONS_APART)>> : std::bool_constant<T::DESTINATIONS_APART> {};

template <class T, class = void>
struct LfoRunsOn : std::false_type {};
template <class T>
struct LfoRunsOn<T, std::void_t<decltype(T::LFO_RUNS_ON)>> : std::bool_constant<T::LFO_RUNS_ON> {};

template <class T, class = void>
struct FirstBlockGlides : std::false_type {};
template <class T>
struct FirstBlockGlides<T, std::void_t<decltype(T::FIRST_BLOCK_GLIDES)>> : std::bool_constant<T::FIRST_BLOCK_GLIDES> {};

template <class T, class = void>
struct KeepsHistory : std::false_type {};
template <class T>
struct KeepsHistory<T, std::void_t<decltype(T::KEEPS_HISTORY)>> : std::bool_constant<T::KEEPS_HISTORY> {};

template <class T, class = void>
struct LfoRunsThroughClear : std::false_type {};
template <class T>
struct LfoRunsThroughClear<T, std::void_t<decltype(T::LFO_RUNS_THROUGH_CLEAR)>> : std::bool_constant<T::LFO_RUNS_THROUGH_CLEAR> {};

template <class T, class = void>
struct BlockTolerance
{
    static constexpr float value = 0;
};
template <class T>
struct BlockTolerance<T, std::void_t<decltype(T::BLOCK_TOLERANCE)>>
{
    static constexpr float value = T::BLOCK_TOLERANCE;
};

template <class T>
class EffectConformance : public ::testing::Test
{
protected:
    using Plugin = typename T::Plugin;
    using Desc = typename T::Desc;
    using EventList = std::vector<mfx::piapi::EventTs>;

    static constexpr double kSampleFreq = kFs;
    static constexpr int kMaxLen = kBlk;

    // A plug-in after reset, with the settings applied in a first block of
    // silence.
    struct Instance
    {
        explicit Instance(int nbr_src = 2, int nbr_dst = 2, int max_len = kMaxLen)
        : _plugin(std::make_unique<Plugin>())
        , _harness(*_plugin, nbr_src, nbr_dst)
        {
            _harness.reset(kSampleFreq, max_len);
            _harness.process(TestSignal::make_const(nbr_src, kMaxLen, 0), kMaxLen, T::settings());
        }

        std::unique_ptr<Plugin> _plugin;
        EffectHarness _harness;
    };

    static int get_nbr_param()
    {
        return Desc().get_nbr_param(mfx::piapi::ParamCateg_GLOBAL);
    }

    static Signal make_noise(int len, uint32_t seed, int nbr_chn = 2)
    {
        return TestSignal::make_noise(nbr_chn, len, seed, 0.5f);
    }

    static void expect_same(const Signal& a, const Signal& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t chn = 0; chn < a.size(); ++chn)
        {
            ASSERT_EQ(a[chn].size(), b[chn].size());
            for (std::size_t i = 0; i < a[chn].size(); ++i)
            {
                ASSERT_EQ(a[chn][i], b[chn][i]) << "channel " << chn << ", sample " << i;
            }
        }
    }

    // Probes long enough for the traces of first-block glides to die away
    static int probe_len(int len)
    {
        return FirstBlockGlides<T>::value ? 8192 : len;
    }

    // Equal, or within a tolerance over the last quarter when the glides of
    // a first block leave traces.
    static void expect_same_after_glides(const Signal& a, const Signal& b)
    {
        if (!FirstBlockGlides<T>::value)
        {
            expect_same(a, b);
            return;
        }
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t chn = 0; chn < a.size(); ++chn)
        {
            ASSERT_EQ(a[chn].size(), b[chn].size());
            for (std::size_t i = a[chn].size() * 3 / 4; i < a[chn].size(); ++i)
            {
                ASSERT_NEAR(a[chn][i], b[chn][i], 1e-4) << "channel " << chn << ", sample " << i;
            }
        }
    }

    static bool is_finite(const Signal& s)
    {
        for (const auto& chn : s)
        {
            for (float x : chn)
            {
                if (!std::isfinite(x))
                {
                    return false;
                }
            }
        }
        return true;
    }

    const FlushDenormals _flush;
};

TYPED_TEST_SUITE_P(EffectConformance);

TYPED_TEST_P(EffectConformance, IsCreatedUntilItsFirstResetAndActiveAfter)
{
    using Plugin = typename TestFixture::Plugin;
    Plugin plugin;
    EXPECT_EQ(plugin.get_state(), mfx::piapi::PluginInterface::State_CONSTRUCTED);
    EffectHarness harness(plugin);
    harness.reset(TestFixture::kSampleFreq, TestFixture::kMaxLen);
    EXPECT_EQ(plugin.get_state(), mfx::piapi::PluginInterface::State_ACTIVE);
}

TYPED_TEST_P(EffectConformance, ResetAgainStartsFromClearedState)
{
    if (KeepsHistory<TypeParam>::value)
    {
        GTEST_SKIP() << "the effect keeps part of its history across resets";
    }
    const Signal probe = TestFixture::make_noise(TestFixture::probe_len(512), 7);
    typename TestFixture::Instance used;
    used._harness.process(TestFixture::make_noise(1024, 3), TestFixture::kMaxLen);
    used._harness.reset(TestFixture::kSampleFreq, TestFixture::kMaxLen);
    used._harness.process(TestSignal::make_const(2, TestFixture::kMaxLen, 0), TestFixture::kMaxLen, TypeParam::settings());

    typename TestFixture::Instance fresh;
    TestFixture::expect_same_after_glides(used._harness.process(probe, TestFixture::kMaxLen),
                                          fresh._harness.process(probe, TestFixture::kMaxLen));
}

// After a reset the first block's events take effect at once, as if they
// had been set long before.
TYPED_TEST_P(EffectConformance, FirstBlockEventsApplyWithoutRamp)
{
    using Plugin = typename TestFixture::Plugin;
    const Signal in = TestFixture::make_noise(TestFixture::probe_len(1024), 11);
    Plugin first;
    EffectHarness first_h(first);
    first_h.reset(TestFixture::kSampleFreq, TestFixture::kMaxLen);
    typename TestFixture::EventList first_events = TypeParam::settings();
    if (LfoRunsThroughClear<TypeParam>::value)
    {
        // The settled twin's LFOs ran through its settings block: run these
        // as far, then ask for the steady state with the settings.
        first_h.process(TestSignal::make_const(2, TestFixture::kMaxLen, 0), TestFixture::kMaxLen);
        first_events.push_back(EffectHarness::make_reset_event(true, true));
    }
    const Signal out_first = first_h.process(in, TestFixture::kMaxLen, first_events);

    typename TestFixture::Instance settled;
    Signal out_settled;
    if (LfoRunsOn<TypeParam>::value)
    {
        settled._harness.reset(TestFixture::kSampleFreq, TestFixture::kMaxLen);
        out_settled = settled._harness.process(in, TestFixture::kMaxLen);
    }
    else
    {
        out_settled = settled._harness.process(in, TestFixture::kMaxLen, {
            EffectHarness::make_reset_event(false, true) });
    }

    EXPECT_TRUE(TestFixture::is_finite(out_first));
    TestFixture::expect_same_after_glides(out_first, out_settled);
}

TYPED_TEST_P(EffectConformance, OneSourceFeedsTwoIdenticalDestinations)
{
    if (WritesSourcedDestinationsOnly<TypeParam>::value)
    {
        GTEST_SKIP() << "the effect writes only the destinations it has sources for";
    }
    const Signal mono = TestFixture::make_noise(1024, 5, 1);
    typename TestFixture::Instance inst(1, 2);
    const Signal out = inst._harness.process(mono, TestFixture::kMaxLen);
    if (DestinationsApart<TypeParam>::value)
    {
        typename TestFixture::Instance twin(2, 2);
        TestFixture::expect_same(out, twin._harness.process({ mono[0], mono[0] }, TestFixture::kMaxLen));
    }
    else
    {
        TestFixture::expect_same({ out[1] }, { out[0] });
    }
}

TYPED_TEST_P(EffectConformance, ClearEventRestartsFromSilentState)
{
    if (KeepsHistory<TypeParam>::value)
    {
        GTEST_SKIP() << "the effect keeps part of its history across clear requests";
    }
    typename TestFixture::EventList clear = { EffectHarness::make_reset_event(false, true) };
    const Signal probe = TestFixture::make_noise(512, 13);

    constexpr int used_len = 2048;
    typename TestFixture::Instance used;
    if (ClearsOnlyOnChange<TypeParam>::value)
    {
        const double val = used._plugin->get_param_val(mfx::piapi::ParamCateg_GLOBAL, 0, 0);
        clear.push_back(EffectHarness::make_param_event(0, float(val)));
    }
    used._harness.process(TestFixture::make_noise(used_len, 17), TestFixture::kMaxLen);
    const Signal out_used = used._harness.process(probe, TestFixture::kMaxLen, clear);

    typename TestFixture::Instance fresh;
    if (LfoRunsOn<TypeParam>::value || LfoRunsThroughClear<TypeParam>::value)
    {
        fresh._harness.process(TestSignal::make_const(2, used_len, 0), TestFixture::kMaxLen);
    }
    const Signal out_fresh = fresh._harness.process(probe, TestFixture::kMaxLen, clear);

    TestFixture::expect_same(out_used, out_fresh);
}

TYPED_TEST_P(EffectConformance, ParamValueIsTheLastValueSetEvenWhileItGlides)
{
    typename TestFixture::Instance inst;
    const int nbr_param = TestFixture::get_nbr_param();
    const Signal in = TestFixture::make_noise(TestFixture::kMaxLen, 19);
    for (int index = 0; index < nbr_param; ++index)
    {
        const double before = inst._plugin->get_param_val(mfx::piapi::ParamCateg_GLOBAL, index, 0);
        const float target = (before < 0.5) ? 0.875f : 0.125f;
        inst._harness.process(in, TestFixture::kMaxLen, { EffectHarness::make_param_event(index, target) });
        EXPECT_EQ(inst._plugin->get_param_val(mfx::piapi::ParamCateg_GLOBAL, index, 0), double(target)) << index;
        inst._harness.process(in, TestFixture::kMaxLen);
        EXPECT_EQ(inst._plugin->get_param_val(mfx::piapi::ParamCateg_GLOBAL, index, 0), double(target)) << index;
    }
}

TYPED_TEST_P(EffectConformance, EventsForUnknownParametersAreIgnored)
{
    const Signal in = TestFixture::make_noise(1024, 23);
    typename TestFixture::Instance ref;
    const Signal out_ref = ref._harness.process(in, TestFixture::kMaxLen);

    typename TestFixture::Instance inst;
    const int nbr_param = TestFixture::get_nbr_param();
    const Signal out = inst._harness.process(in, TestFixture::kMaxLen, {
        EffectHarness::make_param_event(-1, 0.5f),
        EffectHarness::make_param_event(nbr_param, 0.5f),
        EffectHarness::make_param_event(1 << 30, 0.5f)
    });
    TestFixture::expect_same(out, out_ref);
    EXPECT_EQ(inst._plugin->get_param_val(mfx::piapi::ParamCateg_GLOBAL, nbr_param, 0), 0.0);
    EXPECT_EQ(inst._plugin->get_param_val(mfx::piapi::ParamCateg_GLOBAL, -1, 0), 0.0);
}

TYPED_TEST_P(EffectConformance, ProcessingAllocatesNothing)
{
    typename TestFixture::Instance inst;
    const int nbr_param = TestFixture::get_nbr_param();
    std::mt19937 rnd(29);
    std::uniform_int_distribution<int> len_dist(1, TestFixture::kMaxLen);
    std::uniform_real_distribution<float> val_dist(0, 1);
    for (int blk = 0; blk < 200; ++blk)
    {
        typename TestFixture::EventList events;
        events.push_back(EffectHarness::make_param_event(blk % nbr_param, val_dist(rnd)));
        if (blk % 17 == 0)
        {
            events.push_back(EffectHarness::make_reset_event(blk % 2 == 0, true));
        }
        const int len = len_dist(rnd);
        inst._harness.process(TestFixture::make_noise(len, blk), len, events);
    }
    EXPECT_EQ(inst._harness.get_nbr_alloc_in_process(), 0);
}

TYPED_TEST_P(EffectConformance, RandomBlockLengthsGiveTheResultOfLongBlocks)
{
    if (!TypeParam::BLOCK_INVARIANT)
    {
        GTEST_SKIP() << "the effect's output depends on the block length";
    }
    constexpr int max_len = 512;
    const Signal in = TestFixture::make_noise(max_len * 8, 31);

    typename TestFixture::Instance whole(2, 2, max_len);
    const Signal out_whole = whole._harness.process(in, max_len);

    std::mt19937 rnd(37);
    std::uniform_int_distribution<int> len_dist(1, max_len);
    std::vector<int> len_list;
    for (int pos = 0; pos < int(in[0].size()); pos += len_list.back())
    {
        len_list.push_back(std::min(len_dist(rnd), int(in[0].size()) - pos));
    }
    typename TestFixture::Instance cut(2, 2, max_len);
    const Signal out_cut = cut._harness.process_blocks(in, len_list);

    const float tolerance = BlockTolerance<TypeParam>::value;
    if (tolerance == 0)
    {
        TestFixture::expect_same(out_cut, out_whole);
        return;
    }
    for (std::size_t chn = 0; chn < out_whole.size(); ++chn)
    {
        for (std::size_t i = 0; i < out_whole[chn].size(); ++i)
        {
            ASSERT_NEAR(out_cut[chn][i], out_whole[chn][i], tolerance) << "channel " << chn << ", sample " << i;
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(EffectConformance,
    IsCreatedUntilItsFirstResetAndActiveAfter,
    ResetAgainStartsFromClearedState,
    FirstBlockEventsApplyWithoutRamp,
    OneSourceFeedsTwoIdenticalDestinations,
    ClearEventRestartsFromSilentState,
    ParamValueIsTheLastValueSetEvenWhileItGlides,
    EventsForUnknownParametersAreIgnored,
    ProcessingAllocatesNothing,
    RandomBlockLengthsGiveTheResultOfLongBlocks);

} // namespace ondrix_test

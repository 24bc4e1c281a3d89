// The wired library kinds in a slot with their real plug-ins: the slot's
// audio is the plug-in's own output, and the knobs read as the plug-ins'
// descriptors show them.
#include "engine/FX_Catalogue.h"
#include "engine/NV_Kinds.h"
#include "engine/support/RecordingPlugin.h"
#include "engine/support/SlotHarness.h"

#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/ProcInfo.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using namespace ondrix_test;

namespace
{

// The kind numbers below are the catalogue type ids taken by SlotHarness, FX_Catalogue and
// NV_Kinds::row alike, so one constant names the same kind in all three.
constexpr int kColorMe = 60;
constexpr int kCompex = 61;
constexpr int kDiodeClipper = 63;
constexpr int kDistApf = 65;
constexpr int kDistoPwm = 67;
constexpr int kDistoSimple = 69;
constexpr int kMoogLpf = 76;
constexpr int kHarmTrem = 74;
constexpr int kPhaser2 = 80;
constexpr int kVevidEdov = 82;
constexpr int kTremolo = 85;
constexpr int kWah2 = 87;
constexpr int kPitchShift = 81;
constexpr int kFreqShift = 73;
constexpr int kFreeverb = 72;
constexpr int kFlancho = 71;
constexpr int kSqueezer = 84;
constexpr int kHyperComb = 75;
constexpr int kSpeakerEmu = 83;
constexpr int kPhaser = 79;
constexpr int kDist3 = 64;
constexpr int kDisto2x = 66;
// The On fade-in ends within the fourth sub-block.
constexpr int kFadeBlocks = 4;
// Sub-blocks run per case in the output comparison. With 10 blocks and kFadeBlocks at 4, blocks 0
// to 3 are skipped and blocks 4 to 9, six of them, are compared sample by sample.
constexpr int kBlocks = 10;

// The kind's plug-in on its own, fed the knob values as the slot's first
// sub-block sends them, then the same blocks of signal.
class LonePlugin
{
public:
    // Builds the row's own plug-in and one parameter event per driven knob. knobs must hold at
    // least `driven` values, since knobs[j] is read for every j below driven. The Dry/Wet and On
    // knobs that follow the driven ones are never sent to this plug-in.
    LonePlugin(int type, const std::vector<float>& knobs)
        : plugin(NV_Kinds::row(type)->make_plugin())
        , events(static_cast<size_t>(NV_Kinds::row(type)->driven))
        , pointers(events.size())
    {
        // reset writes the plug-in's latency into this out-parameter; the test does not use it.
        int latency = 0;
        // The sample rate is fixed at 44100 and the block size at kBlock; every block the tests
        // pass to process is kBlock samples long.
        plugin->reset(44100.0, kBlock, latency);
        const int driven = NV_Kinds::row(type)->driven;
        for (int j = 0; j < driven; ++j)
        {
            // Each event is stamped at sample 0 with the GLOBAL category and the knob index as
            // parameter index. So parameter j takes knob j's normalised value before the first
            // sample, as the slot's first sub-block sends it.
            mfx::piapi::EventTs& e = events[static_cast<size_t>(j)];
            e._timestamp = 0;
            e._type = mfx::piapi::EventType_PARAM;
            e._evt._param._categ = mfx::piapi::ParamCateg_GLOBAL;
            e._evt._param._index = j;
            e._evt._param._val = knobs[static_cast<size_t>(j)];
            // pointers holds addresses into events. This works only because events is sized once
            // in the initialiser list and never grows afterwards.
            pointers[static_cast<size_t>(j)] = &e;
        }
        // pending is the event count given to the next process call: driven now, 0 after the first
        // block.
        pending = driven;
    }

    // Runs one block through the plug-in into separate output buffers, then copies the outputs
    // back over left and right, so the caller sees in-place processing just as with the slot
    // harness. The sample count comes from left, so right must be the same length.
    void process(std::vector<float>& left, std::vector<float>& right)
    {
        std::vector<float> out_left(left.size());
        std::vector<float> out_right(right.size());
        const float* sources[2] = {left.data(), right.data()};
        float* destinations[2] = {out_left.data(), out_right.data()};
        mfx::piapi::ProcInfo info;
        info._src_buf_arr = sources;
        info._dst_buf_arr = destinations;
        info._src_chn_count = 2;
        info._dst_chn_count = 2;
        info._spl_count = static_cast<int>(left.size());
        info._event_arr = pointers.data();
        info._event_count = pending;
        plugin->process_block(info);
        // The parameter events go out with the first block only, as the slot sends them in its
        // first sub-block.
        pending = 0;
        left = out_left;
        right = out_right;
    }

private:
    std::unique_ptr<mfx::piapi::PluginInterface> plugin;
    // Each EventTs lives here and is reached through pointers; none is ever added or removed.
    std::vector<mfx::piapi::EventTs> events;   // one per driven parameter
    // Handed to ProcInfo::_event_arr; the first `pending` entries are read.
    std::vector<const mfx::piapi::EventTs*> pointers;
    // Number of events still to deliver: driven until the first process call, then 0.
    int pending = 0;
};

// Returns the slot's text for knob index at a normalised value. When get_NV_String_from_Norm
// returns false, "(unit)" is returned instead. In the cases below this happens for the Dry/Wet and
// On knobs after the driven ones, and for index -1.
std::string text_of(const SlotHarness& harness, int index, float value)
{
    // The buffer starts non-empty, so a call that reports success without writing shows
    // "untouched" and cannot match any expected text below.
    char text[128] = "untouched";
    if (!harness.slot->get_NV_String_from_Norm(index, value, text, sizeof(text)))
        return "(unit)";
    return text;
}

// One knob-text expectation: the catalogue type, the knob index, the normalised knob value and the
// exact text the slot must produce, leading spaces included.
struct KnobText
{
    int type;
    int index;
    float value;
    const char* expected;
};

// Each case gets a fresh slot, so no knob state carries over between cases; a failure prints the
// type, index and value.
template <size_t N>
void expect_knob_texts(const KnobText (&cases)[N])
{
    for (const KnobText& c : cases)
    {
        SlotHarness harness(c.type);
        EXPECT_EQ(text_of(harness, c.index, c.value), c.expected) << c.type << " " << c.index << " " << c.value;
    }
}

}   // namespace

TEST(LibraryKinds, SlotOutputsWhatItsPluginOutputsOnceFadedIn)
{
    struct Case
    {
        int type;
        int knob;   // set to value, or -1 to keep every catalogue default
        float value;
        bool audible;   // the plug-in's output differs from its input
    };
    // The compressor at its defaults has ratio 1 and no make-up gain: it
    // runs, but changes next to nothing.
    // Vevid Edov's knobs all default to 0, which puts its mix at fully dry.
    const Case cases[] = {{kDistoSimple, -1, 0.0f, true}, {kCompex, -1, 0.0f, false}, {kCompex, 5, 0.75f, true},
                          {kColorMe, -1, 0.0f, true},     {kDiodeClipper, -1, 0.0f, true},
                          {kDistApf, -1, 0.0f, true},     {kDistApf, 2, 1.0f, true},   // x4
                          {kDistoPwm, -1, 0.0f, true},
                          {kHarmTrem, -1, 0.0f, true},    {kPhaser2, -1, 0.0f, true}, {kVevidEdov, -1, 0.0f, false},
                          {kVevidEdov, 3, 1.0f, true},    {kTremolo, -1, 0.0f, true},
                          {kWah, -1, 0.0f, true},         {kWah2, -1, 0.0f, true},
                          {kPitchShift, -1, 0.0f, true},  {kPitchShift, 0, 0.75f, true},
                          {kFreqShift, 0, 0.75f, true}, {kFreeverb, 3, 0.5f, true},
                          {kFlancho, -1, 0.0f, true},
                          {kSqueezer, -1, 0.0f, true},    {kHyperComb, 6, 0.5f, true},
                          {kSpeakerEmu, -1, 0.0f, true},  {kSpeakerEmu, 0, 1.0f, true},
                          {kPhaser, -1, 0.0f, true},      {kPhaser, 12, 0.5f, true},
                          // Every Disto 2X knob defaults to 0: its 20 Hz input low-pass leaves
                          // next to nothing of the band it distorts, so that low-pass is opened.
                          {kDisto2x, 1, 1.0f, true},      {kDist3, -1, 0.0f, true}};
    // For each case, builds the full knob list from catalogue defaults with one knob overridden
    // and sets it on both the slot and a lone plug-in. Identical stereo signal then goes through
    // both, and the outputs must be bit-identical once the On fade-in has ended.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " knob " << c.knob);
        std::vector<float> knobs;
        // The list covers every catalogue knob, Dry/Wet and On included. The slot gets all of
        // them, while the lone plug-in reads only the first driven ones.
        for (int j = 0; j < FX_Catalogue::get_param_count(c.type); ++j)
            knobs.push_back(j == c.knob ? c.value : FX_Catalogue::get_param_default(c.type, j));
        SlotHarness harness(c.type);
        for (size_t j = 0; j < knobs.size(); ++j)
            harness.set(static_cast<int>(j), knobs[j]);
        LonePlugin lone(c.type, knobs);
        bool differs_from_input = false;
        for (int b = 0; b < kBlocks; ++b)
        {
            // Left and right get different amplitudes, 0.8 and -0.5. The offset b * kBlock
            // continues the signal from block to block instead of restarting it.
            const std::vector<float> input = test_signal(kBlock, 0.8f, b * kBlock);
            std::vector<float> left = input;
            std::vector<float> right = test_signal(kBlock, -0.5f, b * kBlock);
            // The lone plug-in gets its own copies of the same input, taken before the slot
            // overwrites left and right in place.
            std::vector<float> lone_left = left;
            std::vector<float> lone_right = right;
            harness.process(left, right);
            lone.process(lone_left, lone_right);
            // Blocks 0 to 3 fall within the On fade-in, so only blocks from kFadeBlocks on must
            // match exactly.
            if (b < kFadeBlocks)
                continue;
            for (int i = 0; i < kBlock; ++i)
            {
                // ASSERT_EQ on floats demands exact equality: past the fade, the slot's output
                // must be the plug-in's samples with nothing added. The first mismatch ends the
                // test.
                ASSERT_EQ(left[size_t(i)], lone_left[size_t(i)]) << "block " << b << " sample " << i;
                ASSERT_EQ(right[size_t(i)], lone_right[size_t(i)]) << "block " << b << " sample " << i;
                // Only the left channel is compared with the input. Any compared sample more than
                // 1e-4 away marks the kind as audible.
                differs_from_input |= std::fabs(left[size_t(i)] - input[size_t(i)]) > 1e-4f;
            }
        }
        // The check works both ways. An inaudible case, such as the compressor at its defaults,
        // must stay within 1e-4 of its input in every sample of blocks 4 to 9.
        EXPECT_EQ(differs_from_input, c.audible);
    }
}

TEST(LibraryKinds, KnobsReadAsTheirPluginParametersAndTheMixKnobsAsTheirUnits)
{
    // Each text is the exact string the slot returns, the plug-in's padding included. For each
    // kind, the indices just past the driven knobs give "(unit)", because the slot returns no
    // plug-in text for them.
    const KnobText cases[] = {
        {kCompex, 0, 0.5f, "1:1.0"},          {kCompex, 1, 1.0f, "16.0:1"},   {kCompex, 2, 0.0f, "-84.3dB"},
        {kCompex, 2, 1.0f, "+12.0dB"},        {kCompex, 6, 0.0f, " 0.0dB"},   {kCompex, 7, 1.0f, "(unit)"},
        {kCompex, 8, 1.0f, "(unit)"},         {kDistoSimple, 0, 1.0f, "+60.0dB"},
        {kDistoSimple, 1, 0.0f, "   3Hz"},    {kDistoSimple, 2, 0.0f, "-100.0%"},
        {kDistoSimple, 3, 1.0f, "(unit)"},    {kDistoSimple, 4, 1.0f, "(unit)"},
        {kDistoSimple, -1, 0.5f, "(unit)"},   {kMoogLpf, 0, 0.95f, "(unit)"},
        {kMoogLpf, 1, 1.0f, "Flip"},          {kMoogLpf, 2, 0.0f, "   20.0Hz"},
        {kMoogLpf, 5, 1.0f, "On"},            {kMoogLpf, 10, 1.0f, "(unit)"},
        {kMoogLpf, 11, 1.0f, "(unit)"},
        {kPhaser2, 3, 0.2f, "10"},            {kPhaser2, 4, 0.6f, "1280Hz"},  {kPhaser2, 5, 0.4f, " 320Hz"},
        {kPhaser2, 17, 0.5f, "180°"},    {kPhaser2, 18, 1.0f, "(unit)"},
        {kVevidEdov, 4, 0.0f, " -99.5%"},     {kVevidEdov, 7, 0.5f, "Mid%"},  {kVevidEdov, 7, 0.0f, "L100%"},
        {kVevidEdov, 8, 0.5f, "Parabola"},    {kVevidEdov, 5, 0.5f, "  +0°"},
        {kVevidEdov, 19, 1.0f, "(unit)"},     {kTremolo, 4, 0.5f, "  +0.0%"}, {kTremolo, 1, 1.0f, "1000.0%"},
        {kTremolo, 5, 1.0f, "(unit)"},        {kHarmTrem, 2, 0.0f, "-100.0%"}, {kHarmTrem, 9, 0.0f, "Sine"},
        {kHarmTrem, 20, 1.0f, "(unit)"},
        {kWah, 0, 0.0f, " 120.0Hz"},          {kWah, 0, 1.0f, "3840.0Hz"},    {kWah, 1, 0.4f, " 4.0"},
        {kWah, 2, 1.0f, "(unit)"},            {kWah, 3, 1.0f, "(unit)"},
        {kWah2, 0, 0.5f, " 50.0%"},           {kWah2, 1, 0.0f, "GCB-95"},     {kWah2, 1, 1.0f, "Extreme"},
        {kWah2, 2, 1.0f, "(unit)"},           {kWah2, 3, 1.0f, "(unit)"},
        {kPitchShift, 0, 0.5f, " +0.00%"},    {kPitchShift, 0, 1.0f, "+12.00%"}, {kPitchShift, 0, 0.0f, "-12.00%"},
        {kPitchShift, 1, 0.0f, " 10.0ms"},    {kPitchShift, 2, 1.0f, "(unit)"},  {kPitchShift, 3, 1.0f, "(unit)"},
        // Color Me at its catalogue defaults
        {kColorMe, 4, 0.0f, "2"},             {kColorMe, 5, 1.0f, "4"},       {kColorMe, 6, 0.0f, "i"},
        {kColorMe, 8, 0.2f, "è"},             {kColorMe, 10, 0.4f, "u"},      {kColorMe, 12, 0.6f, "eu"},
        {kColorMe, 7, 0.0f, "Call"},          {kColorMe, 13, 0.0f, "Call"},   {kColorMe, 3, 0.5f, " +0.0semitones"},
        {kColorMe, 14, 1.0f, "(unit)"},       {kColorMe, 15, 1.0f, "(unit)"},
        {kDiodeClipper, 0, 0.0f, "-20.0dB"},  {kDiodeClipper, 2, 1.0f, "Asym-S"},
        {kDiodeClipper, 4, 1.0f, "(unit)"},   {kDiodeClipper, 5, 1.0f, "(unit)"},
        // "Slewrate" shows the plug-in's frequency, not its unit's label.
        {kDistApf, 1, 0.0f, "  250Hz"},       {kDistApf, 0, 1.0f, " 60.2db"}, {kDistApf, 2, 1.0f, "×4"},
        {kDistApf, 3, 1.0f, "(unit)"},        {kDistApf, 4, 1.0f, "(unit)"},
        {kDistoPwm, 0, 0.0f, "  0.03ms"},     {kDistoPwm, 1, 1.0f, "(unit)"}, {kDistoPwm, 2, 1.0f, "(unit)"},
        {kFreqShift, 0, 1.0f, "+5000.0Hz"},
        {kFreqShift, 0, 0.4f, "  -20.0Hz"},   {kFreqShift, 1, 1.0f, "(unit)"},
        {kFreeverb, 5, 1.0f, "Freeze"},       {kFreeverb, 6, 0.0f, "   20Hz"},
        {kFreeverb, 4, 0.5f, " 50.0%"},       {kFreeverb, 8, 1.0f, "(unit)"},
        {kFlancho, 0, 0.75f, " 10.000Hz"},    {kFlancho, 7, 0.25f, " 90\xC2\xB0"},
        {kFlancho, 10, 1.0f, "\xC3\x97" "4"}, {kFlancho, 11, 1.0f, "(unit)"},
    };
    expect_knob_texts(cases);
}

// For six kinds, checks that the row's driven count equals the plug-in descriptor's count of
// GLOBAL parameters, so every plug-in parameter has a knob.
TEST(LibraryKinds, ModulationAndDistortionKindsDriveEveryPluginParameter)
{
    const struct
    {
        int type;
        int driven;
    } cases[] = {{kHarmTrem, 20}, {kPhaser2, 18}, {kVevidEdov, 19}, {kTremolo, 5}, {kDisto2x, 18}, {kDist3, 14}};
    for (const auto& c : cases)
    {
        const NV_KindConfig* config = NV_Kinds::row(c.type);
        // ASSERT_NE returns from the test on a null row, before config is used below.
        ASSERT_NE(config, nullptr) << c.type;
        EXPECT_EQ(config->driven, c.driven) << c.type;
        // make_desc builds a descriptor, returned as a unique_ptr that is freed at the end of the
        // statement. Its GLOBAL parameter count must equal driven, so slot knobs 0 to driven-1 map
        // one-to-one onto plug-in parameters.
        EXPECT_EQ(config->make_desc()->get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), c.driven) << c.type;
        // Dry/Wet and On follow the driven knobs.
        EXPECT_EQ(FX_Catalogue::get_param_count(c.type), c.driven + 2) << c.type;
    }
}
// The stereo delay, the tone stage and the pulse distortion 2.
namespace
{

// Catalogue type ids for the kinds tested in this part.
constexpr int kDelay = 62;
constexpr int kDistoPwm2 = 68;
constexpr int kDistTone = 70;

// Sub-blocks of a slot fed a short burst, then silence, with the Dry/Wet
// of each sub-block given by dry_wet(b); returns the left output.
template <class DryWet, class Between>
std::vector<float> run_burst(SlotHarness& harness, int blocks, DryWet dry_wet, Between between)
{
    // The Dry/Wet knob sits right after the driven knobs, so its index is the row's driven count.
    // It always comes from kDelay's row, whatever kind the harness holds.
    const int dry_wet_index = NV_Kinds::row(kDelay)->driven;
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        // between runs before the block's Dry/Wet is set and before processing, so a hook at block
        // b acts on the state block b-1 left behind.
        between(b);
        harness.set(dry_wet_index, dry_wet(b));
        // Blocks 0 to 9 carry signal and every later block is silence, so in a long run anything
        // after block 9 is echo.
        std::vector<float> left = b < 10 ? test_signal(kBlock, 0.8f, b * kBlock) : std::vector<float>(kBlock, 0.0f);
        std::vector<float> right = left;
        harness.process(left, right);
        // Only the left channel is collected; right gets the same input, and its output is thrown
        // away.
        out.insert(out.end(), left.begin(), left.end());
    }
    return out;
}

// Largest absolute sample over sub-blocks block_beg up to but not including block_end. x must hold
// at least block_end * kBlock samples, and an empty range gives 0.
float peak_of(const std::vector<float>& x, int block_beg, int block_end)
{
    float peak = 0;
    for (int i = block_beg * kBlock; i < block_end * kBlock; ++i)
        peak = std::max(peak, std::fabs(x[size_t(i)]));
    return peak;
}

}   // namespace

// Swaps in the recording plug-in and keeps the rest of the row. With every knob at its default,
// the first process_block call must carry one event per driven knob, in index order, each holding
// the catalogue default.
TEST(LibraryKinds, NewKindsSendEveryDrivenParameterInTheirFirstSubBlock)
{
    struct Case
    {
        int type;
        int driven;
    };
    const Case cases[] = {{kDelay, 10}, {kDistTone, 3}, {kDistoPwm2, 3}, {kColorMe, 14},
                          {kDiodeClipper, 4}, {kDistApf, 3}, {kDistoPwm, 1},
                          {kFreqShift, 1}, {kFreeverb, 8}, {kFlancho, 11},
                          {kSqueezer, 5}, {kHyperComb, 26},
                          {kWah, 2}, {kWah2, 2}, {kPitchShift, 2}, {kSpeakerEmu, 7}, {kPhaser, 15},
                          {kDisto2x, 18}, {kDist3, 14}};
    for (const Case& c : cases)
    {
        // plugin_record is shared across cases, so it is cleared first; otherwise the call count
        // below would include earlier cases.
        plugin_record().clear();
        // A copy of the row, so replacing make_plugin changes only this copy; driven and the
        // descriptor stay those of the real kind.
        NV_KindConfig kind = *NV_Kinds::row(c.type);
        EXPECT_EQ(kind.driven, c.driven) << c.type;
        EXPECT_EQ(FX_Catalogue::get_param_count(c.type), c.driven + 2) << c.type;
        kind.make_plugin = recording_kind(true).make_plugin;
        // The harness gets the config by pointer, so kind must outlive it; both live until the end
        // of this iteration.
        SlotHarness harness(c.type, &kind);
        for (int j = 0; j < FX_Catalogue::get_param_count(c.type); ++j)
            harness.set(j, FX_Catalogue::get_param_default(c.type, j));
        std::vector<float> left = test_signal(kBlock);
        std::vector<float> right = test_signal(kBlock);
        harness.process(left, right);
        ASSERT_EQ(plugin_record().calls.size(), 1u) << c.type;
        const std::vector<PluginRecord::Event>& events = plugin_record().calls[0].events;
        // Exactly driven events: the Dry/Wet and On knobs set above reach the plug-in as no events
        // at all.
        ASSERT_EQ(static_cast<int>(events.size()), c.driven) << c.type;
        for (int j = 0; j < c.driven; ++j)
        {
            EXPECT_EQ(events[size_t(j)].index, j) << c.type;
            EXPECT_EQ(events[size_t(j)].value, FX_Catalogue::get_param_default(c.type, j)) << c.type << " " << j;
        }
    }
}

TEST(LibraryKinds, NewKindsKnobsReadAsTheirPluginParameters)
{
    // "R Filter" defaults to 0, that is -100 %, beside "L Filter" at 0.
    const KnobText cases[] = {
        {kDelay, 8, 0.0f, "-100.0%"},  {kDelay, 4, 0.5f, "  +0.0%"}, {kDelay, 5, 1.0f, "On"},
        {kDelay, 2, 0.5f, " 250.0ms"}, {kDelay, 10, 1.0f, "(unit)"}, {kDelay, 11, 1.0f, "(unit)"},
        // "Mid" at its default 0.5 is no boost.
        {kDistTone, 0, 0.0f, "  0.0%"}, {kDistTone, 1, 0.5f, "  +0.0%"}, {kDistTone, 2, 0.0f, " 300Hz"},
        {kDistTone, 3, 1.0f, "(unit)"}, {kDistTone, 4, 1.0f, "(unit)"},
        // The pulse distortion's knobs drive pre-filter, detection and threshold.
        {kDistoPwm2, 0, 0.0f, "Weak"},  {kDistoPwm2, 1, 1.0f, "Peak"},    {kDistoPwm2, 2, 0.0f, "-120dB"},
        {kDistoPwm2, 3, 1.0f, "(unit)"}, {kDistoPwm2, 4, 1.0f, "(unit)"},
        // The squeezer's "Type" picks the foldback nearest to value x 2.
        {kSqueezer, 4, 0.5f, "Soft"},   {kSqueezer, 4, 0.0f, "Hard"},     {kSqueezer, 4, 1.0f, "None"},
        {kSqueezer, 3, 0.0f, "-18.1dB"}, {kSqueezer, 3, 1.0f, "+30.1dB"}, {kSqueezer, 0, 0.7f, " 2560Hz"},
        {kSqueezer, 5, 1.0f, "(unit)"}, {kSqueezer, 6, 1.0f, "(unit)"},
        // The comb bank's voice knobs: note 28 at 0.2, -100 cents at 0.
        {kHyperComb, 7, 0.2f, " E2"},   {kHyperComb, 8, 0.0f, "-100cents"}, {kHyperComb, 6, 0.5f, "Pos"},
        {kHyperComb, 26, 1.0f, "(unit)"}, {kHyperComb, 27, 1.0f, "(unit)"},
        // The speaker's model, its levels in dB and its channel choice
        {kSpeakerEmu, 0, 0.5f, "1A"},   {kSpeakerEmu, 1, 0.0f, " +0.0dB"}, {kSpeakerEmu, 3, 0.0f, "-60.0dB"},
        {kSpeakerEmu, 2, 0.0f, "1500Hz"}, {kSpeakerEmu, 5, 1.0f, "50.0%"}, {kSpeakerEmu, 6, 1.0f, "Right"},
        {kSpeakerEmu, 7, 1.0f, "(unit)"}, {kSpeakerEmu, 8, 1.0f, "(unit)"},
        // Dorazo VO: its network sizes, layouts and delay in microseconds
        {kPhaser, 0, 0.0f, "  0.010Hz"}, {kPhaser, 1, 0.5f, "16"},       {kPhaser, 12, 1.0f, "Bi-mono"},
        {kPhaser, 13, 1.0f, "1000us"},   {kPhaser, 6, 0.5f, "180\xC2\xB0"}, {kPhaser, 10, 1.0f, "Up"},
        {kPhaser, 15, 1.0f, "(unit)"},   {kPhaser, 16, 1.0f, "(unit)"},
    };
    expect_knob_texts(cases);
}

// A burst at the start, then the Dry/Wet drops to 0 for 500 sub-blocks
// (longer than the 250 ms echo of the catalogue default) and comes back: the first echo comes when
// the rest of its delay has run after the return, at full strength. A
// buffer wipe (a preset load) in the pause keeps it.
TEST(LibraryKinds, DelayEchoesStandStillAtDryWetZeroAndSurviveABufferWipe)
{
    SlotHarness harness(kDelay);
    // Every knob at its catalogue default, which puts the delay knob at the 250 ms the knob-text
    // test shows.
    for (int j = 0; j < FX_Catalogue::get_param_count(kDelay); ++j)
        harness.set(j, FX_Catalogue::get_param_default(kDelay, j));
    // Dry/Wet is 1 for blocks 0 to 99, 0 for blocks 100 to 599, and 1 again from block 600.
    const auto dry_wet = [](int b) { return b >= 100 && b < 600 ? 0.0f : 1.0f; };
    // The between hook wipes the slot's buffers at block 300, mid-pause, through Clear_Buffers.
    const std::vector<float> out = run_burst(harness, 800, dry_wet, [&harness](int b) {
        if (b == 300)
            harness.slot->Clear_Buffers();
    });

    // 11025 samples (172.3 sub-blocks) of delay, 100 sub-blocks of it
    // before the pause; a delay left running would be at its fourth echo,
    // an eighth as strong.
    const float input_peak = 0.6f;
    // Through the whole pause the output is exactly silent: the input is silence after block 9,
    // and at Dry/Wet 0 no echo gets out.
    EXPECT_EQ(peak_of(out, 100, 600), 0.0f);
    // Worked numbers: 172.3 - 100 = 72.3 sub-blocks of delay remain at the return. Blocks 600 to
    // 671 must therefore stay below 1 % of the input peak (0.006), so no echo may come out early.
    EXPECT_LT(peak_of(out, 600, 672), 0.01f * input_peak);
    // The echo falls around block 672 (600 + 72.3) and must exceed 60 % of the input peak, 0.36,
    // within blocks 672 to 682. A fourth echo at an eighth of the strength, 0.075, could not get
    // there.
    EXPECT_GT(peak_of(out, 672, 683), 0.6f * input_peak);
}

// The noise reducers.
namespace
{

// Catalogue type ids of the two noise reducers.
constexpr int kVivizOdadud = 77;
constexpr int kZevozOzeduver = 78;

// A noise reducer's slot with its catalogue defaults, its plug-in replaced
// by the recording one but its row otherwise kept.
struct RecordedNoiseSlot
{
    // kind is initialised before harness because members initialise in declaration order. The
    // harness is given &kind, so swapping the two declarations would hand it a config not yet
    // built.
    explicit RecordedNoiseSlot(int type)
        : kind(recorded_row(type))
        , harness(type, &kind)
    {
        // Every knob, the driven ones plus Dry/Wet and On, gets its catalogue default before any
        // processing.
        for (int j = 0; j < FX_Catalogue::get_param_count(type); ++j)
            harness.set(j, FX_Catalogue::get_param_default(type, j));
    }

    // Clears the shared plugin record as a side effect, so each RecordedNoiseSlot starts with an
    // empty record.
    static NV_KindConfig recorded_row(int type)
    {
        plugin_record().clear();
        NV_KindConfig row = *NV_Kinds::row(type);
        row.make_plugin = recording_kind(true).make_plugin;
        return row;
    }

    // Must stay declared before harness; see the constructor.
    NV_KindConfig kind;
    SlotHarness harness;
};

}   // namespace

TEST(NoiseReducerKinds, FirstSubBlockSendsEveryParameterThenADryWetOfZeroStopsThePlugin)
{
    struct Case
    {
        int type;
        int driven;
    };
    const Case cases[] = {{kVivizOdadud, 9}, {kZevozOzeduver, 25}};
    for (const Case& c : cases)
    {
        // driven is also the Dry/Wet knob's index below, so a wrong count would set the wrong
        // knob; hence ASSERT.
        ASSERT_EQ(NV_Kinds::row(c.type)->driven, c.driven) << c.type;
        EXPECT_EQ(FX_Catalogue::get_param_count(c.type), c.driven + 2) << c.type;
        RecordedNoiseSlot noise(c.type);
        std::vector<float> left = test_signal(kBlock);
        std::vector<float> right = test_signal(kBlock);
        noise.harness.process(left, right);
        ASSERT_EQ(plugin_record().calls.size(), 1u) << c.type;
        const std::vector<PluginRecord::Event>& events = plugin_record().calls[0].events;
        ASSERT_EQ(static_cast<int>(events.size()), c.driven) << c.type;
        for (int j = 0; j < c.driven; ++j)
            EXPECT_EQ(events[size_t(j)].value, FX_Catalogue::get_param_default(c.type, j)) << c.type << " " << j;

        // A block Dry/Wet of exactly 0 leaves the audio and the plug-in alone.
        noise.harness.set(c.driven, 0.0f);
        // A second block, one block further on at amplitude 0.5. At a block Dry/Wet of 0, both the
        // output and the call count must stay as they were.
        const std::vector<float> in = test_signal(kBlock, 0.5f, kBlock);
        left = in;
        right = in;
        noise.harness.process(left, right);
        EXPECT_EQ(left, in) << c.type;
        EXPECT_EQ(plugin_record().calls.size(), 1u) << c.type;

        // The same 0 arriving per sample runs the plug-in.
        noise.harness.set_per_sample(c.driven, std::vector<float>(kBlock, 0.0f));
        // All-zero values given per sample are not treated like the block value 0: the plug-in
        // runs, and the call count rises to 2.
        noise.harness.process(left, right);
        EXPECT_EQ(plugin_record().calls.size(), 2u) << c.type;
    }
}

TEST(NoiseReducerKinds, ZevozOzeduverKnobDefaultsPlaceTheNotchesFrom40HzUp)
{
    // The descriptor serves only to turn the catalogue's normalised defaults into the plug-in's
    // natural units.
    const std::unique_ptr<mfx::piapi::PluginDescInterface> desc = NV_Kinds::row(kZevozOzeduver)->make_desc();
    const auto nat = [&desc](int index) {
        return desc->get_param_info(mfx::piapi::ParamCateg_GLOBAL, index)
            .conv_nrm_to_nat(FX_Catalogue::get_param_default(kZevozOzeduver, index));
    };
    EXPECT_NEAR(nat(0), 1e-7, 1e-12);
    // Eight notches, three knobs each from index 1. For notch n, knob 1 + 3n defaults to 40 * 2^n
    // Hz (40, 80, ..., 5120) within 0.1 %, and knob 3 + 3n defaults to 1/16.
    for (int notch = 0; notch < 8; ++notch)
    {
        EXPECT_NEAR(nat(1 + 3 * notch), 40 << notch, 1e-3 * (40 << notch)) << notch;
        EXPECT_NEAR(nat(3 + 3 * notch), 1.0 / 16, 1e-6) << notch;
    }
}

TEST(NoiseReducerKinds, KnobsReadAsTheirPluginParameters)
{
    const KnobText cases[] = {
        {kZevozOzeduver, 0, 0.5f, "-100.0dB"}, {kZevozOzeduver, 1, 0.1f, "   40.0Hz"},
        {kZevozOzeduver, 3, 0.0f, "-\xE2\x88\x9E" "dB"},  {kZevozOzeduver, 25, 1.0f, "(unit)"},
        {kZevozOzeduver, 26, 1.0f, "(unit)"},
        {kVivizOdadud, 0, 0.5f, "-100.0dB"},   {kVivizOdadud, 3, 0.25f, " -48.2dB"},
        {kVivizOdadud, 9, 1.0f, "(unit)"},     {kVivizOdadud, 10, 1.0f, "(unit)"},
    };
    expect_knob_texts(cases);
}

TEST(LibraryKinds, ABlockDryWetOfZeroLeavesTheBuffersUntouched)
{
    // Dry/Wet, at index driven, is set to 0 once. Every one of the ten blocks must then come back
    // bit-identical on both channels, from the very first block on.
    for (int type : {kColorMe, kDiodeClipper, kDistApf, kDistoPwm, kSpeakerEmu, kPhaser, kDisto2x, kDist3})
    {
        SlotHarness harness(type);
        const int dry_wet = NV_Kinds::row(type)->driven;
        harness.set(dry_wet, 0.0f);
        for (int b = 0; b < kBlocks; ++b)
        {
            const std::vector<float> left_in = test_signal(kBlock, 0.8f, b * kBlock);
            const std::vector<float> right_in = test_signal(kBlock, -0.5f, b * kBlock);
            std::vector<float> left = left_in;
            std::vector<float> right = right_in;
            harness.process(left, right);
            ASSERT_EQ(left, left_in) << type << " block " << b;
            ASSERT_EQ(right, right_in) << type << " block " << b;
        }
    }
}

// The flanger/chorus, the reverb and the frequency shifter.
TEST(LibraryKinds, FlanchoAndFreeverbKeepRunningAtDryWetZero)
{
    for (int type : {kFlancho, kFreeverb})
    {
        SCOPED_TRACE(type);
        const int dry_wet_index = NV_Kinds::row(type)->driven;
        // Two slots with identical defaults: gapped goes fully dry for blocks 8 to 29, and steady
        // never does.
        SlotHarness gapped(type);
        SlotHarness steady(type);
        for (int j = 0; j < FX_Catalogue::get_param_count(type); ++j)
        {
            gapped.set(j, FX_Catalogue::get_param_default(type, j));
            steady.set(j, FX_Catalogue::get_param_default(type, j));
        }
        // Signal, with the slot fully dry for a while: back at full wet, the
        // LFOs and the tail are where an always-wet slot has them.
        for (int b = 0; b < 40; ++b)
        {
            const bool dry = b >= 8 && b < 30;
            gapped.set(dry_wet_index, dry ? 0.0f : 1.0f);
            const std::vector<float> input = test_signal(kBlock, 0.8f, b * kBlock);
            std::vector<float> left = input;
            std::vector<float> right = input;
            std::vector<float> steady_left = input;
            std::vector<float> steady_right = input;
            gapped.process(left, right);
            steady.process(steady_left, steady_right);
            if (dry)
            {
                // While dry, gapped's output is exactly the input.
                ASSERT_EQ(left, input) << "block " << b;
            }
            if (b == 39)
            {
                // At block 39, nine blocks after full wet returns, gapped must equal steady
                // exactly. So the LFOs and the tail must have advanced through the dry stretch as
                // if it were wet.
                EXPECT_EQ(left, steady_left);
            }
        }
    }
}

TEST(LibraryKinds, FrequencyShifterAtDryWetZeroLeavesItsBuffersUntouched)
{
    // The frequency shifter has one driven knob, index 0, so Dry/Wet is knob 1.
    constexpr int kFreqShiftDryWet = 1;
    SlotHarness harness(kFreqShift);
    harness.set(0, 0.75f);
    for (int b = 0; b < kBlocks; ++b)
    {
        // Full wet for blocks 0 to 3, then 0 from block kFadeBlocks on.
        harness.set(kFreqShiftDryWet, b < kFadeBlocks ? 1.0f : 0.0f);
        const std::vector<float> input = test_signal(kBlock, 0.8f, b * kBlock);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        // Block 4, the first at 0, is left unchecked; from block 5 on, the output must be exactly
        // the input.
        if (b > kFadeBlocks)
        {
            ASSERT_EQ(left, input) << "block " << b;
        }
    }
}

// The double distortion and Distortion 3.
TEST(DistortionKinds, KnobsReadAsTheirPluginParametersAndTheMixKnobsAsTheirUnits)
{
    // Knob 6 at 25/32 and at 0 picks two different shapes from the same list; each text must match
    // exactly.
    const KnobText cases[] = {
        {kDisto2x, 6, 25.0f / 32, "Asym 2"}, {kDisto2x, 11, 0.5f, "Prog 1"},  {kDisto2x, 6, 0.0f, "Arcsinh"},
        {kDisto2x, 0, 0.0f, "    5Hz"},      {kDisto2x, 7, 0.0f, "-20.0dB"},  {kDisto2x, 5, 0.0f, "-100.0%"},
        {kDisto2x, 18, 1.0f, "(unit)"},      {kDisto2x, 19, 1.0f, "(unit)"},
        // Dist 3's types spread over the knob in the list's appendable order
        {kDist3, 8, 0.0f, "Arcsinh"},        {kDist3, 8, 0.25f, "Prog 2"},    {kDist3, 8, 0.5f, "Prog 1"},
        {kDist3, 8, 0.75f, "Prog 3"},        {kDist3, 8, 1.0f, "Asym 1"},     {kDist3, 13, 1.0f, "20480Hz"},
        {kDist3, 1, 0.0f, "-36.1dB"},        {kDist3, 14, 1.0f, "(unit)"},    {kDist3, 15, 1.0f, "(unit)"},
    };
    expect_knob_texts(cases);
}

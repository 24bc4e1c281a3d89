// The effect slot's life cycle: what it reads from its element, when it
// processes, what it hands the modulation graph, and how it runs a library
// plug-in.
#include "engine/Cycler_FX_Delay.h"
#include "engine/Cycler_FX_Distortion.h"
#include "engine/Cycler_FX_Filter.h"
#include "engine/Cycler_FX_Flanger.h"
#include "engine/Cycler_FX_OldFilter.h"
#include "engine/Cycler_FX_Phaser.h"
#include "engine/Cycler_FX_Volume.h"
#include "engine/Engine_FX.h"
#include "engine/FX_Catalogue.h"
#include "engine/FX_Kinds.h"
#include "engine/NV_Kinds.h"
#include "engine/support/RecordingPlugin.h"
#include "engine/support/SlotHarness.h"
#include "shapes/fast_Bezier.h"
#include "shapes/SG.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <climits>
#include <cstring>
#include <memory>

using namespace ondrix_test;

namespace
{

// A type id inside the 12–59 range that FX_CatalogueTest treats as empty kinds with one
// placeholder parameter.
constexpr int kEmpty = 30;

// The four numbers that identify a slot, gathered so one EXPECT_EQ can compare them and operator<<
// can print them on failure.
struct SlotIdentity
{
    int rack;
    int level;
    int slot;
    int type;
};

// The field order is rack, level, slot, type, so the brace initialiser fills the struct in
// declaration order.
SlotIdentity identity_of(const Engine_FX& fx)
{
    return {fx.get_rack_id(), fx.get_level_id(), fx.get_slot_index(), fx.get_type()};
}

// EXPECT_EQ needs this operator to compare identities and the operator<< below to print them when
// they differ.
bool operator==(const SlotIdentity& a, const SlotIdentity& b)
{
    return a.rack == b.rack && a.level == b.level && a.slot == b.slot && a.type == b.type;
}

std::ostream& operator<<(std::ostream& out, const SlotIdentity& id)
{
    return out << "{" << id.rack << ", " << id.level << ", " << id.slot << ", " << id.type << "}";
}

// Defaults to 44100 Hz, the long attribute keys and no library kind configuration.
std::unique_ptr<Engine_FX> make_slot(juce::XmlElement* element, double rate = 44100.0, bool short_keys = false,
                                     const NV_KindConfig* library = nullptr)
{
    return std::make_unique<Engine_FX>(element, rate, short_keys, nullptr, library);
}

// Writes only the type, under the long key ID_SG. The other ids are absent unless a test adds
// them.
juce::XmlElement element_of_type(int type)
{
    juce::XmlElement element("FX0");
    element.setAttribute("ID_SG", type);
    return element;
}

}   // namespace

// The rows expect atoi-style parsing. Leading spaces are skipped and a sign is accepted. Parsing
// stops at the first non-digit, so "  7xyz" gives 7 and "12 34" gives 12. Text with no digits
// gives 0, and out-of-range values saturate to INT_MAX or INT_MIN.
TEST(EngineFxIdentity, ReadsTheFourAttributesOfTheChosenKeySetLikeAtoi)
{
    struct Case
    {
        const char* rack;
        const char* level;
        const char* slot;
        const char* type;
        bool short_keys;
        SlotIdentity expected;
    };
    const Case cases[] = {
        {"3", "-1", "2", "6", false, {3, -1, 2, 6}},
        {"3", "-1", "2", "6", true, {3, -1, 2, 6}},
        {"  7xyz", "+4", "-0", "abc", false, {7, 4, 0, 0}},
        {"99999999999", "-99999999999", "12 34", "", false, {INT_MAX, INT_MIN, 12, 0}},
    };
    for (const Case& c : cases)
    {
        juce::XmlElement element("FX0");
        // short_keys picks which key set is written here and read by the slot: A–D, or ID_RK,
        // ID_LV, ID_FX and ID_SG.
        element.setAttribute(c.short_keys ? "A" : "ID_RK", c.rack);
        element.setAttribute(c.short_keys ? "B" : "ID_LV", c.level);
        element.setAttribute(c.short_keys ? "C" : "ID_FX", c.slot);
        element.setAttribute(c.short_keys ? "D" : "ID_SG", c.type);
        EXPECT_EQ(identity_of(*make_slot(&element, 44100.0, c.short_keys)), c.expected) << c.rack;
    }
}

// With short_keys on, only A–D are read, so an element holding only long keys yields zeros. The
// lower-case id_rk shows that names are matched with case. A null element also yields zeros.
TEST(EngineFxIdentity, LongKeysReadAsShortKeysAndANullElementGiveAllZero)
{
    juce::XmlElement element("FX0");
    element.setAttribute("ID_RK", 3);
    element.setAttribute("ID_LV", -1);
    element.setAttribute("ID_FX", 2);
    element.setAttribute("ID_SG", 6);
    element.setAttribute("id_rk", 5);   // names match with their case
    EXPECT_EQ(identity_of(*make_slot(&element, 44100.0, true)), (SlotIdentity{0, 0, 0, 0}));
    EXPECT_EQ(identity_of(*make_slot(nullptr)), (SlotIdentity{0, 0, 0, 0}));
}

// Each parameter's block must carry the slot's three ids, its own index as ID_SG, and the
// catalogue default as the current knob position.
TEST(EngineFxParameters, OneShapeGeneratorPerCatalogueParameterWithItsSettings)
{
    juce::XmlElement element = element_of_type(kVolume);
    element.setAttribute("ID_RK", 1);
    element.setAttribute("ID_LV", -2);
    element.setAttribute("ID_FX", 3);
    const auto fx = make_slot(&element);

    ASSERT_EQ(fx->get_param_count(), FX_Catalogue::get_param_count(kVolume));
    for (int i = 0; i < fx->get_param_count(); ++i)
    {
        const SG_PARAM_BLOCK& b = *fx->get_FX_SG(i)->block;
        EXPECT_EQ(b.ID_RK, 1);
        EXPECT_EQ(b.ID_LV, -2);
        EXPECT_EQ(b.ID_FX, 3);
        EXPECT_EQ(b.ID_SG, i);
        EXPECT_EQ(b.SG_GUI_POS_CURRENT_IN, FX_Catalogue::get_param_default(kVolume, i));
    }
}

// Volume has parameters 0–4, so the "SG9" child points past them and must change nothing. The
// untouched parameters keep the catalogue label "name:Volume".
TEST(EngineFxParameters, AChildSgNLoadsParameterNOnlyWhateverTheCaseOfItsTag)
{
    juce::XmlElement element = element_of_type(kVolume);
    auto* child = element.createNewChildElement("sg2");
    child->setAttribute("SG_NAME", "Custom");
    child->setAttribute("SG_GUI_POS_CURRENT_IN", 0.75);
    child->setAttribute("SG_PENCIL_MODE", 3);
    element.createNewChildElement("SG9")->setAttribute("SG_NAME", "Beyond the parameters");
    const auto fx = make_slot(&element);

    const SG_PARAM_BLOCK& loaded = *fx->get_FX_SG(2)->block;
    EXPECT_STREQ(loaded.SG_NAME, "Custom");
    EXPECT_EQ(loaded.SG_GUI_POS_CURRENT_IN, 0.75f);
    // Not every child attribute is taken over: the pencil mode reads back as 0 although the child
    // says 3.
    EXPECT_EQ(loaded.SG_PENCIL_MODE, 0);
    for (int i : {0, 1, 3, 4})
    {
        const std::string label = std::string(FX_Catalogue::get_param_name(kVolume, i)) + ":Volume";
        EXPECT_EQ(std::string(fx->get_FX_SG(i)->block->SG_NAME), label) << i;
    }
}

// A null element gives type 0, which has several parameters, so clamping can be seen: −5 maps to 0
// and 99 maps to the last index. Type 200 has no parameters, so the getter returns null rather
// than clamping into an empty list.
TEST(EngineFxParameters, GetFxSgClampsItsIndexAndASlotWithoutParametersHasNone)
{
    const auto fx = make_slot(nullptr);
    const int last = fx->get_param_count() - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(fx->get_FX_SG(-5), fx->get_FX_SG(0));
    EXPECT_EQ(fx->get_FX_SG(99), fx->get_FX_SG(last));

    juce::XmlElement outside = element_of_type(200);
    const auto none = make_slot(&outside);
    EXPECT_EQ(none->get_param_count(), 0);
    EXPECT_EQ(none->get_FX_SG(0), nullptr);
}

// The catalogue's On and Dry/Wet indices must equal the constants each effect class reads, so the
// knob a user turns is the one the effect reads.
TEST(EngineFxParameters, OwnKindsFindOnAndDryWetWhereTheirEffectsReadThem)
{
    EXPECT_EQ(FX_Catalogue::get_on_index(1), Cycler_FX_Filter::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(1), Cycler_FX_Filter::kDryWet);
    EXPECT_EQ(FX_Catalogue::get_on_index(9), Cycler_FX_OldFilter::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(9), Cycler_FX_OldFilter::kDryWet);
    EXPECT_EQ(FX_Catalogue::get_on_index(6), Cycler_FX_Volume::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(6), Cycler_FX_Volume::kDryWet);
    EXPECT_EQ(FX_Catalogue::get_on_index(0), Cycler_FX_Delay::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(0), Cycler_FX_Delay::kDryWet);
    EXPECT_EQ(FX_Catalogue::get_on_index(2), Cycler_FX_Distortion::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(2), Cycler_FX_Distortion::kDryWet);
    EXPECT_EQ(FX_Catalogue::get_on_index(3), Cycler_FX_Flanger::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(3), Cycler_FX_Flanger::kDryWet);
    EXPECT_EQ(FX_Catalogue::get_on_index(4), Cycler_FX_Phaser::kOn);
    EXPECT_EQ(FX_Catalogue::get_dry_wet_index(4), Cycler_FX_Phaser::kDryWet);
}

// Only the last block is compared. Output that still equals its input would mean the effect does
// nothing at its defaults.
TEST(EngineFxLifeCycle, DelayDistortionFlangerAndPhaserSlotsChangeTheSoundAtTheirDefaults)
{
    for (int type : {0, 2, 3, 4})
    {
        SlotHarness harness(type);
        std::vector<float> first_in;
        std::vector<float> last_in;
        std::vector<float> last_out;
        // 0.3 s: past the mixes' 10,000-sample glide.
        for (int block = 0; block < 200; ++block)
        {
            last_in = test_signal(64, 0.5f, block * 64);
            last_out = last_in;
            std::vector<float> right = last_in;
            harness.process(last_out, right);
        }
        EXPECT_NE(last_out, last_in) << "type " << type;
    }
}

// Twenty blocks warm the effect up before On is switched off. Sample numbers restart at 0 from the
// switch, and samples 0–200 are left unchecked for the fade. From sample 201 (block 3, n = 9) the
// output must equal the input bit for bit, with ASSERT_EQ rather than a float tolerance.
TEST(EngineFxLifeCycle, DelayDistortionFlangerAndPhaserFadeOutIn201SamplesThenPassTheInputBitExact)
{
    for (int type : {0, 2, 3, 4})
    {
        SlotHarness harness(type);
        const int on = FX_Catalogue::get_on_index(type);
        for (int block = 0; block < 20; ++block)
        {
            std::vector<float> left = test_signal(64, 0.5f, block * 64);
            std::vector<float> right = left;
            harness.process(left, right);
        }
        harness.set(on, 0.0f);
        for (int block = 0; block < 5; ++block)
        {
            const std::vector<float> in = test_signal(64, 0.5f, block * 64);
            std::vector<float> left = in;
            std::vector<float> right = in;
            harness.process(left, right);
            for (int n = 0; n < 64; ++n)
                if (block * 64 + n >= 201)
                {
                    ASSERT_EQ(left[size_t(n)], in[size_t(n)]) << "type " << type << " sample " << block * 64 + n;
                }
        }
    }
}

// A feedback of 0.9 over 100 blocks fills the delay lines. After Clear_Buffers, the slot is fed
// pure silence for 200 blocks, so any non-zero output sample would be content that survived the
// clear.
TEST(EngineFxLifeCycle, ClearBuffersSilencesTheDelaysLines)
{
    SlotHarness harness(0);
    harness.set(Cycler_FX_Delay::kFeedback, 0.9f);
    for (int block = 0; block < 100; ++block)
    {
        std::vector<float> left = test_signal(64, 0.5f, block * 64);
        std::vector<float> right = left;
        harness.process(left, right);
    }
    harness.slot->Clear_Buffers();
    for (int block = 0; block < 200; ++block)
    {
        std::vector<float> left(64, 0.0f);
        std::vector<float> right(64, 0.0f);
        harness.process(left, right);
        ASSERT_EQ(left, std::vector<float>(64, 0.0f)) << "sub-block " << block;
    }
}

TEST(EngineFxLifeCycle, NodesStartAtTheKnobPositionAndOutliveTheSlot)
{
    juce::XmlElement element = element_of_type(kVolume);
    auto fx = make_slot(&element);
    std::vector<SG_Processor*> nodes;
    // Appends one node per parameter to the caller's vector. The test then checks that each node
    // points at its shape generator, starts at the knob position and has per-sample output off.
    fx->SG_Process_Construct_LEVEL_FX(&nodes, nullptr);

    ASSERT_EQ(static_cast<int>(nodes.size()), fx->get_param_count());
    for (int i = 0; i < fx->get_param_count(); ++i)
    {
        const SG_Processor& node = *nodes[static_cast<size_t>(i)];
        EXPECT_EQ(node.sg, fx->get_FX_SG(i));
        EXPECT_EQ(node.output[0], fx->get_FX_SG(i)->block->SG_GUI_POS_CURRENT_IN);
        EXPECT_EQ(node.output_per_sample, 0);
    }
    fx.reset();
    // The nodes belong to the list: still readable, and freed here.
    for (SG_Processor* node : nodes)
    {
        EXPECT_EQ(node->output_per_sample, 0);
        delete node;
    }
}

// The Level is set through its node, so the change in output after preparing shows that processing
// reads parameter values from the nodes.
TEST(EngineFxLifeCycle, ProcessesNothingUntilPreparedAndRunsAtTheDefaultRateBelow2000Hz)
{
    juce::XmlElement element = element_of_type(kVolume);
    const auto fx = make_slot(&element, 48000.0);
    std::vector<SG_Processor*> nodes;
    fx->SG_Process_Construct_LEVEL_FX(&nodes, nullptr);
    nodes[Cycler_FX_Volume::kLevel]->output[0] = 0.5f;

    const std::vector<float> input = test_signal(64);
    std::vector<float> left = input;
    std::vector<float> right = input;
    // Before prepareToPlay the block size is −1, and process_Stereo leaves the buffers as they
    // were despite Level 0.5.
    fx->process_Stereo(left.data(), right.data(), left.data(), right.data(), nullptr, 64);
    EXPECT_EQ(left, input);
    EXPECT_EQ(fx->get_block_size(), -1);

    // At 1000 Hz the slot falls back to 44100 Hz for itself, yet every shape generator block still
    // receives the requested 1000 Hz and block size 64.
    fx->prepareToPlay(1000.0, 64, nullptr);
    EXPECT_EQ(fx->get_sample_rate(), 44100.0);
    EXPECT_EQ(fx->get_block_size(), 64);
    for (int i = 0; i < fx->get_param_count(); ++i)
    {
        EXPECT_EQ(fx->get_FX_SG(i)->block->sample_rate, 1000.0);
        EXPECT_EQ(fx->get_FX_SG(i)->block->block_size, 64);
    }
    fx->process_Stereo(left.data(), right.data(), left.data(), right.data(), nullptr, 64);
    EXPECT_NE(left, input);
    for (SG_Processor* node : nodes)
        delete node;
}

// The ids cover empty kinds (30, 12, 31, 59) and an unknown id (200). Every node is set to 0.3 so
// that a kind reading any parameter could act, yet the audio must pass bit-identical on both
// channels.
TEST(EngineFxLifeCycle, EmptyAndUnbuiltKindsPassTheAudioThrough)
{
    for (int type : {kEmpty, 12, 31, 59, 200})
    {
        SlotHarness harness(type);
        for (size_t i = 0; i < harness.nodes.size(); ++i)
            harness.set(static_cast<int>(i), 0.3f);
        const std::vector<float> input = test_signal(64);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        EXPECT_EQ(left, input) << "type " << type;
        EXPECT_EQ(right, input) << "type " << type;
    }
}

class EngineFxLibrary : public ::testing::Test
{
protected:
    // The plug-in record is shared between tests, so it is cleared first; otherwise resets and
    // live counts from earlier tests would leak in.
    void SetUp() override { plugin_record().clear(); }

    NV_KindConfig kind = recording_kind(true);
};

// Creation at 48000 Hz records three resets, at 48000, 44100 and 48000 Hz, each with block length
// 64. Preparing again at the same rate adds none, while a new rate adds exactly one. alive counts
// live plug-ins, and destroying the slot must free its plug-in.
TEST_F(EngineFxLibrary, ResetsThePluginThreeTimesAtCreationAndOncePerRateChange)
{
    juce::XmlElement element = element_of_type(kWah);
    auto fx = make_slot(&element, 48000.0, false, &kind);
    EXPECT_EQ(plugin_record().resets, (std::vector<double>{48000.0, 44100.0, 48000.0}));
    EXPECT_EQ(plugin_record().reset_block_lengths, (std::vector<int>{64, 64, 64}));

    fx->prepareToPlay(48000.0, 64, nullptr);
    EXPECT_EQ(plugin_record().resets.size(), 3u);
    fx->prepareToPlay(96000.0, 64, nullptr);
    EXPECT_EQ(plugin_record().resets, (std::vector<double>{48000.0, 44100.0, 48000.0, 96000.0}));

    EXPECT_EQ(plugin_record().alive, 1);
    fx.reset();
    EXPECT_EQ(plugin_record().alive, 0);
}

TEST_F(EngineFxLibrary, ValueTextsComeFromThePluginsDescriptorCutToTheBuffer)
{
    juce::XmlElement element = element_of_type(kWah);
    const auto fx = make_slot(&element, 44100.0, false, &kind);

    char text[128] = "untouched";
    // The text comes from the plug-in's descriptor, so parameter 0 reads as a percentage and
    // parameter 1 as seconds.
    ASSERT_TRUE(fx->get_NV_String_from_Norm(0, 0.5f, text, sizeof(text)));
    EXPECT_STREQ(text, " 50.0%");
    ASSERT_TRUE(fx->get_NV_String_from_Norm(1, 0.25f, text, sizeof(text)));
    EXPECT_STREQ(text, "0.25s");

    char small[4] = {};
    // A 4-byte buffer keeps the first three characters " 50" plus the terminator.
    ASSERT_TRUE(fx->get_NV_String_from_Norm(0, 0.5f, small, sizeof(small)));
    EXPECT_STREQ(small, " 50");

    std::strcpy(text, "untouched");
    // An index of −1 and the slot's own Dry/Wet and On indices have no plug-in text. Each returns
    // false and leaves the buffer as it was; so does a built-in kind such as Volume.
    for (int index : {-1, FX_Catalogue::get_dry_wet_index(kWah), FX_Catalogue::get_on_index(kWah)})
    {
        EXPECT_FALSE(fx->get_NV_String_from_Norm(index, 0.5f, text, sizeof(text))) << index;
        EXPECT_STREQ(text, "untouched");
    }
    juce::XmlElement volume = element_of_type(kVolume);
    EXPECT_FALSE(make_slot(&volume)->get_NV_String_from_Norm(0, 0.5f, text, sizeof(text)));
}

TEST(NvKinds, OnlyFlanchoFreeverbAndZurivUdavRunTheirPluginAtDryWetZero)
{
    for (int type = NV_Kinds::kFirstType; type <= NV_Kinds::kLastType; ++type)
    {
        // Types 71, 72 and 75 are the only library kinds whose row does not set dry_wet_zero_exit.
        const bool always_runs = type == 71 || type == 72 || type == 75;
        EXPECT_EQ(NV_Kinds::row(type)->dry_wet_zero_exit, !always_runs) << "type " << type;
    }
    // 59 and 88 are the ids either side of the catalogue's library kinds 60–87, and neither has a
    // row.
    EXPECT_EQ(NV_Kinds::row(59), nullptr);
    EXPECT_EQ(NV_Kinds::row(88), nullptr);
}

TEST(FxKinds, EveryCatalogueKindBuildsItsStateAndOnlyEmptyKindsAndUnknownIdsHaveNone)
{
    // One Bezier table is shared by every make call.
    fast_Bezier table;
    for (int type = -1; type <= 90; ++type)
    {
        // Ids 0–11 and the library types build a state. Empty kinds, −1 and ids past the library
        // range give null.
        const bool expected = (type >= 0 && type <= 11) || NV_Kinds::is_library_type(type);
        EXPECT_EQ(FX_Kinds::make(type, 44100.0, NV_Kinds::row(type), &table) != nullptr, expected) << "type " << type;
    }
}

TEST(NvKinds, EveryLibraryKindDrivesOnlyParametersItsSlotAndDescriptorHave)
{
    for (int type = NV_Kinds::kFirstType; type <= NV_Kinds::kLastType; ++type)
    {
        const NV_KindConfig* config = NV_Kinds::row(type);
        ASSERT_NE(config->make_plugin, nullptr) << "type " << type;
        const int on = FX_Catalogue::get_on_index(type);
        const int dry_wet = FX_Catalogue::get_dry_wet_index(type);
        // Driven parameters must come before both On and Dry/Wet, and the descriptor must expose
        // at least as many global parameters. Every driven index therefore exists in both the slot
        // and the plug-in.
        EXPECT_GE(std::min(on, dry_wet), config->driven) << "type " << type;
        ASSERT_NE(config->make_desc, nullptr) << "type " << type;
        EXPECT_GE(config->make_desc()->get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), config->driven) << "type " << type;
    }
}

// The recording plug-in doubles its input, so a sample near the largest
// float comes out infinite.
TEST_F(EngineFxLibrary, ASubBlockThatTurnsNonFinitePassesTheSlotInputAndResetsThePlugin)
{
    SlotHarness harness(kWah, &kind);
    // Full wet and On leave only the plug-in's output, so a pass-through is easy to tell from
    // processed audio.
    harness.set(FX_Catalogue::get_dry_wet_index(kWah), 1.0f);
    harness.set(FX_Catalogue::get_on_index(kWah), 1.0f);
    // The fade-in of the slot's On switch is over after 200 samples.
    std::vector<float> left = test_signal(64), right = test_signal(64);
    // Each call refills the buffers, because processing works in place.
    for (int i = 0; i < 4; ++i)
        harness.process(left = test_signal(64), right = test_signal(64));
    // The reset count before the overflow, so the test can check that the overflow adds exactly
    // one.
    const size_t resets = plugin_record().resets.size();

    std::vector<float> input = test_signal(64);
    // Doubled by the plug-in, 3e38 exceeds the largest float. Only this left-channel sample
    // overflows, yet the whole sub-block of both channels must fall back to the slot input.
    input[10] = 3e38f;
    left = input;
    right = test_signal(64);
    harness.process(left, right);
    EXPECT_EQ(left, input);
    EXPECT_EQ(right, test_signal(64)) << "both channels pass the input";
    EXPECT_EQ(plugin_record().resets.size(), resets + 1);

    left = test_signal(64);
    harness.process(left, right = test_signal(64));
    // Exact equality with kGain × input shows the plug-in runs again and, at full wet, that no dry
    // signal is mixed in.
    EXPECT_EQ(left[5], RecordingPlugin::kGain * test_signal(64)[5]) << "the next sub-block runs the plug-in again";
}

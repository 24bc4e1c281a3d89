// The shared LFO block: its descriptors, and how the section applies the
// parameters to one or two LFOs.
#include "dsp/effects/common/LfoDesc.h"
#include "dsp/effects/common/LfoSection.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplMapped.h"

#include <gtest/gtest.h>

#include <memory>

namespace ondrix_test::lfo_section_test
{
using namespace mfx::pi;
using common::LfoDesc;
using common::LfoSection;
using mfx::dsp::ctrl::lfo::LfoModule;

namespace
{

// Speed sits at global index 0, and the LFO block starts right after it at index 1.
constexpr int kSpeed = 0;
constexpr int kBase = 1;

// A speed parameter and the block right after it, driving two LFOs.
class LfoSectionTest : public ::testing::Test
{
protected:
    // Order matters. Descriptors exist before the state set is initialized from them, and speed is
    // 1 Hz before the defaults and the wiring. After the forced update has applied everything to
    // both LFOs, _top is cleared so each test sees only its own changes.
    LfoSectionTest()
    : _desc_set(kBase + common::LfoParam_NBR_ELT, 0)
    , _section(_state_set, kSpeed, kBase)
    {
        _desc_set.put_glob_param(kSpeed, std::make_shared<param::TplMapped<param::MapLog>>(0.01, 100, "Speed", "Hz"));
        LfoDesc::add(_desc_set, kBase);
        _state_set.init(mfx::piapi::ParamCateg_GLOBAL, _desc_set);
        _state_set.set_val_nat(_desc_set, kSpeed, 1);
        _section.set_defaults(_desc_set, 0);
        _section.wire(_top);
        for (LfoModule& lfo : _lfo_arr)
        {
            // A 1000 Hz sample rate with a 1 Hz speed makes one LFO period 1000 samples long.
            lfo.set_sample_freq(1000);
        }
        _section.update(true, _lfo_ptr_arr, 2);
        _top.reset();
    }

    // rel counts from kBase. set_nat takes natural units and set_nrm normalized values from 0 to
    // 1.
    void set_nat(int rel, double nat) { _state_set.set_val_nat(_desc_set, kBase + rel, nat); }
    void set_nrm(int rel, double nrm) { _state_set.set_val(kBase + rel, nrm); }
    // As the tests read it, update returns true after a phase-set change, a forced update or
    // raised groups. It returns false when only chaos changed or when nothing changed.
    bool update(bool force = false) { return _section.update(force, _lfo_ptr_arr, 2); }

    ParamDescSet _desc_set;
    ParamStateSet _state_set;
    fstb::util::NotificationFlag _top;
    // Declared after _state_set, which its constructor receives, so that set already exists when
    // _section is built.
    LfoSection _section;
    LfoModule _lfo_arr[2];
    // update takes an array of LFO pointers, and both point into _lfo_arr.
    LfoModule* _lfo_ptr_arr[2] = { &_lfo_arr[0], &_lfo_arr[1] };
};

} // namespace

TEST(LfoSection, WaveformItemsMapToLfoTypesWithBiphaseAndNPhaseCrossed)
{
    const struct
    {
        double item;
        LfoModule::Type type;
    } cases[] = {
        { 0, LfoModule::Type_SINE },       { 1, LfoModule::Type_TRIANGLE },  { 2, LfoModule::Type_SQUARE },
        { 3, LfoModule::Type_SAW },        { 4, LfoModule::Type_PARABOLA },  { 5, LfoModule::Type_BIPHASE },
        { 6, LfoModule::Type_N_PHASE },    { 7, LfoModule::Type_VARISLOPE }, { 8, LfoModule::Type_NOISE_FLT2 },
        { 4.6, LfoModule::Type_BIPHASE },  { 9, LfoModule::Type_SINE },      { -1, LfoModule::Type_SINE },
    };
    for (const auto& c : cases)
    {
        // Items 5 and 6 give biphase and n-phase. 4.6 rounds to item 5, while 9 and -1 lie outside
        // the items and fall back to sine.
        EXPECT_EQ(LfoSection::conv_waveform_to_type(c.item), c.type) << c.item;
    }
}

TEST(LfoDesc, RegistersElevenParametersAtTheBaseWithTheirNamesAndTexts)
{
    // Base 9 shows the block is placed relative to the given base. The TITLE option capitalizes
    // the sample-and-hold name, which is compared with the default at the end of the test.
    ParamDescSet desc_set(9 + common::LfoParam_NBR_ELT, 0);
    LfoDesc::add(desc_set, 9, LfoDesc::SnhName::TITLE);
    const auto& param = [&](int rel) -> const mfx::piapi::ParamDescInterface& {
        return desc_set.access_param(mfx::piapi::ParamCateg_GLOBAL, 9 + rel);
    };
    EXPECT_EQ(param(common::LfoParam_SNH).get_name(100), "Sample And Hold");
    EXPECT_EQ(param(common::LfoParam_WAVEFORM).conv_nat_to_str(4, 100), "Parabola");
    // Phase set 0.5 shows as 180, so the value covers a full turn in degrees. Chaos 0.25 shows as
    // " 25.0".
    EXPECT_EQ(param(common::LfoParam_PHASE_SET).conv_nat_to_str(0.5, 100), "180");
    EXPECT_EQ(param(common::LfoParam_CHAOS).conv_nat_to_str(0.25, 100), " 25.0");

    ParamDescSet lower(common::LfoParam_NBR_ELT, 0);
    LfoDesc::add(lower, 0);
    EXPECT_EQ(lower.access_param(mfx::piapi::ParamCateg_GLOBAL, common::LfoParam_SNH).get_name(100), "Sample and hold");
}

TEST_F(LfoSectionTest, PhaseSetRestartsTheFirstLfoOnlyAndAtItsMaximumMeansZero)
{
    set_nat(common::LfoParam_PHASE_SET, 0.25);
    // The change reaches _top through the fixture's wiring, before any update runs.
    EXPECT_TRUE(_top.get_state());
    EXPECT_TRUE(update());
    EXPECT_DOUBLE_EQ(_lfo_arr[0].get_phase(), 0.25);
    // Only the first LFO is restarted; the second keeps phase 0.
    EXPECT_DOUBLE_EQ(_lfo_arr[1].get_phase(), 0);

    set_nat(common::LfoParam_PHASE_SET, 1);
    EXPECT_TRUE(update());
    // The top of the range, 1, restarts at phase 0, the same point as a full turn.
    EXPECT_DOUBLE_EQ(_lfo_arr[0].get_phase(), 0);

    // Another group changing leaves the phase alone.
    _lfo_arr[0].set_phase(0.5);
    set_nat(common::LfoParam_CHAOS, 0.5);
    EXPECT_FALSE(update());
    EXPECT_DOUBLE_EQ(_lfo_arr[0].get_phase(), 0.5);
}

TEST_F(LfoSectionTest, SignAndPolaritySwitchAtHalfTheirRange)
{
    // A sine a quarter period in, at its peak
    for (LfoModule& lfo : _lfo_arr)
    {
        // 250 samples of a 1000-sample period is a quarter period, where the sine reaches 1.
        lfo.tick(250);
    }
    const struct
    {
        double sign;
        double polarity;
        double val;
    } cases[] = {
        { 0.49, 0, 1 }, { 0.5, 0, -1 }, { 0, 0.49, 1 }, { 0, 0.5, 1 }, { 1, 1, 0 },
    };
    for (const auto& c : cases)
    {
        set_nrm(common::LfoParam_SIGN, c.sign);
        set_nrm(common::LfoParam_POLARITY, c.polarity);
        update();
        EXPECT_NEAR(_lfo_arr[0].get_val(), c.val, 1e-3) << c.sign << " " << c.polarity;
        EXPECT_NEAR(_lfo_arr[1].get_val(), c.val, 1e-3) << c.sign << " " << c.polarity;
    }
}

TEST_F(LfoSectionTest, OnlyChangedGroupsApplyUnlessForced)
{
    set_nat(common::LfoParam_WAVEFORM, 5);
    update();
    EXPECT_EQ(_lfo_arr[1].get_type(), LfoModule::Type_BIPHASE);

    // Settings changed behind the section's back stay until a forced update.
    _lfo_arr[0].set_type(LfoModule::Type_SAW);
    _lfo_arr[0].set_phase(0.5);
    EXPECT_FALSE(update());
    EXPECT_EQ(_lfo_arr[0].get_type(), LfoModule::Type_SAW);
    EXPECT_TRUE(update(true));
    EXPECT_EQ(_lfo_arr[0].get_type(), LfoModule::Type_BIPHASE);
    EXPECT_DOUBLE_EQ(_lfo_arr[0].get_phase(), 0);

    // raise_groups marks every group as changed and raises _top, so the next plain update applies
    // them again and returns true.
    _section.raise_groups();
    EXPECT_TRUE(_top.get_state());
    EXPECT_TRUE(update());
}

} // namespace ondrix_test::lfo_section_test

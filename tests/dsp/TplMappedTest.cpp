// Mapped descriptors: every law's value table, its inverse, and the limiting.
#include "mfx/pi/ParamMapFdbk.h"
#include "mfx/pi/ParamMapFdbkBipolar.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/MapPseudoLog.h"
#include "mfx/pi/param/MapRatio.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/MapSq.h"
#include "mfx/pi/param/TplMapped.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ondrix_test::tpl_mapped_test
{
using namespace mfx::pi;
using namespace mfx::pi::param;

namespace
{

using Table = std::vector<std::pair<double, double>>;  // (nrm, nat)

// Checks nrm -> nat and, unless the point is a flat end, nat -> nrm.
template <class M>
void check_table(const TplMapped<M>& desc, const Table& table, double tol = 1e-9)
{
    // Every point is checked in both directions. The nrm-to-nat check scales its tolerance by the
    // natural magnitude (1e-9 becomes 3e-6 at 3000), while the inverse check keeps the absolute
    // tolerance.
    for (const auto& p : table)
    {
        const double scale = std::max(1.0, std::fabs(p.second));
        EXPECT_NEAR(desc.conv_nrm_to_nat(p.first), p.second, tol * scale) << "nrm " << p.first;
        EXPECT_NEAR(desc.conv_nat_to_nrm(p.second), p.first, tol) << "nat " << p.second;
    }
}

} // namespace

TEST(TplMapped, MapLogMovesByAConstantRatio)
{
    const TplMapped<MapLog> desc(3, 3000, "Freq", "Hz", HelperDispNum::Preset_PLAIN, 0, "%.0f");
    // The natural value is 3 * 1000^nrm: 0.5 gives the geometric mean sqrt(9000), about 94.87, and
    // 1/3 gives 3 * 10 = 30.
    check_table(desc, { { 0, 3 }, { 0.5, std::sqrt(3.0 * 3000) }, { 1, 3000 }, { 1.0 / 3, 30 } });
}

TEST(TplMapped, MapLogShownInDecibels)
{
    const TplMapped<MapLog> desc(0.1, 1000, "Gain", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f");
    // The gain-dB preset shows 20 * log10 of the value: 0.1 is -20 dB, 1000 is +60 dB, and "+20"
    // parses back to 10.
    EXPECT_EQ(desc.conv_nat_to_str(desc.conv_nrm_to_nat(0), 0), "-20.0");
    EXPECT_EQ(desc.conv_nat_to_str(desc.conv_nrm_to_nat(1), 0), "+60.0");
    double nat = 0;
    EXPECT_TRUE(desc.conv_str_to_nat(nat, "+20"));
    EXPECT_NEAR(nat, 10, 1e-9);
}

TEST(TplMapped, MapRatioFallsThroughOneAtTheCentre)
{
    const TplMapped<MapRatio> desc(1.0 / 16, 4, "Ratio", "", HelperDispNum::Preset_RATIO_INVERSE, 0, "%.1f");
    // The map falls from 4 at nrm 0, through exactly 1 at the centre, to 1/16 at nrm 1; the
    // inverse-ratio preset shows 1/16 as "16.0:1".
    EXPECT_EQ(desc.conv_nrm_to_nat(0.5), 1.0);
    check_table(desc, { { 0, 4 }, { 0.125, 2 }, { 0.25, std::sqrt(2.0) }, { 0.5, 1 }, { 0.75, 0.5 }, { 0.875, 0.25 }, { 1, 0.0625 } });
    EXPECT_EQ(desc.conv_nat_to_str(desc.conv_nrm_to_nat(1), 0), "16.0:1");
}

TEST(TplMapped, MapPseudoLogStartsAtZero)
{
    const TplMapped<MapPseudoLog> desc(0, 200, "Time", "s", HelperDispNum::Preset_PLAIN, 0, "%f");
    // The curve 200 * (exp(8 * nrm) - 1) / (exp(8) - 1) starts at exactly 0, and at the centre it
    // is still only about 1.8% of the range.
    check_table(desc, { { 0, 0 }, { 0.5, 200 * (std::exp(4.0) - 1) / (std::exp(8.0) - 1) }, { 1, 200 } });
    EXPECT_NEAR(desc.conv_nrm_to_nat(0.5) / 200, 0.0180, 0.0001);
}

TEST(TplMapped, MapSIsFlatAtTheEnds)
{
    const TplMapped<MapS<false>> desc(0, 1, "Depth", "", HelperDispNum::Preset_PLAIN, 0, "%f");
    // The points match 2 * nrm^2 below the centre and its mirror 1 - 2 * (1 - nrm)^2 above, scaled
    // onto the range: for -2 to 2, nrm 0.25 gives -2 + 4 * 0.125 = -1.5.
    check_table(desc, { { 0, 0 }, { 0.25, 0.125 }, { 0.5, 0.5 }, { 0.75, 0.875 }, { 1, 1 } });
    const TplMapped<MapS<false>> offset(-2, 2, "Depth", "", HelperDispNum::Preset_PLAIN, 0, "%f");
    check_table(offset, { { 0, -2 }, { 0.25, -1.5 }, { 0.5, 0 }, { 1, 2 } });
}

TEST(TplMapped, MapSqIsASquareLaw)
{
    const TplMapped<MapSq<false>> desc(1, 5, "Drive", "", HelperDispNum::Preset_PLAIN, 0, "%f");
    // 1 + 4 * nrm^2 gives 2 at the centre.
    check_table(desc, { { 0, 1 }, { 0.5, 2 }, { 1, 5 } });
}

TEST(TplMapped, FeedbackLawsReachPointNineNineFive)
{
    const TplMapped<ParamMapFdbk> fdbk(0, 0.995, "Feedback", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f");
    // 0.5 maps to 0.75 * 0.995 = 0.74625; the bipolar law mirrors this around the centre.
    check_table(fdbk, { { 0, 0 }, { 0.5, 0.74625 }, { 1, 0.995 } });
    const TplMapped<ParamMapFdbkBipolar> bip(-0.995, 0.995, "Feedback", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f");
    check_table(bip, { { 0, -0.995 }, { 0.25, -0.74625 }, { 0.5, 0 }, { 0.75, 0.74625 }, { 1, 0.995 } });
}

TEST(TplMapped, FeedbackLawsRefuseOtherRanges)
{
    using FdbkDesc = TplMapped<ParamMapFdbk>;
    using BipDesc = TplMapped<ParamMapFdbkBipolar>;
    // Each lambda builds and drops a descriptor, so only the constructor's range check runs.
    const auto make_fdbk = [](double mi, double ma) { FdbkDesc d(mi, ma, "F", "", HelperDispNum::Preset_PLAIN, 0, "%f"); };
    const auto make_bip = [](double mi, double ma) { BipDesc d(mi, ma, "F", "", HelperDispNum::Preset_PLAIN, 0, "%f"); };
    // The unipolar law rejects a lower top (0.99), a signed range and a top of 1, each with the
    // same message; the bipolar law accepts only the symmetric range.
    for (const auto& r : { std::make_pair(0.0, 0.99), std::make_pair(-0.995, 0.995), std::make_pair(0.0, 1.0) })
    {
        try
        {
            make_fdbk(r.first, r.second);
            ADD_FAILURE() << "no exception for " << r.first << " to " << r.second;
        }
        catch (const std::range_error& e)
        {
            EXPECT_STREQ(e.what(), "ParamMapFdbk: invalid range");
        }
    }
    EXPECT_THROW(make_bip(0, 0.995), std::range_error);
    EXPECT_NO_THROW(make_bip(-0.995, 0.995));
}

TEST(TplMapped, NaturalValuesNeverLeaveTheRange)
{
    // exp(ln(3000)) may come out a hair above 3000; the descriptor limits it.
    const std::pair<double, double> ranges[] = { { 3, 3000 }, { 20, 20000 }, { 0.1, 7.7 }, { 0.3, 0.9 } };
    for (const auto& r : ranges)
    {
        const TplMapped<MapLog> desc(r.first, r.second, "F", "", HelperDispNum::Preset_PLAIN, 0, "%f");
        // 65 evenly spaced normalized values, both ends included.
        for (int k = 0; k <= 64; ++k)
        {
            const double nat = desc.conv_nrm_to_nat(k / 64.0);
            EXPECT_GE(nat, r.first);
            EXPECT_LE(nat, r.second);
        }
    }
    const TplMapped<ParamMapFdbk> fdbk(0, 0.995, "F", "", HelperDispNum::Preset_PLAIN, 0, "%f");
    EXPECT_LE(fdbk.conv_nrm_to_nat(1), 0.995);
    EXPECT_NEAR(fdbk.conv_nrm_to_nat(1), 0.995, 1e-12);
    // Normalized inputs outside 0 to 1 give exactly the range ends.
    EXPECT_EQ(fdbk.conv_nrm_to_nat(1.5), 0.995);
    EXPECT_EQ(fdbk.conv_nrm_to_nat(-0.1), 0.0);
}

TEST(TplMapped, PresetOutsideTheTableKeepsThePlainDisplay)
{
    // Preset 99 lies past the listed presets; the value is still printed with "%.2f" and no unit.
    const TplMapped<MapSq<false>> desc(0, 1, "X", "", HelperDispNum::Preset(99), 0, "%.2f");
    EXPECT_EQ(desc.conv_nat_to_str(0.5, 0), "0.50");
}

TEST(MapPiecewiseLinLog, GenLogFromZeroSpansOctaves)
{
    TplMapped<MapPiecewiseLinLog> desc(0, 100, "Freq", "Hz", HelperDispNum::Preset_PLAIN, 0, "%f");
    // With a minimum of 0, the points double from 100/128 at 1/8 up to 50 at 7/8 and 100 at 1. The
    // map is linear between 7/8 and 1, so 15/16 gives 75.
    desc.use_mapper().gen_log(8);
    Table table = { { 0, 0 } };
    for (int k = 1; k < 8; ++k)
    {
        table.emplace_back(k / 8.0, 100 * std::exp2(k - 8));
    }
    table.emplace_back(1, 100);
    check_table(desc, table);
    // Linear between the points.
    EXPECT_NEAR(desc.conv_nrm_to_nat(15.0 / 16), 75, 1e-9);
}

TEST(MapPiecewiseLinLog, GenLogFollowsAGeometricSeries)
{
    TplMapped<MapPiecewiseLinLog> desc(10, 10000, "Freq", "Hz", HelperDispNum::Preset_PLAIN, 0, "%f");
    // From 10 to 10000 in four pieces, each point is 1000^(1/4), about 5.62, times the previous
    // one.
    desc.use_mapper().gen_log(4);
    Table table;
    for (int k = 0; k <= 4; ++k)
    {
        table.emplace_back(k / 4.0, 10 * std::pow(1000.0, k / 4.0));
    }
    check_table(desc, table);
}

TEST(MapPiecewiseLinLog, HandBuiltLogarithmicPieces)
{
    TplMapped<MapPiecewiseLinLog> desc(0.01, 1000, "Time", "s", HelperDispNum::Preset_PLAIN, 0, "%f");
    MapPiecewiseLinLog& map = desc.use_mapper();
    map.set_first_point(0.01);
    // A true flag makes the piece logarithmic. From 0.01 to 10 over nrm 0 to 0.75, the midpoint
    // 0.375 gives sqrt(0.01 * 10) = sqrt(0.1). From 10 to 1000 over 0.75 to 1, the midpoint 0.875
    // gives 100.
    map.add_point(0.75, 10, true);
    map.add_point(1, 1000, true);
    check_table(desc, { { 0, 0.01 }, { 0.375, std::sqrt(0.1) }, { 0.75, 10 }, { 0.875, 100 }, { 1, 1000 } });
}

TEST(MapPiecewiseLinLog, NegativeLogarithmicPiecesAndFallingMaps)
{
    TplMapped<MapPiecewiseLinLog> neg(-100, -1, "Level", "", HelperDispNum::Preset_PLAIN, 0, "%f");
    neg.use_mapper().set_first_point(-100);
    // A logarithmic piece between negative values follows their magnitudes: halfway from -100 to
    // -1 is -10.
    neg.use_mapper().add_point(1, -1, true);
    check_table(neg, { { 0, -100 }, { 0.5, -10 }, { 1, -1 } });

    TplMapped<MapPiecewiseLinLog> falling(1, 9, "Down", "", HelperDispNum::Preset_PLAIN, 0, "%f");
    falling.use_mapper().set_first_point(9);
    // The map may start at the top of the range and fall. A false flag gives straight pieces, so
    // 0.25 lands halfway between 9 and 5, at 7.
    falling.use_mapper().add_point(0.5, 5, false);
    falling.use_mapper().add_point(1, 1, false);
    check_table(falling, { { 0, 9 }, { 0.25, 7 }, { 0.5, 5 }, { 0.75, 3 }, { 1, 1 } });
}

} // namespace ondrix_test::tpl_mapped_test

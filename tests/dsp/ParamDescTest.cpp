// The ready-made parameter descriptors: ranges, conversions and texts.
#include "mfx/pi/param/Simple.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplEnumEvol.h"
#include "mfx/pi/param/TplInt.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplPan.h"

#include <gtest/gtest.h>

#include <string>

namespace ondrix_test::param_desc_test
{
using namespace mfx::pi::param;
using mfx::piapi::ParamDescInterface;

TEST(TplLin, MapsLinearlyAndReadsItsOwnTextsBack)
{
    // The range -10..30 maps normalized 0.25 to 0 and natural 20 to 0.75. Width 0 means no limit,
    // while width 3 cuts +12.5 to +12. Parsing clamps 100 to 30 and rejects non-numeric text.
    TplLin desc(-10, 30, "Bias\nB", "dB", 0, "%+.1f");
    EXPECT_EQ(desc.get_range(), ParamDescInterface::Range_CONTINUOUS);
    EXPECT_DOUBLE_EQ(desc.conv_nrm_to_nat(0.25), 0);
    EXPECT_DOUBLE_EQ(desc.conv_nat_to_nrm(20), 0.75);
    EXPECT_EQ(desc.conv_nat_to_str(12.5, 0), "+12.5");
    EXPECT_EQ(desc.conv_nat_to_str(12.5, 3), "+12");
    double nat = 0;
    EXPECT_TRUE(desc.conv_str_to_nat(nat, desc.conv_nat_to_str(-7.5, 0)));
    EXPECT_DOUBLE_EQ(nat, -7.5);
    EXPECT_TRUE(desc.conv_str_to_nat(nat, "100"));
    EXPECT_DOUBLE_EQ(nat, 30);
    EXPECT_FALSE(desc.conv_str_to_nat(nat, "loud"));
    desc.set_categ(3);
    desc.set_flags(1);
    EXPECT_EQ(desc.get_categ(), 3);
    EXPECT_EQ(desc.get_flags(), 1);
}

TEST(TplLin, PercentRowShowsASignedBias)
{
    TplLin desc(-1, 1, "Bias", "%", 0, "%+6.1f");
    // use_disp_num gives access to the inner display helper, so the preset can change after
    // construction: -0.25 shows as -25.0 in a signed field six characters wide.
    desc.use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    EXPECT_EQ(desc.conv_nat_to_str(-0.25, 0), " -25.0");
}

TEST(Simple, ShowsAPercentage)
{
    // Given only a name, the descriptor shows 0..1 as a percentage with the unit %.
    const Simple desc("Mix");
    EXPECT_EQ(desc.conv_nat_to_str(0.5, 0), " 50.0");
    EXPECT_EQ(desc.get_unit(0), "%");
    EXPECT_DOUBLE_EQ(desc.get_nat_max(), 1);
}

TEST(ParamDesc, NamesAreCompletedWithTheIndexAndFittedToAWidth)
{
    // Each %d in every newline-separated variant becomes index 2. Width 0 returns all variants.
    // Width 20 returns the longest variant that fits: the full name has 23 characters and "Stage 2
    // disto type" has 18. Likewise, width 12 rejects the 14-character "Stereo panning" and returns
    // "Panning".
    const TplLin desc(0, 1, "Stage %d distortion type\nStage %d disto type\nStage %d type", "", 2, "%f");
    EXPECT_EQ(desc.get_name(0), "Stage 2 distortion type\nStage 2 disto type\nStage 2 type");
    EXPECT_EQ(desc.get_name(20), "Stage 2 disto type");
    const TplPan pan("Stereo panning\nPanning\nPan", 0);
    EXPECT_EQ(pan.get_name(12), "Panning");
    EXPECT_EQ(pan.get_name(0), "Stereo panning\nPanning\nPan");
    EXPECT_EQ(pan.get_unit(0), "%");
}

TEST(TplInt, RoundsToWholeValues)
{
    const TplInt desc(0, 4, "Order", "", 0, "%.0f");
    EXPECT_EQ(desc.get_range(), ParamDescInterface::Range_DISCRETE);
    // Over 0..4, normalized 0.49 gives 1.96 and 0.375 gives 1.5; both round to 2, so halves round
    // up.
    EXPECT_EQ(desc.conv_nrm_to_nat(0.49), 2);
    EXPECT_EQ(desc.conv_nrm_to_nat(0.375), 2);
    EXPECT_DOUBLE_EQ(desc.conv_nat_to_nrm(3), 0.75);
    EXPECT_EQ(desc.conv_nat_to_str(2.6, 0), "3");
    double nat = -1;
    // Text after the number is ignored and 9 is clamped to 4; the failed read afterwards writes 0
    // into nat.
    EXPECT_TRUE(desc.conv_str_to_nat(nat, "3 steps"));
    EXPECT_EQ(nat, 3);
    EXPECT_TRUE(desc.conv_str_to_nat(nat, "9"));
    EXPECT_EQ(nat, 4);
    EXPECT_FALSE(desc.conv_str_to_nat(nat, "many"));
    EXPECT_EQ(nat, 0);
}

TEST(TplInt, EmptyRangeDoesNotDivideByZero)
{
    // With min equal to max, the normalized position is 0, and any normalized input gives 3.
    const TplInt desc(3, 3, "Fixed", "", 0, "%.0f");
    EXPECT_EQ(desc.conv_nat_to_nrm(3), 0);
    EXPECT_EQ(desc.conv_nrm_to_nat(0.7), 3);
}

TEST(TplEnum, ConvertsBetweenIndexesLabelsAndTexts)
{
    const TplEnum desc("Off\nOn", "Switch", "", 0, "%s");
    // With two labels, index 1 sits at normalized 1, and 0.5 rounds up to it.
    EXPECT_EQ(desc.conv_nrm_to_nat(0.5), 1);
    EXPECT_EQ(desc.conv_nat_to_nrm(1), 1);
    EXPECT_EQ(desc.conv_nat_to_str(1, 0), "On");
    EXPECT_DOUBLE_EQ(desc.get_nat_max(), 1);

    struct Case { const char* txt; bool ok; double nat; };
    // Matching ignores case, finds a label inside longer text, and also reads plain indexes. On
    // failure nat stays at -5, except for the out-of-range index 2, which is written although the
    // call fails. A trailing \xFF byte after a label makes the text fail.
    const Case cases[] = {
        { "on", true, 1 },
        { "OFF", true, 0 },
        { "Switch it on", true, 1 },
        { "1", true, 1 },
        { " 0", true, 0 },
        { "2", false, 2 },
        { "maybe", false, -5 },
        { "on\xFF", false, -5 },
    };
    for (const Case& c : cases)
    {
        double nat = -5;
        EXPECT_EQ(desc.conv_str_to_nat(nat, c.txt), c.ok) << c.txt;
        EXPECT_EQ(nat, c.nat) << c.txt;
    }
}

TEST(TplEnum, LabelSearchTakesTheFirstLabelContainedInTheText)
{
    // "Sine 2" contains "Sine", the first label, so index 0 wins over the exact match at index 1.
    const TplEnum desc("Sine\nSine 2", "Wave", "", 0, "%s");
    double nat = -1;
    EXPECT_TRUE(desc.conv_str_to_nat(nat, "Sine 2"));
    EXPECT_EQ(nat, 0);
}

TEST(TplEnum, PrintFormatWrapsTheLabelAndTheWidthNeverCutsACharacter)
{
    // The format [%s] wraps the label. Width 5 stops before the two-byte sequence after Caf rather
    // than splitting it, and width 6 keeps it whole but drops the bracket. Natural 1.4 rounds to
    // index 1.
    const TplEnum desc("Caf\xC3\xA9\nBar", "Place", "", 0, "[%s]");
    EXPECT_EQ(desc.conv_nat_to_str(0, 0), "[Caf\xC3\xA9]");
    EXPECT_EQ(desc.conv_nat_to_str(0, 5), "[Caf");
    EXPECT_EQ(desc.conv_nat_to_str(0, 6), "[Caf\xC3\xA9");
    EXPECT_EQ(desc.conv_nat_to_str(1.4, 0), "[Bar]");
}

TEST(TplEnum, SingleLabelDoesNotDivideByZero)
{
    // A single label leaves an index span of zero, and both conversions must return 0.
    const TplEnum desc("Only", "One", "", 0, "%s");
    EXPECT_EQ(desc.conv_nat_to_nrm(0), 0);
    EXPECT_EQ(desc.conv_nrm_to_nat(1), 0);
    EXPECT_EQ(desc.conv_nat_to_str(0, 0), "Only");
}

TEST(TplEnumEvol, AppendedLabelsFillTheMiddlesOfThePreviousIntervals)
{
    // Labels 0 and 1 take the ends, then each new label takes the middle of the next gap in order:
    // 0.5, then 0.25 and 0.75, then the eighths, then 0.0625.
    const double expected[] = { 0, 1, 0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875, 0.0625 };
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_DOUBLE_EQ(TplEnumEvol::compute_position(i), expected[i]) << i;
    }
}

TEST(TplEnumEvol, IndexTableNamesTheLabelAtEachGridPoint)
{
    struct Case { const char* labels; std::vector<std::pair<double, int>> nrm_nat; };
    // Each case lists normalized points and the label index expected at each. With three labels,
    // 0.5 belongs to the third label C and 1 to B. With four, 0.75 still goes to C because D sits
    // at 0.25; the fifth label E takes 0.75.
    const Case cases[] = {
        { "A", { { 0, 0 }, { 0.5, 0 }, { 1, 0 } } },
        { "A\nB", { { 0, 0 }, { 0.4, 0 }, { 0.6, 1 }, { 1, 1 } } },
        { "A\nB\nC", { { 0, 0 }, { 0.5, 2 }, { 1, 1 } } },
        { "A\nB\nC\nD", { { 0, 0 }, { 0.25, 3 }, { 0.5, 2 }, { 0.75, 2 }, { 1, 1 } } },
        { "A\nB\nC\nD\nE", { { 0, 0 }, { 0.25, 3 }, { 0.5, 2 }, { 0.75, 4 }, { 1, 1 } } },
    };
    for (const Case& c : cases)
    {
        const TplEnumEvol desc(c.labels, "Mode", "", 0, "%s");
        for (const auto& p : c.nrm_nat)
        {
            EXPECT_EQ(desc.conv_nrm_to_nat(p.first), p.second) << c.labels << " at " << p.first;
        }
    }
}

TEST(TplEnumEvol, EveryLabelRoundTripsThroughItsPosition)
{
    // Twelve labels reach positions down to sixteenths, and each label's position must map back to
    // its index.
    const TplEnumEvol desc("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11", "Mode", "", 0, "%s");
    for (int i = 0; i < 12; ++i)
    {
        const double nrm = desc.conv_nat_to_nrm(i);
        EXPECT_EQ(desc.conv_nrm_to_nat(nrm), i) << i;
    }
}

TEST(TplPan, MapsFivePiecesAndTheirInverse)
{
    const TplPan desc("Pan", 0);
    // Pairs of normalized and natural values, each checked in both directions within 1e-12. The
    // slopes of the pieces grow towards the middle: 0.5 up to 1/6, 2 up to 0.375, and 4 between
    // 0.375 and 0.625, mirrored on the right.
    const std::pair<double, double> points[] = {
        { 0, -1 }, { 1.0 / 6, -11.0 / 12 }, { 0.375, -0.5 }, { 0.5, 0 }, { 0.625, 0.5 }, { 5.0 / 6, 11.0 / 12 }, { 1, 1 },
        { 0.1, -0.95 }, { 0.25, -0.75 }, { 0.45, -0.2 }, { 0.7, 0.65 }, { 0.9, 0.95 },
    };
    for (const auto& p : points)
    {
        EXPECT_NEAR(desc.conv_nrm_to_nat(p.first), p.second, 1e-12) << p.first;
        EXPECT_NEAR(desc.conv_nat_to_nrm(p.second), p.first, 1e-12) << p.second;
    }
}

TEST(TplPan, ShowsAndReadsSideTexts)
{
    const TplPan desc("Pan", 0);
    // Text is L or R followed by the percentage right-aligned in three places, and 0.004 still
    // shows as Mid. Width 2 cuts L 50 to "L ".
    EXPECT_EQ(desc.conv_nat_to_str(desc.conv_nrm_to_nat(0.5), 0), "Mid");
    EXPECT_EQ(desc.conv_nat_to_str(desc.conv_nrm_to_nat(0), 0), "L100");
    EXPECT_EQ(desc.conv_nat_to_str(0.004, 0), "Mid");
    EXPECT_EQ(desc.conv_nat_to_str(0.05, 0), "R  5");
    EXPECT_EQ(desc.conv_nat_to_str(-0.5, 0), "L 50");
    EXPECT_EQ(desc.conv_nat_to_str(-0.5, 2), "L ");

    struct Case { const char* txt; bool ok; double nat; };
    // Reading accepts either case of L or R, a bare signed percentage, surrounding blanks and MID,
    // and clamps R200 to 1. Empty text, a lone letter, words and non-finite numbers fail and leave
    // nat at 9.
    const Case cases[] = {
        { "L 50", true, -0.5 },
        { "l50", true, -0.5 },
        { "-50", true, -0.5 },
        { "r 25", true, 0.25 },
        { "  R200  ", true, 1 },
        { "MID", true, 0 },
        { "25", true, 0.25 },
        { "", false, 9 },
        { "   ", false, 9 },
        { "left", false, 9 },
        { "L", false, 9 },
        { "Rnan", false, 9 },
        { "Rinf", false, 9 },
        { "middle", false, 9 },
    };
    for (const Case& c : cases)
    {
        double nat = 9;
        EXPECT_EQ(desc.conv_str_to_nat(nat, c.txt), c.ok) << c.txt;
        EXPECT_DOUBLE_EQ(nat, c.nat) << c.txt;
    }
}

} // namespace ondrix_test::param_desc_test

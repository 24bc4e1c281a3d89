/*
 * Checks two label helpers: print_name_bestfit, which picks among newline-separated labels by a
 * width in characters, and complete_name, which puts one index into every %d of a label list.
 */
#include "mfx/pi/param/Tools.h"

#include <gtest/gtest.h>

using mfx::pi::param::Tools;

TEST(Tools, PrintNameBestfitTakesTheLongestLabelThatFits)
{
    const char* const names =
        "Input high-pass filter cutoff frequency\nInput HPF Frequency\nHPF Cutoff Frequency\nHPF Frequency\nHPF Freq";
    struct Case { unsigned long width; const char* txt; const char* expected; };
    // Width 20 takes the 20-character label over the 19-character one, and width 10 takes the
    // 8-character "HPF Freq". When nothing fits, as at width 5, the last label is cut, and empty
    // labels are skipped. The escaped byte pair counts as one character, so "D", the pair and
    // "cal" make 5: width 4 falls back to "Dec", while width 5 keeps the first label.
    const Case cases[] = {
        { 100, names, "Input high-pass filter cutoff frequency" },
        { 20, names, "HPF Cutoff Frequency" },
        { 19, names, "Input HPF Frequency" },
        { 10, names, "HPF Freq" },
        { 5, names, "HPF F" },
        { 0, names, "" },
        { 3, "Frequency", "Fre" },
        { 10, "", "" },
        { 10, "\n\nShort", "Short" },
        // Width counts characters, not bytes.
        { 3, "D\xC3\xA9" "cal", "D\xC3\xA9" "c" },
        { 4, "D\xC3\xA9" "cal\nDec", "Dec" },
        { 5, "D\xC3\xA9" "cal\nDec", "D\xC3\xA9" "cal" },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Tools::print_name_bestfit(c.width, c.txt), c.expected) << c.width << " " << c.txt;
    }
}

TEST(Tools, CompleteNamePutsTheIndexInEveryConversion)
{
    EXPECT_EQ(Tools::complete_name("Stage %d distortion type\nStage %d disto type\nStage %d type", 2),
              "Stage 2 distortion type\nStage 2 disto type\nStage 2 type");
    EXPECT_EQ(Tools::complete_name("Gain", 7), "Gain");
    // A 2000-character input comes back cut to 1023 characters.
    EXPECT_EQ(Tools::complete_name(std::string(2000, 'a').c_str(), 0).size(), 1023u);
}

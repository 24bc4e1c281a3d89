/*
 * Checks how FactoryPack reads factory-preset XML and turns 16-step gate and note sequences into
 * segment shapes and preset text. document() builds one pack holding one preset from a knob list
 * and two sequencer bodies, so each bad case changes a single detail of a good document. read()
 * yields designs or an error, step_shape turns a step array into segments, and make_text's output
 * must pass PresetFile::decode and read_document.
 */
#include "tools/presets/FactoryPack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
struct Segment
{
    // Only the end points are kept, because segments_of has already checked that every c and d is
    // 0.5.
    float x1, y1, x2, y2;
};

std::vector<Segment> segments_of(const VORN_SHAPE_Store& shape)
{
    std::vector<Segment> out;
    for (const auto& s : shape.segments)
    {
        EXPECT_FLOAT_EQ(s.c, 0.5f);
        EXPECT_FLOAT_EQ(s.d, 0.5f);
        out.push_back({ s.x1, s.y1, s.x2, s.y2 });
    }
    return out;
}

std::array<double, FactoryPack::kSteps> steps(std::initializer_list<double> head, double rest)
{
    // Every step takes the rest value, then the head overwrites the leading steps. For example,
    // steps({1, 1, 0}, 0.25) gives 1, 1, 0 and then 0.25 to the end.
    std::array<double, FactoryPack::kSteps> y {};
    y.fill(rest);
    std::copy(head.begin(), head.end(), y.begin());
    return y;
}

// Fourteen knobs in ascending host order. The bad cases replace one entry to break that order, the
// value range, or the set of hosts.
const char* const kKnobs = R"(
    <Knob host="2" value="0.1"/><Knob host="3" value="0.259843"/><Knob host="6" value="0.6"/>
    <Knob host="10" value="0.702703"/><Knob host="12" value="0.291667"/><Knob host="14" value="0"/>
    <Knob host="15" value="0.55"/><Knob host="16" value="0.25"/><Knob host="23" value="1"/>
    <Knob host="24" value="0.45"/><Knob host="27" value="0"/><Knob host="28" value="0.5"/>
    <Knob host="29" value="0.9"/><Knob host="31" value="0"/>)";

juce::String document(const juce::String& gate, const juce::String& notes, const juce::String& knobs = kKnobs)
{
    // The gate stack goes on sequencer 34 and the notes on sequencer 37; the bad cases also check
    // that 35 is refused.
    return R"(<FactoryPresets pack="Pack"><Preset name="One" purpose="test">)" + knobs
           + R"(<Sequencer sg="34" morph="0">)" + gate + R"(</Sequencer><Sequencer sg="37" morph="0">)" + notes
           + "</Sequencer></Preset></FactoryPresets>";
}

const char* const kGate = R"(<Steps values="1 1 0 1 1 0 1 1 0 1 1 0 1 1 0 0.5"/>)";
const char* const kNoteSteps = R"(<Steps semitones="0 3 7 12 15 12 7 3 0 3 7 12 15 12 7 -48"/>)";
}   // namespace

TEST(FactoryPack, GateStepsMergeEqualNeighboursAndJoinChangesVertically)
{
    // Each step is 1/16 wide. Steps 0 and 1 are equal, so they merge into one run from 0 to 0.125.
    // A vertical drops to 0 and step 2 runs to 0.1875. Another vertical rises to 0.25, and the
    // thirteen equal rest steps merge into one run to 1. That makes five segments.
    const auto shape = FactoryPack::detail::step_shape(steps({ 1, 1, 0 }, 0.25), true);
    const std::vector<Segment> expected = {
        { 0.0f, 1.0f, 0.125f, 1.0f },         { 0.125f, 1.0f, 0.125f, 0.0f }, { 0.125f, 0.0f, 0.1875f, 0.0f },
        { 0.1875f, 0.0f, 0.1875f, 0.25f },    { 0.1875f, 0.25f, 1.0f, 0.25f },
    };
    const auto got = segments_of(*shape);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_FLOAT_EQ(got[i].x1, expected[i].x1) << i;
        EXPECT_FLOAT_EQ(got[i].y1, expected[i].y1) << i;
        EXPECT_FLOAT_EQ(got[i].x2, expected[i].x2) << i;
        EXPECT_FLOAT_EQ(got[i].y2, expected[i].y2) << i;
    }
}

TEST(FactoryPack, EveryNoteStepIsItsOwnSegmentStartingOnItsSixteenth)
{
    // Steps 0 and 1 repeat; step 2 is +12 semitones, stored as 0.625.
    const auto source = FactoryPack::read(document(kGate, R"(<Steps semitones="0 0 12 0 0 0 0 0 0 0 0 0 0 0 0 0"/>)"));
    ASSERT_EQ(source.error, "");
    const auto shape = FactoryPack::detail::step_shape(source.designs[0].notes.steps[0], false);
    const auto got = segments_of(*shape);
    // Sixteen flat segments, one per step even where neighbours are equal, plus two verticals: one
    // into step 2 and one out of it.
    ASSERT_EQ(got.size(), 16u + 2u);
    int flats = 0;
    for (const Segment& s : got)
    {
        // Verticals have equal x ends and are skipped, so flats counts only the step segments.
        if (s.x1 == s.x2)
            continue;
        EXPECT_FLOAT_EQ(s.x1, flats / 16.0f);
        EXPECT_FLOAT_EQ(s.x2, (flats + 1) / 16.0f);
        EXPECT_FLOAT_EQ(s.y1, flats == 2 ? 0.625f : 0.5f);
        ++flats;
    }
    EXPECT_EQ(flats, 16);
}

TEST(FactoryPack, ReadsADesignAndRefusesEveryDepartureFromTheFormat)
{
    const auto good = FactoryPack::read(document(kGate, kNoteSteps));
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.designs.size(), 1u);
    EXPECT_EQ(good.pack, "Pack");
    // Index 1 is the second knob, host 3.
    EXPECT_DOUBLE_EQ(good.designs[0].knobs[1], 0.259843);
    EXPECT_DOUBLE_EQ(good.designs[0].gate.steps[0][15], 0.5);
    EXPECT_DOUBLE_EQ(good.designs[0].notes.steps[0][15], 0.0);

    const juce::String knobs(kKnobs);
    // Each entry breaks one rule: a step count, the spacing, a gate or semitone range, a shape
    // count, knob order, range or presence, a name leaving its folder, a sequencer number, an
    // attribute, or the root element. Every one must give an error and no designs.
    const std::pair<const char*, juce::String> bad[] = {
        { "fifteen gate steps", document(R"(<Steps values="1 1 0 1 1 0 1 1 0 1 1 0 1 1 0"/>)", kNoteSteps) },
        { "double blank", document(R"(<Steps values="1  1 0 1 1 0 1 1 0 1 1 0 1 1 0 0"/>)", kNoteSteps) },
        { "gate above 1", document(R"(<Steps values="1.5 1 0 1 1 0 1 1 0 1 1 0 1 1 0 0"/>)", kNoteSteps) },
        { "gate not a number", document(R"(<Steps values="nan 1 0 1 1 0 1 1 0 1 1 0 1 1 0 0"/>)", kNoteSteps) },
        { "semitone out of range", document(kGate, R"(<Steps semitones="49 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"/>)") },
        { "fractional semitone", document(kGate, R"(<Steps semitones="0.5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"/>)") },
        { "empty stack", document("", kNoteSteps) },
        { "five shapes", document(juce::String::repeatedString(kGate, 5), kNoteSteps) },
        { "knob out of order", document(kGate, kNoteSteps, knobs.replace("host=\"2\"", "host=\"4\"")) },
        { "knob above 1", document(kGate, kNoteSteps, knobs.replace("value=\"0.9\"", "value=\"1.2\"")) },
        { "missing knob", document(kGate, kNoteSteps, knobs.replace(R"(<Knob host="31" value="0"/>)", "")) },
        { "name leaves the folder", document(kGate, kNoteSteps).replace("name=\"One\"", "name=\"../One\"") },
        { "wrong sequencer number", document(kGate, kNoteSteps).replace("sg=\"34\"", "sg=\"35\"") },
        { "unknown preset attribute", document(kGate, kNoteSteps).replace("purpose=", "colour=\"red\" purpose=") },
        { "not the root", "<Presets/>" },
    };
    for (const auto& [what, xml] : bad)
    {
        const auto source = FactoryPack::read(xml);
        EXPECT_NE(source.error, "") << what;
        EXPECT_TRUE(source.designs.empty()) << what;
    }
}

TEST(FactoryPack, DesignIsWrittenAsThePacksPresetWithItsKnobsAndStacks)
{
    // The second gate copy ends in 0 instead of 0.5, so the gate stack holds two different shapes.
    const auto source = FactoryPack::read(document(kGate + juce::String(kGate).replace("0.5", "0"), kNoteSteps));
    ASSERT_EQ(source.error, "");
    const juce::String text = FactoryPack::make_text(source.pack, source.designs[0]);
    // The text ends with the pack and preset name after ":END".
    EXPECT_TRUE(text.endsWith(":ENDPack/One"));
    const auto decoded = PresetFile::decode(text, "ZOLT Ondrix_PRESET");
    ASSERT_EQ(decoded.error, PresetFile::kLoaded);
    const auto root = PresetFile::read_document(decoded.document);
    ASSERT_NE(root, nullptr);
    const juce::XmlElement* data = root->getFirstChildElement();
    ASSERT_NE(data, nullptr);
    // Vask Center Note (slot 8) and the two sequencers (slots 3 and 13).
    EXPECT_EQ(data->getChildByName("PR9")->getIntAttribute("PA"), 25984);
    const juce::XmlElement* gate = data->getChildByName("PR4")->getChildByName("all_shapes");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getIntAttribute("HS"), 2);
    const juce::XmlElement* notes = data->getChildByName("PR14")->getChildByName("all_shapes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->getIntAttribute("HS"), 1);
    // Every neighbouring step in kNoteSteps differs, so the shape has 16 flat segments and 15
    // verticals.
    EXPECT_EQ(notes->getChildByName("SH0")->getIntAttribute("nos"), 16 + 15);
}

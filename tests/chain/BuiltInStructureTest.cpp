/*
 * Checks the built-in structure that the program carries as a table of Base64 pieces. The table
 * must match what StructureCarrier::encode makes from the resource XML, and the pieces and the
 * decoded block must have the expected shape. The document inside must hold the expected
 * front-panel settings, levels, slots, shape generators, host defaults and sequencers. The
 * BuiltInDocument fixture decodes and parses the table afresh for each test and keeps pointers
 * into the tree it owns. HostParameter, kChoiceItemsByUnit, host_name and step_index restate the
 * host's view, so the stored defaults can be compared with the values a host would show.
 */
#include "chain/BuiltInStructure.h"
#include "chain/StructureCarrier.h"
#include "shapes/SG.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

juce::MemoryBlock committed_block()
{
    return StructureCarrier::decode(_HEXFILETOLOAD_HASH, _HEXFILETOLOAD_HASH_COUNT);
}

// The committed document, read back the way the chain reads it.
class BuiltInDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const juce::MemoryBlock block = committed_block();
        // getXmlFromBinary reads the same "VC2!" block that the chain reads; a null result means
        // the block or its text did not parse.
        document = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->hasTagName("DFX"));
        // The tree runs from DFX to its first child, which holds PGUI, FXC and SGC.
        all_fx = document->getFirstChildElement();
        ASSERT_NE(all_fx, nullptr);
        pgui = all_fx->getChildByName("PGUI");
        ASSERT_NE(pgui, nullptr);
    }

    const juce::XmlElement& slots() const
    {
        return *all_fx->getChildByName("FXC")->getChildByName("FXCHAIN");
    }

    const juce::XmlElement& structure() const
    {
        return *all_fx->getChildByName("SGC")->getChildByName("SGCHAIN")->getChildByName("Structure");
    }

    // The structure's shape generators as the chain loads them.
    std::vector<std::unique_ptr<SG>> structure_sgs() const
    {
        std::vector<std::unique_ptr<SG>> sgs;
        // Children SG0 to SG(As − 1) are read in number order, and a missing number is skipped, so
        // the result can hold fewer generators than As says.
        const int count = structure().getIntAttribute("As");
        for (int j = 0; j < count; ++j)
        {
            const juce::XmlElement* element = structure().getChildByName("SG" + juce::String(j));
            if (element == nullptr)
                continue;
            sgs.push_back(std::make_unique<SG>());
            sgs.back()->load_XML_this(element, true);
        }
        return sgs;
    }

    std::unique_ptr<juce::XmlElement> document;
    const juce::XmlElement* all_fx = nullptr;
    const juce::XmlElement* pgui = nullptr;
};

// A host parameter as the host sees it with this structure: a float's
// default in its display range, a choice's default index.
struct HostParameter
{
    // The host number, as SG_VPG[VORN_VPG_VST] holds it; the table is sorted by it, just as the
    // test sorts the generators.
    int number;
    const char* name;
    int items;   // 0 for a float parameter
    // For a float, the default in its display range (68.86 for Tube); for a choice, the default
    // item index.
    float fallback;
};

constexpr HostParameter kHostParameters[] = {
    {2, "Vask Chaos", 0, 0.0f},        {3, "Vask Center Note", 128, 36.0f}, {6, "Vask Stereo", 0, 0.0f},
    {10, "Scale Snap", 38, 0.0f},      {12, "LFO Rate", 25, 7.0f},          {14, "WaveShaper", 17, 0.0f},
    {15, "Low Pass", 0, 80.0f},        {16, "LFO", 0, 0.0f},                {23, "Low Cut", 2, 0.0f},
    {24, "Tube", 0, 68.86f},           {27, "Full Signal", 2, 0.0f},        {28, "Gain", 0, 0.0f},
    {29, "D/W Max", 0, 100.0f},        {31, "WET ONLY", 2, 0.0f},
};

// Choice sizes of the unit codes the front panel uses; other codes are floats.
const std::map<int, int> kChoiceItemsByUnit = {{1, 25}, {3, 128}, {11, 2}, {17, 17}, {50, 38}};

// Drops the leading run of one marker character, '+' or '*', and everything from the first colon:
// "+Low Pass:x" gives "Low Pass", while "+*Odd" keeps its '*'.
juce::String host_name(const juce::String& label)
{
    juce::String name = label;
    if (name.startsWith("+"))
        name = name.trimCharactersAtStart("+");
    else if (name.startsWith("*"))
        name = name.trimCharactersAtStart("*");
    return name.upToFirstOccurrenceOf(":", false, false);
}

int step_index(float position, int items)
{
    const int last = items - 1;
    if (position >= 1.0f)
        return last;
    if (position <= 0.0f)
        return 0;
    // Rounds the position to the nearest of last steps, as floor(p·last + 0.5): with 25 items,
    // last = 24 and p = 0.3 give 7.2 + 0.5, so index 7. Needs at least 2 items.
    const int k = static_cast<int>(std::floor((position + 0.5f / static_cast<float>(last)) * static_cast<float>(last)));
    return std::clamp(k, 0, last);
}

}   // namespace

TEST(BuiltInStructureCarrier, RegeneratingFromTheResourceGivesTheCommittedTable)
{
    // The committed table must equal a fresh encoding of the resource piece by piece, so editing
    // the XML without regenerating the table fails here.
    const juce::File source(juce::String(ONDRIX_RESOURCES_DIR) + "/BuiltInStructure.xml");
    const auto definition = juce::XmlDocument::parse(source);
    ASSERT_NE(definition, nullptr) << source.getFullPathName();

    const juce::StringArray pieces = StructureCarrier::encode(*definition);
    ASSERT_EQ(pieces.size(), _HEXFILETOLOAD_HASH_COUNT) << "regenerate with the ondrix_update_structure target";
    for (int i = 0; i < pieces.size(); ++i)
        ASSERT_EQ(pieces[i], juce::String(_HEXFILETOLOAD_HASH[i])) << "piece " << i;
}

TEST(BuiltInStructureCarrier, PiecesAre512Base64CharactersAndOnlyTheLastIsShorter)
{
    ASSERT_GT(_HEXFILETOLOAD_HASH_COUNT, 1);
    for (int i = 0; i < _HEXFILETOLOAD_HASH_COUNT; ++i)
    {
        const juce::String piece(_HEXFILETOLOAD_HASH[i]);
        if (i + 1 < _HEXFILETOLOAD_HASH_COUNT)
            EXPECT_EQ(piece.length(), StructureCarrier::kPieceLength) << "piece " << i;
        else
            EXPECT_TRUE(piece.length() > 0 && piece.length() <= StructureCarrier::kPieceLength);
        EXPECT_TRUE(piece.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="))
            << "piece " << i;
    }
}

TEST(BuiltInStructureCarrier, DecodesToASingleLineXmlMemoryBlock)
{
    const juce::MemoryBlock block = committed_block();
    ASSERT_GT(block.getSize(), 9u);
    const auto* bytes = static_cast<const char*>(block.getData());

    EXPECT_EQ(juce::String(bytes, 4), "VC2!");
    // Layout: four magic bytes, a 32-bit little-endian text length, the text, then one NUL, so the
    // size is 8 + length + 1 and the length is size − 9.
    const auto length = juce::ByteOrder::littleEndianInt(bytes + 4);
    EXPECT_EQ(length, block.getSize() - 9);
    EXPECT_EQ(bytes[block.getSize() - 1], '\0');

    const juce::String text = juce::String::fromUTF8(bytes + 8, static_cast<int>(length));
    // One line: the declaration, a single space, then the root element.
    EXPECT_TRUE(text.startsWith(juce::String(kXmlDeclaration) + " <DFX>"));
    EXPECT_FALSE(text.containsAnyOf("\r\n"));
}

TEST(BuiltInStructureCarrier, TextThatIsNotBase64DecodesToNothing)
{
    // Pieces that do not form valid Base64 as a whole must give an empty block, not partial bytes.
    const char* const broken[] = {"VkMy", "I!==", "AAAA"};
    EXPECT_EQ(StructureCarrier::decode(broken, 3).getSize(), 0u);
}

TEST_F(BuiltInDocument, SettingsAreTheTabledFrontPanelValues)
{
    EXPECT_TRUE(pgui->getBoolAttribute("SHO"));
    // Proportions are stored multiplied by 100000, so 2.7253 becomes 272530.
    EXPECT_EQ(pgui->getIntAttribute("A"), 272530);   // window proportion 2.7253
    EXPECT_TRUE(pgui->getBoolAttribute("B"));
    EXPECT_FALSE(pgui->getBoolAttribute("C"));
    EXPECT_EQ(pgui->getIntAttribute("D"), 18);
    EXPECT_EQ(pgui->getIntAttribute("F"), 2);
    EXPECT_EQ(pgui->getIntAttribute("G"), 84316);    // screen divider 0.84316
    EXPECT_EQ(pgui->getStringAttribute("H"), "ZOLT Ondrix");
}

TEST_F(BuiltInDocument, LevelTableHoldsTheTwentyNineTabledLevels)
{
    struct Level
    {
        int colour;
        const char* name;
    };
    const Level levels[] = {
        {12, "Level:Volume"},        {0, "Math:Bit/Samplerate"},          {7, "Gain:Norvale Compex"},
        {7, "Gain:Norvale Compex"},  {11, "On:Filter"},                   {6, "Gain:Norvale Disto Simple"},
        {6, "Gain:Norvale Disto Simple"}, {8, "Cutoff:Norvale Moog LPF"}, {8, "Cutoff:Norvale Moog LPF"},
        {8, "Cutoff:Norvale Moog LPF"}, {15, "Thru:Cutoff:Norvale Moog LPF"}, {15, "Thru:Cutoff:Norvale Moog LPF"},
        {5, "Vask:Vask"},            {4, "L/R:Vask"},                     {3, "Pitch:Vask"},
        {2, "Note:Vask"},            {1, "Scale:Vask"},                   {21, "Pitch:Ring/Amp Mod"},
        {21, "Dry/Wet:Volume"},      {21, "Dry/Wet:Volume"},              {21, "Dry/Wet:Volume"},
        {10, "Mult:Dry/Wet:Volume"}, {21, "Dry/Wet:Volume"},              {13, "Max:Dry/Wet:Volume"},
        {21, "Dry/Wet:Volume"},      {21, "Dry/Wet:Volume"},              {9, "Cutoff:Filter"},
        {21, "Rate"},                {21, "WET ONLY"},
    };
    // Each level k has four attributes with k appended: EP, EC, ES and EN. EC is read with −1 as
    // its fallback, so a missing colour cannot pass for colour 0.
    for (int k = 0; k < static_cast<int>(std::size(levels)); ++k)
    {
        const juce::String n(k);
        EXPECT_EQ(pgui->getIntAttribute("EP" + n), 1300000) << "level " << k;
        EXPECT_EQ(pgui->getIntAttribute("EC" + n, -1), levels[k].colour) << "level " << k;
        EXPECT_TRUE(pgui->getBoolAttribute("ES" + n)) << "level " << k;
        EXPECT_EQ(pgui->getStringAttribute("EN" + n), levels[k].name) << "level " << k;
    }
}

TEST_F(BuiltInDocument, SevenSlotsCarryTheirKindsAndAParameterGeneratorForEveryParameter)
{
    struct Slot
    {
        int type;
        int parameters;
    };
    const Slot expected[] = {{11, 11}, {8, 6}, {76, 12}, {69, 5}, {1, 6}, {61, 9}, {6, 5}};
    ASSERT_EQ(slots().getIntAttribute("A"), 7);
    for (int i = 0; i < 7; ++i)
    {
        const juce::XmlElement* fx = slots().getChildByName("FX" + juce::String(i));
        ASSERT_NE(fx, nullptr) << "slot " << i;
        EXPECT_EQ(fx->getIntAttribute("D"), expected[i].type) << "slot " << i;
        // Each slot records its own position in C, and its children are exactly its SG elements.
        EXPECT_EQ(fx->getIntAttribute("C"), i);
        EXPECT_EQ(fx->getNumChildElements(), expected[i].parameters) << "slot " << i;
        for (int p = 0; p < expected[i].parameters; ++p)
        {
            const juce::XmlElement* element = fx->getChildByName("SG" + juce::String(p));
            ASSERT_NE(element, nullptr) << "slot " << i << " parameter " << p;
            SG sg;
            sg.load_XML_this(element, true);
            const SG_PARAM_BLOCK& b = *sg.block;
            // Slot parameters have no level (−1), carry their slot and parameter numbers, and are
            // never on the front panel.
            EXPECT_EQ(b.ID_LV, -1);
            EXPECT_EQ(b.ID_FX, i);
            EXPECT_EQ(b.ID_SG, p);
            EXPECT_FALSE(b.SG_IS_CONNECTED_TO_MASTER);
            // The rebuild chooses the structure's display kinds from these.
            EXPECT_EQ(b.SG_GUI_SHOWS_IS, b.SG_GUI_SHOWS_AS) << b.SG_NAME;
        }
    }
}

TEST_F(BuiltInDocument, FortyTwoStructureGeneratorsFillLevelsZeroToTwentyEight)
{
    ASSERT_EQ(structure().getIntAttribute("As"), 42);
    const auto sgs = structure_sgs();
    ASSERT_EQ(sgs.size(), 42u);

    std::vector<int> per_level(29, 0);
    int previous_key = -1;
    for (const auto& sg : sgs)
    {
        const SG_PARAM_BLOCK& b = *sg->block;
        ASSERT_GE(b.ID_LV, 0) << b.SG_NAME;
        ASSERT_LE(b.ID_LV, 28) << b.SG_NAME;
        // per_level holds the next number each level expects, so the numbers must run 0, 1, 2 in
        // document order.
        EXPECT_EQ(b.ID_SG, per_level[static_cast<size_t>(b.ID_LV)]++) << "numbers run 0, 1, ... on each level";
        // Level times 1000 plus number orders the generators by level and then by number, as long
        // as the numbers stay below 1000.
        const int key = b.ID_LV * 1000 + b.ID_SG;
        EXPECT_GT(key, previous_key) << "ordered by level, then number";
        previous_key = key;
    }
    for (int level = 0; level <= 28; ++level)
        EXPECT_GT(per_level[static_cast<size_t>(level)], 0) << "level " << level;
}

TEST_F(BuiltInDocument, FrontPanelDefaultsAreTheHostParameterDefaults)
{
    std::vector<const SG_PARAM_BLOCK*> front;
    const auto sgs = structure_sgs();
    // The front-panel generators that have a host number, sorted by it, must pair one to one with
    // kHostParameters.
    for (const auto& sg : sgs)
        if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_VST] != -1)
            front.push_back(sg->block.get());
    std::sort(front.begin(), front.end(), [](const SG_PARAM_BLOCK* a, const SG_PARAM_BLOCK* b) {
        return a->SG_VPG[VORN_VPG_VST] < b->SG_VPG[VORN_VPG_VST];
    });
    ASSERT_EQ(front.size(), std::size(kHostParameters));

    for (size_t i = 0; i < front.size(); ++i)
    {
        const SG_PARAM_BLOCK& b = *front[i];
        const HostParameter& expected = kHostParameters[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(b.SG_VPG[VORN_VPG_VST], expected.number);
        EXPECT_EQ(host_name(b.SG_FINAL_LABEL), expected.name);
        EXPECT_EQ(b.SG_GUI_POS_CURRENT_IN, b.SG_GUI_POS_DEFAULT) << "the knob starts at its default";

        const auto choice = kChoiceItemsByUnit.find(b.SG_UNIT);
        const int items = choice != kChoiceItemsByUnit.end() ? choice->second : 0;
        ASSERT_EQ(items, expected.items) << "unit " << b.SG_UNIT;
        if (items > 0)
        {
            EXPECT_EQ(step_index(b.SG_GUI_POS_DEFAULT, items), static_cast<int>(expected.fallback));
        }
        else
        {
            // Floats show −100..100 when SG_GUI_SHOWS_AS is 1 and 0..100 otherwise: Tube's
            // position of 0.6886 on 0..100 gives 68.86, and a position of 0.5 on −100..100 gives
            // 0.
            const float start = b.SG_GUI_SHOWS_AS == 1 ? -100.0f : 0.0f;
            EXPECT_NEAR(start + (100.0f - start) * b.SG_GUI_POS_DEFAULT, expected.fallback, 0.005f);
        }
    }
}

TEST_F(BuiltInDocument, SequencersRunOnTheBarThroughStoredShapesFromZeroToOne)
{
    const auto sgs = structure_sgs();
    int sequencers = 0;
    for (const auto& sg : sgs)
    {
        const SG_PARAM_BLOCK& b = *sg->block;
        if (!b.SG_IS_CONNECTED_TO_MASTER || b.SG_MODE != 1)
            continue;
        ++sequencers;
        SCOPED_TRACE(b.SG_NAME);
        const float sync = b.SGC_GUI_CURRENT_IN[SG_INPUT_SYNC];
        // The sync input is rounded to the nearest ninth, since floor((s + 1/18)·9) equals
        // round(9s), so s = 2/9 gives 2.
        EXPECT_EQ(static_cast<int>(std::floor((sync + 1.0f / 18.0f) * 9.0f)), 2) << "bar sync";
        EXPECT_GT(sg->shapes.size(), 1u) << "a morph stack of patterns";
        for (const auto& shape : sg->shapes)
        {
            ASSERT_FALSE(shape->segments.empty());
            // Each stored shape covers 0..1 with segments that meet end to start, leaving no gaps
            // or overlaps.
            EXPECT_EQ(shape->segments.front().x1, 0.0f);
            EXPECT_EQ(shape->segments.back().x2, 1.0f);
            for (size_t s = 1; s < shape->segments.size(); ++s)
                EXPECT_EQ(shape->segments[s].x1, shape->segments[s - 1].x2) << "segment " << s;
        }
    }
    EXPECT_EQ(sequencers, 2);
}

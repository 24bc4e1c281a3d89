/*
 * Tests how shapes are written to and read from XML elements, `all_shapes` stack elements and
 * binary files in the user's shapes folder. In a segment element, `a` and `e` hold x1 and x2 times
 * 64, and `b` and `f` hold y1 and y2 times 100000; for example, x 0.3 is written as 19.2.
 * Single-shape reading must refuse gaps and disordered segments, and must clamp or default values
 * it is given. The `ShapeFiles` fixture points the shapes folder at a temporary user folder. Its
 * files use the binary form made by `copyXmlToBinary`, which loading requires.
 */
#include "shapes/SG.h"

#include "shapes/ShapeTestHelpers.h"
#include "shapes/UserFolders.h"
#include "support/FileSizeLimit.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <juce_audio_processors/juce_audio_processors.h>

using shape_test::points_of;
using shape_test::Pt;
using shape_test::set_flat_stack;
using shape_test::store_polyline;

namespace
{

// Returns null on malformed text, so the loaders are also exercised with a null element.
std::unique_ptr<juce::XmlElement> parse(const char* text)
{
    return juce::parseXML(juce::String(text));
}

// A generator whose stack holds flat shapes at the given heights.
std::vector<float> heights_of(const SG& sg)
{
    // Reads y1 of each shape's first segment, which is the height of a flat shape; `at` throws if
    // a shape has no segments.
    std::vector<float> heights;
    for (const auto& shape : sg.shapes)
        heights.push_back(shape->segments.at(0).y1);
    return heights;
}

}   // namespace

TEST(ShapeElement, DefaultSegmentIsWrittenWithoutControlsAndReadsBack)
{
    SG sg;
    juce::XmlElement parent("P");
    sg.fill_XML_LFO_SHAPE(&parent, 0, "Shape");
    const juce::XmlElement* shape = parent.getChildByName("Shape");
    ASSERT_NE(shape, nullptr);
    // `nos` is the segment count.
    EXPECT_EQ(shape->getStringAttribute("nos"), "1");
    const juce::XmlElement* s0 = shape->getChildByName("S0");
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(s0->getDoubleAttribute("a"), 0.0);
    EXPECT_EQ(s0->getDoubleAttribute("b"), 0.0);
    // x2 = 1 is written as 1 × 64 and y2 = 1 as 1 × 100000.
    EXPECT_EQ(s0->getDoubleAttribute("e"), 64.0);
    EXPECT_EQ(s0->getDoubleAttribute("f"), 100000.0);
    // Controls at their default are omitted; reading then restores c to 0.5, as checked below.
    EXPECT_FALSE(s0->hasAttribute("c"));
    EXPECT_FALSE(s0->hasAttribute("d"));

    auto read = SG::load_XML_LFO_SHAPE(shape);
    ASSERT_TRUE(read);
    EXPECT_POINTS_NEAR(points_of(*read), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.0f);
    EXPECT_EQ(read->segments[0].c, 0.5f);
}

TEST(ShapeElement, CoordinatesAreScaledAndReadBack)
{
    SG sg;
    // The initializer order is x1, y1, c, d, x2, y2, as the read-back checks confirm.
    sg.shapes[0]->segments[0] = {0.3f, 0.7f, 0.25f, 0.8f, 1.0f, 1.0f};
    sg.shapes[0]->ST = 0.25f;
    sg.shapes[0]->LI = true;
    juce::XmlElement parent("P");
    sg.fill_XML_LFO_SHAPE(&parent, 0, "Shape");
    const juce::XmlElement* s0 = parent.getChildByName("Shape")->getChildByName("S0");
    // 0.3 × 64 = 19.2, and x is not rounded to an integer.
    EXPECT_NEAR(s0->getDoubleAttribute("a"), 19.2, 1e-5);
    // y is floored rather than rounded, so reading back can lose up to 1/100000, hence the 1e-5
    // tolerances.
    EXPECT_EQ(s0->getDoubleAttribute("b"), std::floor(0.7f * 100000.0f));

    auto read = SG::load_XML_LFO_SHAPE(parent.getChildByName("Shape"));
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->segments[0].x1, 0.3f, 1e-6f);
    EXPECT_NEAR(read->segments[0].y1, 0.7f, 0.00001f);
    EXPECT_NEAR(read->segments[0].c, 0.25f, 0.00001f);
    EXPECT_NEAR(read->segments[0].d, 0.8f, 0.00001f);
    EXPECT_EQ(read->ST, 0.25f);
    EXPECT_TRUE(read->LI);
}

TEST(ShapeElement, ReadingTable)
{
    struct Case
    {
        const char* xml;
        bool readable;
        std::vector<Pt> points;
        float c0;
    };
    // Lowercase tags are accepted, and segments are matched by index rather than by document
    // order. A missing `S1` is refused while `nos='0'` is accepted. A missing `nos` reads one
    // default segment. With `a='40' e='20'`, x1 is 0.625 and x2 (0.3125) is raised to it, which
    // makes a vertical segment. Cases marked as backwards, overlapping or inside another start
    // before the previous segment ends, so they are refused.
    const Case cases[] = {
        {"<X nos='3'><S0/><S2/></X>", false, {}, 0.5f},
        {"<X nos='2'><s1 a='32' b='50000' e='64' f='0'/><s0 e='32' f='50000'/></X>", true,
         {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}}, 0.5f},
        {"<X nos='0'/>", true, {}, 0.5f},
        {"<X><S0/></X>", true, {{0.0f, 0.0f}, {1.0f, 1.0f}}, 0.5f},
        // Values from outside are clamped; NaN gives the default.
        {"<X nos='1'><S0 a='-5' b='900000' c='nan' d='-7' e='1e300' f='12.5'/></X>", true,
         {{0.0f, 1.0f}, {1.0f, 0.000125f}}, 0.5f},
        {"<X nos='99999999999'><S0/></X>", false, {}, 0.5f},
        {"<X nos='1'><S0 a='40' e='20'/></X>", true, {{0.625f, 0.0f}, {0.625f, 1.0f}}, 0.5f},
        // Segments follow one another; a vertical step is a segment of no width.
        {"<X nos='3'><S0 e='32'/><S1 a='32' b='100000' e='32' f='0'/><S2 a='32'/></X>", true,
         {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, 0.5f},
        {"<X nos='2'><S0 a='32'/><S1 e='32'/></X>", false, {}, 0.5f},           // backwards
        {"<X nos='2'><S0 e='40'/><S1 a='32'/></X>", false, {}, 0.5f},           // overlapping
        {"<X nos='3'><S0 e='16'/><S1 a='16'/><S2 a='48'/></X>", false, {}, 0.5f},   // a segment inside another
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto element = parse(c.xml);
        auto shape = SG::load_XML_LFO_SHAPE(element.get());
        // An ASSERT is used so that an unexpectedly null shape is never dereferenced.
        ASSERT_EQ(shape != nullptr, c.readable);
        if (!shape)
            continue;
        EXPECT_POINTS_NEAR(points_of(*shape), c.points, 1e-6f);
        if (!c.points.empty())
        {
            EXPECT_EQ(shape->segments[0].c, c.c0);
        }
    }
    EXPECT_EQ(SG::load_XML_LFO_SHAPE(nullptr), nullptr);
}

// ST is clamped to [-1, 1]. A non-finite value, or text that is not a number, gives 0. So `3.4e38`
// gives 1, but `inf` gives 0.
TEST(ShapeElement, PhaseOffsetIsKeptWithinOneCycleEitherWay)
{
    struct Case
    {
        const char* st;
        float expected;
    };
    const Case cases[] = {
        {"0.25", 0.25f}, {"-0.75", -0.75f}, {"1", 1.0f},        {"-1", -1.0f},   {"3.4e38", 1.0f},
        {"-1e300", -1.0f}, {"1.5", 1.0f},   {"nan", 0.0f},       {"inf", 0.0f},   {"x", 0.0f},
    };
    for (const Case& c : cases)
    {
        const juce::String xml = juce::String("<X nos='1' ST='") + c.st + "'><S0/></X>";
        SCOPED_TRACE(xml);
        auto shape = SG::load_XML_LFO_SHAPE(parse(xml.toRawUTF8()).get());
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->ST, c.expected);
    }
}

// SP is clamped to [0, 1000]. `nan` and `inf` give 1, while `x` reads as 0, which is in range and
// kept.
TEST(ShapeElement, PhaseScaleIsKeptWithinTheSpeedFieldsRange)
{
    struct Case
    {
        const char* sp;
        float expected;
    };
    const Case cases[] = {
        {"1", 1.0f},   {"16", 16.0f}, {"0.5", 0.5f}, {"1000", 1000.0f}, {"3.4e38", 1000.0f},
        {"-3.4e38", 0.0f}, {"-2", 0.0f}, {"nan", 1.0f}, {"inf", 1.0f},   {"x", 0.0f},
    };
    for (const Case& c : cases)
    {
        const juce::String xml = juce::String("<X nos='1' SP='") + c.sp + "'><S0/></X>";
        SCOPED_TRACE(xml);
        auto shape = SG::load_XML_LFO_SHAPE(parse(xml.toRawUTF8()).get());
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->SP, c.expected);
    }
}

TEST(AllShapesElement, RoundTripsTheMorphStack)
{
    SG sg;
    set_flat_stack(sg, {0.1f, 0.4f, 0.9f});
    juce::XmlElement parent("P");
    sg.fill_XML_ALL_LFO_SHAPE(&parent);
    // `HS` holds the number of shapes in the stack.
    EXPECT_EQ(parent.getChildByName("all_shapes")->getStringAttribute("HS"), "3");

    SG other;
    other.load_XML_ALL_LFO_SHAPE(parent.getChildByName("all_shapes"));
    ASSERT_EQ(other.shapes.size(), 3u);
    EXPECT_NEAR(heights_of(other)[1], 0.4f, 0.00001f);
}

TEST(AllShapesElement, ReadingTable)
{
    // A one-segment flat shape at height 0.3.
    const char* flat = " nos='1'><S0 b='30000' f='30000'/>";
    const juce::String gap = juce::String("<all_shapes HS='3'><SH0") + flat + "</SH0><SH2" + flat + "</SH2></all_shapes>";
    const juce::String bad_middle = juce::String("<all_shapes HS='3'><SH0") + flat + "</SH0><SH1 nos='2'><S0/></SH1><sh2"
                                    + flat + "</sh2></all_shapes>";
    const juce::String sized = juce::String("<all_shapes shape_size='1' HS='3'><SH0") + flat + "</SH0><SH1" + flat
                               + "</SH1></all_shapes>";
    juce::String eleven = "<all_shapes HS='11'>";
    for (int k = 0; k < 11; ++k)
        eleven << "<SH" << k << flat << "</SH" << k << ">";
    eleven << "</all_shapes>";
    // With `shape_size` 1, only one shape is loaded although `SH0` and `SH1` are both readable.
    // Eleven shapes are cut to `kMaxShapes`.
    const std::pair<juce::String, size_t> cases[] = {
        {gap, 1},                        // a missing SH1 ends the stack
        {"<all_shapes/>", 0},            // no count empties it
        {bad_middle, 2},                 // an unreadable shape leaves no empty place
        {sized, 1},                      // shape_size is read before HS
        {eleven, SG::kMaxShapes},
    };
    for (const auto& [xml, count] : cases)
    {
        SG sg;
        sg.load_XML_ALL_LFO_SHAPE(juce::parseXML(xml).get());
        ASSERT_EQ(sg.shapes.size(), count) << xml;
        // No null entry may remain, and `Update_Morph` must then run on every result.
        for (const auto& shape : sg.shapes)
            ASSERT_TRUE(shape) << xml;
        sg.Update_Morph();
    }
    SG untouched;
    untouched.load_XML_ALL_LFO_SHAPE(nullptr);
    // A null element leaves the default single-shape stack as it was.
    EXPECT_EQ(untouched.shapes.size(), 1u);
}

class ShapeFiles : public ::testing::Test
{
protected:
    // The name is appended directly to the folder string, so the folder must end with a separator.
    juce::String path_in_shapes(const juce::String& name)
    {
        juce::String folder;
        _get_path_ZOLT_SHAPES(folder);
        return folder + name;
    }

    void write_document(const juce::String& path, const juce::XmlElement& document)
    {
        juce::MemoryBlock bytes;
        // Produces the binary header form; plain text is refused, as shown in
        // `RootTagIgnoresCaseAndTheHeaderIsRequired`.
        juce::AudioProcessor::copyXmlToBinary(document, bytes);
        ASSERT_TRUE(juce::File(path).replaceWithData(bytes.getData(), bytes.getSize()));
    }

    TempUserFolder user_folder;
};

TEST_F(ShapeFiles, ClipboardRoundTripsAShape)
{
    SG sg;
    set_flat_stack(sg, {0.2f, 0.6f});
    const juce::String path = path_in_shapes("Clipboard.xml");
    EXPECT_TRUE(juce::File(path).isAChildOf(user_folder.root()));
    // Saves shape index 1 (height 0.6) to the file that the clipboard load reads.
    ASSERT_TRUE(sg.Save_Shape_to_Path(path, 1));
    auto read = SG::Load_Current_Shape_from_Clipboard();
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->segments.at(0).y1, 0.6f, 0.00001f);
}

TEST_F(ShapeFiles, SavingOutsideTheStackLeavesTheFileAlone)
{
    SG sg;
    const juce::String path = path_in_shapes("Keep.xml");
    ASSERT_TRUE(juce::File(path).replaceWithText("old"));
    // A fresh `SG` holds only shape 0, so indexes 1 and -1 are out of range; the save must fail
    // before touching the file.
    EXPECT_FALSE(sg.Save_Shape_to_Path(path, 1));
    EXPECT_FALSE(sg.Save_Shape_to_Path(path, -1));
    EXPECT_EQ(juce::File(path).loadFileAsString(), "old");
}

TEST_F(ShapeFiles, ShortWriteOnAFullDiskKeepsTheOldFile)
{
    SG sg;
    set_flat_stack(sg, {0.2f});
    const juce::File file(path_in_shapes("Full.xml"));
    ASSERT_TRUE(file.replaceWithText("old"));
    bool saved = true;
    {
        // The limit lives only for this block, so only the save runs under it.
        const FileSizeLimit limit(8);
        saved = sg.Save_Shape_to_Path(file.getFullPathName(), 0);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(file.loadFileAsString(), "old");
    // Exactly one file may remain, so the failed write must leave no partial or temporary file
    // beside the target.
    EXPECT_EQ(file.getParentDirectory().findChildFiles(juce::File::findFiles, false).size(), 1);
}

TEST_F(ShapeFiles, FailedSaveKeepsTheOldFile)
{
    SG sg;
    if (geteuid() == 0)
    {
        // Root writes into read-only folders; a non-empty folder in the
        // file's place cannot be replaced by anyone.
        const juce::File occupied(path_in_shapes("Occupied.xml"));
        ASSERT_TRUE(occupied.getChildFile("inside").create());
        // The save must fail without removing the folder's contents.
        EXPECT_FALSE(sg.Save_Shape_to_Path(occupied.getFullPathName(), 0));
        EXPECT_TRUE(occupied.getChildFile("inside").existsAsFile());
        // Zero files, because `Occupied.xml` is a directory and no stray file may be left.
        EXPECT_EQ(occupied.getParentDirectory().findChildFiles(juce::File::findFiles, false).size(), 0);
        return;
    }
    const juce::File folder = juce::File(path_in_shapes("Locked"));
    ASSERT_TRUE(folder.createDirectory());
    const juce::File file = folder.getChildFile("Shape.xml");
    ASSERT_TRUE(file.replaceWithText("old"));
    ASSERT_TRUE(folder.setReadOnly(true));
    EXPECT_FALSE(sg.Save_Shape_to_Path(file.getFullPathName(), 0));
    // Write access is restored so the temporary folder can be removed afterwards.
    folder.setReadOnly(false);
    EXPECT_EQ(file.loadFileAsString(), "old");
}

TEST_F(ShapeFiles, RootTagIgnoresCaseAndTheHeaderIsRequired)
{
    SG sg;
    juce::XmlElement document("oneshape");
    // The child is named `Anything`, so the child's tag is not checked, only the root's.
    sg.fill_XML_LFO_SHAPE(&document, 0, "Anything");
    const juce::String lower = path_in_shapes("lower.xml");
    write_document(lower, document);
    EXPECT_TRUE(SG::Load_Current_Shape_from_Path(lower));

    const juce::String plain = path_in_shapes("plain.xml");
    // The same document, written as plain text without the binary header, must be refused.
    ASSERT_TRUE(juce::File(plain).replaceWithText(document.toString()));
    EXPECT_FALSE(SG::Load_Current_Shape_from_Path(plain));

    juce::XmlElement other("TwoShapes");
    sg.fill_XML_LFO_SHAPE(&other, 0, "Shape");
    const juce::String wrong_root = path_in_shapes("wrong.xml");
    write_document(wrong_root, other);
    EXPECT_FALSE(SG::Load_Current_Shape_from_Path(wrong_root));

    EXPECT_FALSE(SG::Load_Current_Shape_from_Path(""));
    EXPECT_FALSE(SG::Load_Current_Shape_from_Path(path_in_shapes("missing.xml")));
}

TEST_F(ShapeFiles, EmptyShapeSavesARootThatReadsAsNothing)
{
    SG sg;
    sg.shapes[0]->segments.clear();
    const juce::String path = path_in_shapes("Empty.xml");
    ASSERT_TRUE(sg.Save_Shape_to_Path(path, 0));
    // Saving an empty shape succeeds, but loading it from a file gives null, even though an
    // element with `nos='0'` reads as an empty shape.
    EXPECT_FALSE(SG::Load_Current_Shape_from_Path(path));
}

TEST_F(ShapeFiles, DeeplyNestedFileIsRefusedWithoutParsing)
{
    // A few hundred thousand levels would overflow the parser's stack.
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OneShape>";
    text << juce::String::repeatedString("<a>", 300000) << "</OneShape>";
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out(bytes, false);
    // Builds the binary layout by hand: the four magic bytes, then the text length including its
    // terminating zero, then the UTF-8 text with that zero.
    out.write("VC2!", 4);
    out.writeInt(static_cast<int>(text.getNumBytesAsUTF8()) + 1);
    out.write(text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    out.flush();
    const juce::String path = path_in_shapes("Deep.xml");
    ASSERT_TRUE(juce::File(path).replaceWithData(bytes.getData(), bytes.getSize()));
    // The loader must refuse the file by its depth before handing it to the parser.
    EXPECT_FALSE(SG::Load_Current_Shape_from_Path(path));
}

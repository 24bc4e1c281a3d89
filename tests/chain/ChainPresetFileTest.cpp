/*
 * Drives preset saving and loading through the chain's char-buffer interface, against a temporary
 * user folder. The fixture creates the Presets folder, loads the built-in structure and drains the
 * numbers that load posted, so each test sees only the numbers its own calls post. knob() finds
 * the front-panel generator on preset slot kKnobSlot, whose value shows whether a load took
 * effect. save and load copy a path relative to that folder into a fixed buffer of
 * PresetFile::kPathBytes. write_preset writes a preset file directly, so tests can hand the chain
 * documents it would not write itself.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "chain/VORN_HOST_PARAM.h"
#include "shapes/SG.h"
#include "support/StructureDocument.h"
#include "support/TempUserFolder.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

class ChainPresetFile : public ::testing::Test
{
protected:
    ChainPresetFile()
    {
        folder = user.plugin_folder().getChildFile("Presets");
        folder.createDirectory();
        t.load_built_in();
        t.drain_numbers();
    }

    SG& knob()
    {
        for (SG* sg : t.chain->structure)
            if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] == kKnobSlot)
                return *sg;
        // Reports the failure but returns a real generator, so the test can go on with its
        // remaining checks.
        ADD_FAILURE() << "no knob";
        return *t.chain->structure.front();
    }

    juce::String path_of(const juce::String& relative) const
    {
        return folder.getFullPathName() + "/" + relative;
    }

    bool save(const juce::String& relative, const char* pack = nullptr)
    {
        char buffer[PresetFile::kPathBytes] = {};
        // copyToUTF8 writes no more than the buffer holds, so an overlong path is cut short.
        path_of(relative).copyToUTF8(buffer, sizeof(buffer));
        std::vector<char> pack_text;
        if (pack != nullptr)
            pack_text.assign(pack, pack + std::strlen(pack) + 1);
        const bool saved = t.chain->Save_ZOLT_Preset(buffer, true, pack != nullptr ? pack_text.data() : nullptr);
        // Save_ZOLT_Preset leaves the saved file's path in the buffer, and it is read back here
        // for the tests.
        saved_buffer = juce::String::fromUTF8(buffer);
        return saved;
    }

    bool load(const juce::String& relative)
    {
        char buffer[PresetFile::kPathBytes] = {};
        path_of(relative).copyToUTF8(buffer, sizeof(buffer));
        return t.chain->Load_ZOLT_Preset(buffer, nullptr);
    }

    // The built-in chain's document, as a preset file would carry it.
    std::unique_ptr<juce::XmlElement> document()
    {
        auto root = std::make_unique<juce::XmlElement>("PRESET");
        t.chain->fill_XML_VORN_PRESET(root.get(), 0, false);
        return root;
    }

    void write_preset(const juce::String& relative, const juce::XmlElement& root,
                      const juce::String& tag = "ZOLT Ondrix_PRESET")
    {
        const auto text = PresetFile::encode(PresetFile::document_block(root), tag, "X", "X.xml",
                                             juce::Time::getCurrentTime());
        // A failed ASSERT here ends only this helper; the calling test still runs on.
        ASSERT_TRUE(juce::File(path_of(relative)).replaceWithText(text));
    }

    TempUserFolder user;
    juce::File folder;
    ChainUnderTest t;
    juce::String saved_buffer;
};
}   // namespace

TEST_F(ChainPresetFile, SavedPresetLoadsBackWithoutAnyRecord)
{
    knob().block->SG_GUI_POS_CURRENT_IN = 0.3f;
    ASSERT_TRUE(save("Mine.txt"));
    // The buffer names a .xml path, while the file on disk keeps the requested .txt name.
    EXPECT_EQ(saved_buffer, path_of("Mine.xml")) << "the caller reads the saved name from its buffer";

    const juce::String text = juce::File(path_of("Mine.txt")).loadFileAsString();
    EXPECT_TRUE(text.startsWith("ZOLT Ondrix_PRESET:"));
    EXPECT_TRUE(text.endsWith(":ENDMine"));
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary file stays";

    knob().block->SG_GUI_POS_CURRENT_IN = 0.9f;
    EXPECT_TRUE(load("Mine.txt"));
    EXPECT_FLOAT_EQ(knob().block->SG_GUI_POS_CURRENT_IN, 0.3f);
    // No number from 514 to 519 may be posted on success; the error test below posts 514 to 517
    // for failed loads.
    for (int number : t.drain_numbers())
        EXPECT_FALSE(number >= 514 && number <= 519) << number;
}

TEST_F(ChainPresetFile, SaveWithAPackWritesItsPrefixAndCreatesItsFolder)
{
    ASSERT_TRUE(save("Pack/Mine.txt", "Pack/"));
    const juce::String text = juce::File(path_of("Pack/Mine.txt")).loadFileAsString();
    EXPECT_TRUE(text.endsWith(":ENDPack/Mine"));
    EXPECT_TRUE(load("Pack/Mine.txt"));
}

TEST_F(ChainPresetFile, RefusedSaveWritesNothingAndReportsFailure)
{
    // Refused: a name already ending in .xml, a path that leaves the folder, and a name with a
    // colon; none of them may leave a file behind.
    for (const juce::String relative : { "Mine.xml", "../Outside.txt", "Bad:Name.txt" })
    {
        EXPECT_FALSE(save(relative)) << relative;
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0) << relative;
    }
    char* none = nullptr;
    // A null path buffer is refused as well.
    EXPECT_FALSE(t.chain->Save_ZOLT_Preset(none, false, nullptr));
}

TEST_F(ChainPresetFile, EveryLoadErrorPostsItsCodeAndChangesNothing)
{
    const auto good = document();
    auto two_entries = [&] {
        juce::ZipFile::Builder builder;
        const auto block = PresetFile::document_block(*good);
        builder.addEntry(new juce::MemoryInputStream(block, true), 9, "a.xml", juce::Time::getCurrentTime());
        builder.addEntry(new juce::MemoryInputStream(block, true), 9, "b.xml", juce::Time::getCurrentTime());
        juce::MemoryOutputStream zip;
        builder.writeToStream(zip, nullptr);
        return "ZOLT Ondrix_PRESET:" + juce::Base64::toBase64(zip.getData(), zip.getDataSize()) + ":ENDTwo";
    };
    // The deflated bytes of the one entry overwritten, as a damaged disk leaves them.
    auto damaged_entry = [&] {
        juce::ZipFile::Builder builder;
        const auto block = PresetFile::document_block(*good);
        builder.addEntry(new juce::MemoryInputStream(block, true), 9, "Case.xml", juce::Time::getCurrentTime());
        juce::MemoryOutputStream zip;
        builder.writeToStream(zip, nullptr);
        juce::MemoryBlock bytes = zip.getMemoryBlock();
        constexpr size_t kDataStart = 30 + 8;   // local header and the entry's name
        // Twenty-four bytes of the deflated data are set to 0xff, staying inside the block.
        for (size_t i = kDataStart; i < kDataStart + 24 && i < bytes.getSize(); ++i)
            bytes[i] = static_cast<char>(0xff);
        return "ZOLT Ondrix_PRESET:" + juce::Base64::toBase64(bytes.getData(), bytes.getSize()) + ":ENDCase";
    };
    struct Case
    {
        const char* what;
        juce::String text;   // empty: no file at all
        int code;
    };
    // Expected numbers: 515 for no file or no end mark, 514 when the owner tag differs only in
    // letter case, 516 for a body that is not Base64, and 517 for two entries or a damaged entry.
    const std::vector<Case> cases {
        { "missing file", {}, 515 },
        { "no end mark", "ZOLT Ondrix_PRESET:AAAA:FINI", 515 },
        { "owner tag in other letter case", "zolt ondrix_PRESET:AAAA:ENDX", 514 },
        { "body not Base64", "ZOLT Ondrix_PRESET:@@@@:ENDX", 516 },
        { "two entries", two_entries(), 517 },
        { "damaged entry data, no permission problem", damaged_entry(), 517 },
    };
    for (const Case& k : cases)
    {
        const juce::File file(path_of("Case.txt"));
        // Deleted first, so the missing-file case finds no file left by an earlier case.
        file.deleteFile();
        if (k.text.isNotEmpty())
        {
            ASSERT_TRUE(file.replaceWithText(k.text));
        }
        // Moved before each load, so an unchanged value shows that the failed load changed
        // nothing.
        knob().block->SG_GUI_POS_CURRENT_IN = 0.42f;
        EXPECT_FALSE(load("Case.txt")) << k.what;
        EXPECT_EQ(t.drain_numbers(), std::vector<int> { k.code }) << k.what;
        EXPECT_FLOAT_EQ(knob().block->SG_GUI_POS_CURRENT_IN, 0.42f) << k.what;
    }

    // A well-formed file whose document is a structure (DFX) rather than a preset also fails, with
    // 517.
    juce::XmlElement structure_root("DFX");
    write_preset("Case.txt", structure_root);
    EXPECT_FALSE(load("Case.txt"));
    EXPECT_EQ(t.drain_numbers(), std::vector<int> { 517 }) << "a document other than a preset cannot be read";
    EXPECT_FLOAT_EQ(knob().block->SG_GUI_POS_CURRENT_IN, 0.42f);
}

TEST_F(ChainPresetFile, HostParameterThatThePresetDoesNotMentionReturnsToItsDefault)
{
    const std::vector<VORN_HOST_PARAM*>& params = *t.chain->HOST_PARAM_create_vector();
    ASSERT_FALSE(params.empty());
    const SG& entry = *t.chain->master[static_cast<size_t>(params.front()->sg_index)];
    SG* sg = t.chain->find_structure_sg(entry.block->ID_RK, entry.block->ID_LV, entry.block->ID_FX, entry.block->ID_SG);
    ASSERT_NE(sg, nullptr);

    auto root = document();
    juce::XmlElement* data = root->getFirstChildElement();
    // Preset entries are named PR plus the generator's preset slot plus one; removing this entry
    // leaves the preset silent on this parameter.
    data->removeChildElement(data->getChildByName("PR" + juce::String(sg->block->SG_VPG[VORN_VPG_PRESET] + 1)), true);
    write_preset("Partial.txt", *root);

    // Moved to the far side of its default, so that a reset is visible.
    const float moved = entry.block->SG_GUI_POS_DEFAULT < 0.5f ? 0.9f : 0.1f;
    sg->block->SG_GUI_POS_CURRENT_IN = moved;
    knob().block->SG_GUI_POS_CURRENT_IN = 0.9f;
    ASSERT_TRUE(load("Partial.txt"));
    EXPECT_EQ(sg->block->SG_GUI_POS_CURRENT_IN, entry.block->SG_GUI_POS_DEFAULT);
    EXPECT_FLOAT_EQ(knob().block->SG_GUI_POS_CURRENT_IN, 0.5f) << "the rest comes from the preset";
}

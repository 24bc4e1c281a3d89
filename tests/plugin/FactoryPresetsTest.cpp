/*
 * Checks the factory preset table built into the plug-in and what a new processor does with it at
 * start. The first group reads the nullptr-terminated _PRESET_BUNDLE_STRINGS directly. That table
 * must match what FactoryPack::make_bundle regenerates from the resources XML, hold INIT and then
 * 81 pack entries in order, decode as whole preset files, and give each file its name through
 * stem_of. The second group builds a VornAudioProcessor inside a TempUserFolder and then inspects
 * the Presets folder. When that folder is missing it gets filled and its INIT is loaded; when it
 * exists, even empty, it is left as it is.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "plugin/FactoryPresets.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PresetBundle.h"
#include "shapes/SG.h"
#include "support/TempUserFolder.h"
#include "tools/presets/FactoryPack.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The Presets folder under the temporary plug-in folder, where the processors in these tests
// install and load presets.
juce::File presets_folder(const TempUserFolder& user) { return user.plugin_folder().getChildFile("Presets"); }

// Finds the shape generator connected to master whose preset slot value equals `slot`. With no
// match it records a non-fatal failure and returns the first structure entry, so the caller still
// gets a reference.
SG& structure_sg_with_slot(VornAudioProcessor& processor, int slot)
{
    for (SG* sg : processor.chain->structure)
        if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] == slot)
            return *sg;
    ADD_FAILURE() << "no shape generator with preset slot " << slot;
    return *processor.chain->structure.front();
}
}   // namespace

TEST(FactoryPresets, RegeneratingFromTheSourceGivesTheCommittedTable)
{
    const juce::File source = juce::File(ONDRIX_RESOURCES_DIR).getChildFile("FactoryPresets.xml");
    juce::String error;
    // make_bundle reports problems through `error`. The count of 82 is INIT plus the 81 pack files
    // that the first-start test counts on disk.
    const juce::StringArray texts = FactoryPack::make_bundle(source.loadFileAsString(), error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(texts.size(), 82);
    EXPECT_EQ(texts[0], FactoryPresets::make_init_text());
    int entries = 0;
    // Counts up to the nullptr sentinel and compares only while entries < texts.size(), so a
    // longer table never indexes past texts. The final EXPECT_EQ then reports any length mismatch.
    for (; _PRESET_BUNDLE_STRINGS[entries] != nullptr; ++entries)
        if (entries < texts.size())
        {
            EXPECT_EQ(texts[entries], juce::String(_PRESET_BUNDLE_STRINGS[entries]))
                << FactoryPresets::stem_of(texts[entries]) << ": regenerate with the ondrix_update_presets target";
        }
    EXPECT_EQ(entries, texts.size());
}

TEST(FactoryPresets, TableHoldsInitThenThePackInOrderWithNoTwoDocumentsEqual)
{
    const char* const first_and_last[] = { "Factory Pack 1/Adventure Shadow", "Factory Pack 1/Zealot Exquisite" };
    std::vector<juce::MemoryBlock> documents;
    juce::StringArray stems;
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
    {
        const juce::String text(*entry);
        stems.add(FactoryPresets::stem_of(text));
        // Decoded documents are compared rather than whole texts, so two presets cannot pass as
        // distinct through their names alone.
        documents.push_back(PresetFile::decode(text, "ZOLT Ondrix_PRESET").document);
    }
    ASSERT_EQ(stems.size(), 82);
    EXPECT_EQ(stems[0], "INIT");
    EXPECT_EQ(stems[1], first_and_last[0]);
    EXPECT_EQ(stems[81], first_and_last[1]);
    for (int i = 1; i < stems.size(); ++i)
        EXPECT_TRUE(stems[i].startsWith("Factory Pack 1/")) << stems[i];
    // Each pair is compared once: 82 * 81 / 2 = 3321 checks.
    for (size_t a = 0; a < documents.size(); ++a)
        for (size_t b = a + 1; b < documents.size(); ++b)
            EXPECT_NE(documents[a], documents[b]) << stems[(int) a] << " and " << stems[(int) b];
}

TEST(FactoryPresets, EveryEntryIsAWholePresetFileThatDecodes)
{
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
    {
        const juce::String text(*entry);
        EXPECT_TRUE(text.startsWith("ZOLT Ondrix_PRESET:"));
        // containsAnyOf tests each character, so neither a CR nor an LF may appear anywhere in an
        // entry.
        EXPECT_FALSE(text.containsAnyOf("\r\n"));
        const auto decoded = PresetFile::decode(text, "ZOLT Ondrix_PRESET");
        ASSERT_EQ(decoded.error, PresetFile::kLoaded) << FactoryPresets::stem_of(text);
        EXPECT_NE(PresetFile::read_document(decoded.document), nullptr);
    }
    // The INIT entry is the first one, and the name after its last :END is the bare INIT.
    EXPECT_TRUE(juce::String(_PRESET_BUNDLE_STRINGS[0]).endsWith(":ENDINIT"));
}

TEST(FactoryPresets, FileNameIsTheNamePartWithoutACategoryTag)
{
    // stem_of keeps the text after the last ":END" and drops a trailing parenthesised tag, as the
    // (A01) case and the Old:END case show.
    const std::pair<const char*, const char*> cases[] = {
        { "ZOLT Ondrix_PRESET:AAAA:ENDINIT", "INIT" },
        { "ZOLT Ondrix_PRESET:AAAA:ENDFactory Pack 1/Whip Snare", "Factory Pack 1/Whip Snare" },
        { "ZOLT Ondrix_PRESET:AAAA:ENDFactory Pack 1/Whip Snare (A01)", "Factory Pack 1/Whip Snare" },
        { "ZOLT Ondrix_PRESET:AAAA:ENDOld:ENDNew", "New" },
    };
    for (const auto& [entry, stem] : cases)
        EXPECT_EQ(FactoryPresets::stem_of(entry), stem) << entry;
}

TEST(FactoryPresets, FirstStartWritesInitAndLoadsIt)
{
    TempUserFolder user;
    // Constructing the processor is all it takes to install and load the presets, because nothing
    // else runs before the checks.
    VornAudioProcessor processor;
    const juce::File init = presets_folder(user).getChildFile("INIT.txt");
    ASSERT_TRUE(init.existsAsFile());
    EXPECT_EQ(init.loadFileAsString(), juce::String(_PRESET_BUNDLE_STRINGS[0])) << "the entry exactly, no line end";
    // Two children: INIT.txt and the Factory Pack 1 folder, which holds the other 81 entries.
    EXPECT_EQ(presets_folder(user).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    const juce::File pack = presets_folder(user).getChildFile("Factory Pack 1");
    EXPECT_EQ(pack.getNumberOfChildFiles(juce::File::findFiles, "*.txt"), 81);
    // On disk the file is named by the stem's last part, while the text after :END keeps the full
    // category path.
    EXPECT_EQ(pack.getChildFile("Whip Snare.txt").loadFileAsString().fromLastOccurrenceOf(":END", false, false),
              "Factory Pack 1/Whip Snare");
    // Loading INIT at first start leaves no editor height pending.
    EXPECT_FALSE(processor.chain->pending_editor_height);
}

TEST(FactoryPresets, PresentFolderGetsNothingAndItsInitIsLoaded)
{
    TempUserFolder user;
    {
        // This first processor fills the empty folder. It then overwrites INIT.txt with a preset
        // whose slot-10 knob sits at 0.3.
        VornAudioProcessor first;
        structure_sg_with_slot(first, 10).block->SG_GUI_POS_CURRENT_IN = 0.3f;
        // copyToUTF8 writes at most sizeof(path) bytes including the terminator, so the
        // zero-filled buffer always ends in a NUL.
        char path[PresetFile::kPathBytes] = {};
        presets_folder(user).getChildFile("INIT.txt").getFullPathName().copyToUTF8(path, sizeof(path));
        ASSERT_TRUE(first.chain->Save_ZOLT_Preset(path, false, nullptr));
    }
    const juce::File stray = presets_folder(user).getChildFile("Keep.txt");
    ASSERT_TRUE(stray.replaceWithText("mine"));
    // Removing the pack folder shows that a later start does not bring back missing factory files
    // once the Presets folder exists.
    ASSERT_TRUE(presets_folder(user).getChildFile("Factory Pack 1").deleteRecursively());

    VornAudioProcessor second;
    EXPECT_FLOAT_EQ(structure_sg_with_slot(second, 10).block->SG_GUI_POS_CURRENT_IN, 0.3f);
    // Still two children, INIT.txt and Keep.txt; Factory Pack 1 is not recreated.
    EXPECT_EQ(presets_folder(user).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    EXPECT_EQ(stray.loadFileAsString(), "mine");
}

TEST(FactoryPresets, EmptyPresentFolderStaysEmpty)
{
    TempUserFolder user;
    // The folder exists but holds nothing. Its presence alone skips the install, so not even
    // INIT.txt is written.
    ASSERT_TRUE(presets_folder(user).createDirectory().wasOk());
    VornAudioProcessor processor;
    EXPECT_EQ(presets_folder(user).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

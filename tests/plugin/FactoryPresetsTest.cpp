#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "plugin/FactoryPresets.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PresetBundle.h"
#include "shapes/SG.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

namespace
{
juce::File presets_folder(const TempUserFolder& user) { return user.plugin_folder().getChildFile("Presets"); }

SG& structure_sg_with_slot(VornAudioProcessor& processor, int slot)
{
    for (SG* sg : processor.chain->structure)
        if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] == slot)
            return *sg;
    ADD_FAILURE() << "no shape generator with preset slot " << slot;
    return *processor.chain->structure.front();
}
}   // namespace

TEST(FactoryPresets, RegeneratingTheInitPresetGivesTheCommittedTable)
{
    ASSERT_NE(_PRESET_BUNDLE_STRINGS[0], nullptr);
    EXPECT_EQ(FactoryPresets::make_init_text(), juce::String(_PRESET_BUNDLE_STRINGS[0]))
        << "regenerate with the ondrix_update_presets target";
    EXPECT_EQ(_PRESET_BUNDLE_STRINGS[1], nullptr) << "the table holds INIT alone";
}

TEST(FactoryPresets, EveryEntryIsAWholePresetFileThatDecodes)
{
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
    {
        const juce::String text(*entry);
        EXPECT_TRUE(text.startsWith("ZOLT Ondrix_PRESET:"));
        EXPECT_FALSE(text.containsAnyOf("\r\n"));
        const auto decoded = PresetFile::decode(text, "ZOLT Ondrix_PRESET");
        ASSERT_EQ(decoded.error, PresetFile::kLoaded) << FactoryPresets::stem_of(text);
        EXPECT_NE(PresetFile::read_document(decoded.document), nullptr);
    }
    EXPECT_TRUE(juce::String(_PRESET_BUNDLE_STRINGS[0]).endsWith(":ENDINIT"));
}

TEST(FactoryPresets, FileNameIsTheNamePartWithoutACategoryTag)
{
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
    VornAudioProcessor processor;
    const juce::File init = presets_folder(user).getChildFile("INIT.txt");
    ASSERT_TRUE(init.existsAsFile());
    EXPECT_EQ(init.loadFileAsString(), juce::String(_PRESET_BUNDLE_STRINGS[0])) << "the entry exactly, no line end";
    EXPECT_EQ(presets_folder(user).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    EXPECT_FALSE(processor.chain->pending_editor_height);
}

TEST(FactoryPresets, PresentFolderGetsNothingAndItsInitIsLoaded)
{
    TempUserFolder user;
    {
        VornAudioProcessor first;
        structure_sg_with_slot(first, 10).block->SG_GUI_POS_CURRENT_IN = 0.3f;
        char path[PresetFile::kPathBytes] = {};
        presets_folder(user).getChildFile("INIT.txt").getFullPathName().copyToUTF8(path, sizeof(path));
        ASSERT_TRUE(first.chain->Save_ZOLT_Preset(path, false, nullptr));
    }
    const juce::File stray = presets_folder(user).getChildFile("Keep.txt");
    ASSERT_TRUE(stray.replaceWithText("mine"));

    VornAudioProcessor second;
    EXPECT_FLOAT_EQ(structure_sg_with_slot(second, 10).block->SG_GUI_POS_CURRENT_IN, 0.3f);
    EXPECT_EQ(presets_folder(user).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    EXPECT_EQ(stray.loadFileAsString(), "mine");
}

TEST(FactoryPresets, EmptyPresentFolderStaysEmpty)
{
    TempUserFolder user;
    ASSERT_TRUE(presets_folder(user).createDirectory().wasOk());
    VornAudioProcessor processor;
    EXPECT_EQ(presets_folder(user).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

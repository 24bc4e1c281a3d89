/*
 * Checks how PresetList turns a folder of preset files into the items, packs and current index of
 * a preset selector, and checks its ordering and tag helpers on their own. The PresetsFolder
 * fixture writes files under a fresh temporary directory. scan() passes that directory, with a
 * trailing slash, and an owner name to PresetList::refresh, which fills the fixture's selector.
 * Tests read items, packs and current, and rescan after changing files to see the list rebuilt.
 */
#include "gui/preset_bar/PresetList.h"
#include "gui/selector/VORN_SG_SELECTOR.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Owner name written at the front of the fixture's files and given to refresh; a file that starts
// with another owner's name is not listed.
const char* const kOwner = "ZOLT Ondrix";

// A temporary presets folder and a preset selector to fill from it.
struct PresetsFolder
{
    // createTempFile below only yields an unused path. Making it a directory here and deleting it
    // whole in the destructor gives each test an empty folder.
    PresetsFolder() { root.createDirectory(); }
    ~PresetsFolder() { root.deleteRecursively(); }

    // A preset file whose stored name ends in `tag`.
    void add(const juce::String& relative, const juce::String& tag = {}, const juce::String& owner = kOwner)
    {
        // A relative name with a slash lands in a subfolder, which refresh reports as a pack.
        const juce::File file = root.getChildFile(relative + ".txt");
        file.getParentDirectory().createDirectory();
        // The text after END is the stored name: the part after the last slash plus tag. So
        // add("Pack/a 5") stores "a 5", and add("Bass", "(A01)") stores "Bass(A01)".
        file.replaceWithText(owner + "_PRESET:UEsDBA:END" + relative.fromLastOccurrenceOf("/", false, false) + tag);
    }

    juce::String path() const { return root.getFullPathName() + "/"; }
    // current names the preset to select after the scan; null selects none.
    void scan(const char* current = nullptr, const juce::String& owner = kOwner)
    {
        PresetList::refresh(selector, path(), owner, current);
    }
    juce::StringArray pack_names(int k) const
    {
        juce::StringArray names;
        for (const auto& name : selector.packs[(size_t) k]->presets)
            names.add(name);
        return names;
    }

    juce::File root = juce::File::createTempFile("presets");
    VORN_SG_SELECTOR selector{ 5110, VORN_SG_SELECTOR::Preset };
};
}

// INIT heads the list, then names follow without their pack folder, compared upper-cased as text.
// "a 10" precedes "A 2" because '1' precedes '2', and "Pack/a 5" falls between "A 2" and "b".
TEST(PresetList, InitComesFirstThenEveryPresetByNameAcrossPacks)
{
    PresetsFolder f;
    for (const char* name : { "INIT", "b", "A 2", "a 10", "Pack/c" })
        f.add(name);
    f.scan();
    EXPECT_EQ(f.selector.items, juce::StringArray({ "INIT", "a 10", "A 2", "b", "Pack/c" }));

    f.add("Pack/a 5");
    f.scan();
    EXPECT_EQ(f.selector.items, juce::StringArray({ "INIT", "a 10", "A 2", "Pack/a 5", "b", "Pack/c" }));
    ASSERT_EQ(f.selector.packs.size(), 1u);
    EXPECT_EQ(f.selector.packs[0]->name, "Pack");
    EXPECT_EQ(f.selector.packs[0]->path, f.path() + "Pack/");
    EXPECT_EQ(f.pack_names(0), juce::StringArray({ "a 5", "c" }));
}

// sort_key drops the folder and extension and adds 0 where no number is given, keeping case;
// comes_before compares upper-cased keys. "Bass" reads as "BASS 0", which comes before "BASS 1"
// and before "BASS DEEP", since '0' precedes 'D'.
TEST(PresetList, OrderComparesUpperCaseCharactersAndReadsMissingNumbersAsZero)
{
    EXPECT_TRUE(PresetList::comes_before("Ab", "A_b"));
    EXPECT_TRUE(PresetList::comes_before("/x/Preset 10.txt", "Preset 9"));
    EXPECT_TRUE(PresetList::comes_before("Bass (old)", "Bass"));
    EXPECT_TRUE(PresetList::comes_before("Bass", "Bass 1"));
    EXPECT_TRUE(PresetList::comes_before("Bass", "Bass Deep"));
    const juce::String same = "Same";
    EXPECT_FALSE(PresetList::comes_before(same, same));
    EXPECT_EQ(PresetList::sort_key("Pack/Name.TXT"), "Name 0");
}

// Left out are a file of another owner, text without the preset prefix, and a hidden file even
// with the right prefix. An empty owner lists nothing.
TEST(PresetList, OnlyFilesOfTheOwnerAreListedAndNoneBeforeTheOwnerIsKnown)
{
    PresetsFolder f;
    f.add("Mine");
    f.add("Foreign", {}, "Other Plugin");
    f.root.getChildFile("notes.txt").replaceWithText("just text");
    f.root.getChildFile(".hidden.txt").replaceWithText(juce::String(kOwner) + "_PRESET:x:ENDhidden");
    f.scan();
    EXPECT_EQ(f.selector.items, juce::StringArray({ "Mine" }));

    f.scan(nullptr, "");
    EXPECT_TRUE(f.selector.items.isEmpty());
}

// The tag is the last bracketed group of the stored name, appended to the item; an unclosed
// bracket gives no tag.
TEST(PresetList, ItemsCarryTheTagFromTheLastBracketOfTheFile)
{
    PresetsFolder f;
    f.add("Bass", "(A01)");
    f.add("Pack/Lead", "(A01)");
    f.add("Plain");
    f.scan();
    EXPECT_EQ(f.selector.items, juce::StringArray({ "Bass(A01)", "Pack/Lead(A01)", "Plain" }));
    EXPECT_EQ(PresetList::tag_text("x(a)y(B12)"), "(B12)");
    EXPECT_EQ(PresetList::tag_text("x(abc"), "");
}

TEST(PresetList, RefreshSelectsTheCurrentPresetByExactName)
{
    PresetsFolder f;
    for (const char* name : { "Night Drive", "Swoop Fire", "Pack/Swoop Fire", "Other/Swoop Fire", "Pack/Solo" })
        f.add(name);
    // name_confirmed starts true so the test can see a matching scan set it false.
    f.selector.current = 0;
    f.selector.name_confirmed = true;

    f.scan("night drive");
    EXPECT_EQ(f.selector.current, 0) << "matching is case-sensitive";
    // A bare name is the top-level preset, even with packs holding its name
    // (a save answers with the bare name of the file it wrote at the top).
    f.scan("Swoop Fire");
    EXPECT_EQ(f.selector.items[f.selector.current], "Swoop Fire");
    EXPECT_FALSE(f.selector.name_confirmed);
    f.scan("Solo");
    EXPECT_EQ(f.selector.items[f.selector.current], "Swoop Fire") << "only a pack holds Solo: the index stays";
    // A name given with its pack is matched on the whole relative name.
    f.scan("Other/Swoop Fire");
    EXPECT_EQ(f.selector.items[f.selector.current], "Other/Swoop Fire");
    f.scan("Pack/Solo");
    EXPECT_EQ(f.selector.items[f.selector.current], "Pack/Solo");
    f.scan("Pack/Night Drive");
    EXPECT_EQ(f.selector.items[f.selector.current], "Pack/Solo") << "no pack file of that name: the index stays";
}

// An INIT inside a pack also heads the whole list, yet keeps its prefix and stays among that
// pack's names.
TEST(PresetList, AnInitInsideAPackComesFirstAndStaysInItsPack)
{
    PresetsFolder f;
    f.add("Drums/INIT");
    f.add("Drums/Kick");
    f.add("Apple");
    f.scan();
    EXPECT_EQ(f.selector.items, juce::StringArray({ "Drums/INIT", "Apple", "Drums/Kick" }));
    EXPECT_EQ(f.pack_names(0), juce::StringArray({ "INIT", "Kick" }));
}

// Packs sort ignoring case, and a rescan drops a pack whose folder is gone.
TEST(PresetList, PacksFollowTheDiskSortedByName)
{
    PresetsFolder f;
    f.add("zeta/One");
    f.add("Alpha/Two");
    f.add("beta/Three");
    f.scan();
    ASSERT_EQ(f.selector.packs.size(), 3u);
    EXPECT_EQ(f.selector.packs[0]->name, "Alpha");
    EXPECT_EQ(f.selector.packs[1]->name, "beta");
    EXPECT_EQ(f.selector.packs[2]->name, "zeta");

    f.root.getChildFile("beta").deleteRecursively();
    f.scan();
    ASSERT_EQ(f.selector.packs.size(), 2u);
    EXPECT_EQ(f.selector.packs[1]->name, "zeta");
}

// Pack/loop links back to the root, so following links would recurse without end; Huge.txt has the
// owner prefix, no END, and 50 MiB. The scan must finish, list Pack/Real and leave Huge out.
TEST(PresetList, ALinkLoopAndAHugeFileNeitherStallNorCrashTheScan)
{
    PresetsFolder f;
    f.add("Pack/Real");
    std::filesystem::create_directory_symlink(f.root.getFullPathName().toStdString(),
                                              f.root.getChildFile("Pack/loop").getFullPathName().toStdString());
    const juce::File huge = f.root.getChildFile("Huge.txt");
    huge.replaceWithText(juce::String(kOwner) + "_PRESET:");
    std::filesystem::resize_file(huge.getFullPathName().toStdString(), 50u * 1024 * 1024);
    f.scan();
    EXPECT_TRUE(f.selector.items.contains("Pack/Real"));
    EXPECT_FALSE(f.selector.items.contains("Huge"));
}

// The first call sets name and path. Later calls whose pack name matches ignoring case are taken
// but keep the path, a name already held ignoring case is not added again, and another pack
// returns false.
TEST(PRESET_PACK, AddsEachNameOnceInPresetOrderAndRefusesOtherPacks)
{
    PRESET_PACK pack;
    EXPECT_TRUE(pack.blind_add_preset("Pack", "/p/Pack/", "b"));
    EXPECT_TRUE(pack.blind_add_preset("PACK", "ignored", "a"));
    EXPECT_TRUE(pack.blind_add_preset("pack", "ignored", "B"));
    EXPECT_FALSE(pack.blind_add_preset("Other", "/p/Other/", "c"));
    EXPECT_EQ(pack.path, "/p/Pack/");
    EXPECT_EQ(pack.presets, (std::vector<juce::String>{ "a", "b" }));
}

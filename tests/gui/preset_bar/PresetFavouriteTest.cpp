/*
 * Exercises marking presets as favourites by their name tag: toggled_name sets the tag's third
 * character to 1 or 0 and adds a tag when there is none, renamed_text swaps the name after the end
 * mark, and rewrite_file applies a rename to a preset file, leaving files it cannot read or match
 * untouched.
 */
#include "gui/preset_bar/PresetFavourite.h"

#include <gtest/gtest.h>

TEST(PresetFavourite, TheStarSetsOrClearsTheThirdCharacterOfTheTag)
{
    struct Case
    {
        const char* item;
        bool on;
        const char* renamed;
    };
    // Only the last bracket is the tag, so "(old)" is kept. A too-short tag gives an empty name,
    // and a bare "(" is completed to "(A01)".
    const Case cases[] = {
        { "Pad(C11)", false, "Pad(C10)" },
        { "Pad(C10)", true, "Pad(C11)" },
        { "Factory Pack 1/Attack Huff", true, "Factory Pack 1/Attack Huff(A01)" },
        { "Factory Pack 1/Attack Huff(A01)", false, "Factory Pack 1/Attack Huff(A00)" },
        { "Lead (old)(B01)", false, "Lead (old)(B00)" },
        { "Pad(A1)", true, "" },
        { "Pad(", true, "Pad(A01)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresetFavourite::toggled_name(c.item, c.on), juce::String(c.renamed)) << c.item;
}

TEST(PresetFavourite, OnlyTheStoredNameChangesNeverThePayload)
{
    const juce::String text = "ZOLT Ondrix_PRESET:UGFkKEMxMSk=Pad(C11):ENDPad(C11)";
    // The old name is matched ignoring case, and only the part after ":END" changes; text with no
    // end mark gives an empty result.
    EXPECT_EQ(PresetFavourite::renamed_text(text, "pad(c11)", "Pad(C10)"),
              "ZOLT Ondrix_PRESET:UGFkKEMxMSk=Pad(C11):ENDPad(C10)");
    EXPECT_EQ(PresetFavourite::renamed_text("no end mark", "a", "b"), "");
}

struct FavouriteFile : ::testing::Test
{
    FavouriteFile() { folder.createDirectory(); }
    ~FavouriteFile() override { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile("favourites");
};

TEST_F(FavouriteFile, ThePresetFileIsRewrittenWithWindowsLineEnds)
{
    const juce::File file = folder.getChildFile("Attack Huff.txt");
    file.replaceWithText("ZOLT Ondrix_PRESET:QUJD:ENDFactory Pack 1/Attack Huff\nnext");
    // The trailing "\n" becomes "\r\n", and the folder still holds one file afterwards.
    ASSERT_TRUE(PresetFavourite::rewrite_file(file, "Attack Huff", "Attack Huff(A01)"));
    EXPECT_EQ(file.loadFileAsString(), "ZOLT Ondrix_PRESET:QUJD:ENDFactory Pack 1/Attack Huff(A01)\r\nnext");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
}

TEST_F(FavouriteFile, AFileThatCannotBeReadOrHoldsNoNameIsLeftAsItIs)
{
    // A missing file, a folder, text without an end mark and an empty file each give false and
    // stay as they were.
    const juce::File missing = folder.getChildFile("Gone.txt");
    EXPECT_FALSE(PresetFavourite::rewrite_file(missing, "Gone", "Gone(A01)"));
    EXPECT_FALSE(missing.exists());

    const juce::File a_folder = folder.getChildFile("Folder.txt");
    a_folder.createDirectory();
    EXPECT_FALSE(PresetFavourite::rewrite_file(a_folder, "Folder", "Folder(A01)"));
    EXPECT_TRUE(a_folder.isDirectory());

    const juce::File damaged = folder.getChildFile("Damaged.txt");
    damaged.replaceWithText("garbage");
    EXPECT_FALSE(PresetFavourite::rewrite_file(damaged, "Damaged", "Damaged(A01)"));
    EXPECT_EQ(damaged.loadFileAsString(), "garbage");

    const juce::File empty = folder.getChildFile("Empty.txt");
    empty.create();
    EXPECT_FALSE(PresetFavourite::rewrite_file(empty, "Empty", "Empty(A01)"));
    EXPECT_EQ(empty.getSize(), 0);
}

/*
 * Exercises importing a zipped preset pack into a presets folder. The pack name comes from the
 * archive's file name and must be usable as one folder; entries are written under that folder only
 * when they stay inside it, are not links, are not over the size cap and hold preset text.
 * PackFixture makes temporary presets and downloads folders, builds each archive in memory,
 * patches any link entries and writes the archive into downloads before import reads it into
 * presets.
 */
#include "gui/packs/PresetPackImport.h"

#include <gtest/gtest.h>

namespace
{
// The text written into every entry meant to count as a preset.
constexpr const char* kPreset = "ZOLT Ondrix_PRESET:UEsDBA:ENDName";

struct Entry
{
    juce::String name;
    juce::String text;
    bool link = false;
};

// Marks the central-directory record of `name` as a symbolic link, as zip
// tools on Unix store one.
void mark_as_link(juce::MemoryBlock& zip, const juce::String& name)
{
    // Finds each central-directory record by its signature and compares its name, whose length
    // sits at offset 28 and whose bytes start at offset 46; the four bytes go into the external
    // attributes at offset 38.
    auto* bytes = static_cast<uint8_t*>(zip.getData());
    const size_t n = zip.getSize();
    // i + 46 < n keeps each header read within the block.
    for (size_t i = 0; i + 46 < n; ++i)
    {
        if (juce::ByteOrder::littleEndianInt(bytes + i) != 0x02014b50)
            continue;
        const int name_length = juce::ByteOrder::littleEndianShort(bytes + i + 28);
        if (juce::String::fromUTF8((const char*) bytes + i + 46, name_length) == name)
            std::memcpy(bytes + i + 38, "\x00\x00\xff\xa1", 4);
    }
}

// A temporary presets folder and somewhere to build pack archives.
struct PackFixture : ::testing::Test
{
    PackFixture()
    {
        presets.createDirectory();
        downloads.createDirectory();
    }
    ~PackFixture() override
    {
        presets.deleteRecursively();
        downloads.deleteRecursively();
    }

    juce::File pack(const juce::String& file_name, const std::vector<Entry>& entries)
    {
        juce::ZipFile::Builder builder;
        for (const Entry& e : entries)
            builder.addEntry(new juce::MemoryInputStream(e.text.toRawUTF8(), e.text.getNumBytesAsUTF8(), true), 5,
                             e.name, juce::Time::getCurrentTime());
        juce::MemoryOutputStream out;
        builder.writeToStream(out, nullptr);
        juce::MemoryBlock zip = out.getMemoryBlock();
        // Links are marked after writing, since the patch changes bytes of the finished archive.
        for (const Entry& e : entries)
            if (e.link)
                mark_as_link(zip, e.name);
        const juce::File file = downloads.getChildFile(file_name);
        file.replaceWithData(zip.getData(), zip.getSize());
        return file;
    }

    PresetPackImport::Result import(const juce::File& file) { return PresetPackImport::import(file, presets); }

    // createTempFile gives an unused path; the constructor makes it a folder and the destructor
    // removes it with all it holds.
    juce::File presets = juce::File::createTempFile("presets");
    juce::File downloads = juce::File::createTempFile("downloads");
};
}

// A name is the base after the prefix, which is found ignoring case; empty, dot, hidden names and
// those with a backslash or tab give an empty name, and a slash is refused by is_safe_folder_name.
TEST(PresetPackName, OnlyNamesThatCanBeAFolderOfTheirOwnAreAccepted)
{
    struct Case
    {
        const char* base;
        const char* pack;
    };
    const Case cases[] = {
        { "ZOLT Ondrix_PACK_Drums", "Drums" },
        { "zolt ondrix_pack_x", "zolt ondrix_pack_x" },   // found ignoring case, removed in exact case
        { "Drums", "" },
        { "ZOLT Ondrix_PACK_", "" },
        { "ZOLT Ondrix_PACK_.", "" },
        { "ZOLT Ondrix_PACK_..", "" },
        { "ZOLT Ondrix_PACK_.hidden", "" },
        { "ZOLT Ondrix_PACK_a\\b", "" },
        { "ZOLT Ondrix_PACK_a\tb", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresetPackImport::pack_name(c.base), juce::String(c.pack)) << c.base;
    EXPECT_FALSE(PresetPackImport::is_safe_folder_name("a/b"));
}

TEST_F(PackFixture, APackOfTwoPresetsBecomesAFolderNamedAfterThePack)
{
    const auto result = import(pack("ZOLT Ondrix_PACK_Drums.zip",
                                    { { "Kick Room.txt", kPreset }, { "Snare Verb.txt", kPreset } }));
    EXPECT_EQ(result.outcome, PresetPackImport::Outcome::Imported);
    EXPECT_EQ(result.pack, "Drums");
    EXPECT_EQ(result.presets, 2);
    EXPECT_EQ(presets.getChildFile("Drums/Kick Room.txt").loadFileAsString(), kPreset);
    EXPECT_TRUE(presets.getChildFile("Drums/Snare Verb.txt").existsAsFile());
}

TEST_F(PackFixture, EntriesKeepTheirFoldersButNeverLeaveThePackFolder)
{
    // Of six entries only Sub/Lead.txt is written: parent steps, an absolute path, a link and a
    // non-preset are skipped without failing the import.
    const auto result = import(pack("ZOLT Ondrix_PACK_Mixed.zip", {
                                                                      { "Sub/Lead.txt", kPreset },
                                                                      { "../Escaped.txt", kPreset },
                                                                      { "Sub/../../Escaped2.txt", kPreset },
                                                                      { "/tmp/Absolute.txt", kPreset },
                                                                      { "Linked.txt", "/etc/passwd", true },
                                                                      { "notes.md", "text" },
                                                                  }));
    EXPECT_EQ(result.outcome, PresetPackImport::Outcome::Imported);
    EXPECT_EQ(result.presets, 1);
    EXPECT_TRUE(presets.getChildFile("Mixed/Sub/Lead.txt").existsAsFile());
    EXPECT_FALSE(presets.getChildFile("Escaped.txt").exists());
    EXPECT_FALSE(presets.getChildFile("Escaped2.txt").exists());
    EXPECT_FALSE(presets.getChildFile("Mixed/Linked.txt").exists());
    EXPECT_FALSE(presets.getChildFile("Mixed/notes.md").exists());
    juce::Array<juce::File> written = presets.findChildFiles(juce::File::findFiles, true);
    EXPECT_EQ(written.size(), 1);
}

TEST_F(PackFixture, RefusedNamesAndArchivesWriteNothing)
{
    // A name that reduces to dots and one without the prefix give NotAPack; text that is not a zip
    // and an archive with no preset give BadArchive. None of them writes a file.
    EXPECT_EQ(import(pack("ZOLT Ondrix_PACK_...zip", { { "a.txt", kPreset } })).outcome,
              PresetPackImport::Outcome::NotAPack);
    EXPECT_EQ(import(pack("Drums.zip", { { "a.txt", kPreset } })).outcome, PresetPackImport::Outcome::NotAPack);

    const juce::File text = downloads.getChildFile("ZOLT Ondrix_PACK_Text.zip");
    text.replaceWithText("not an archive");
    EXPECT_EQ(import(text).outcome, PresetPackImport::Outcome::BadArchive);
    EXPECT_EQ(import(pack("ZOLT Ondrix_PACK_Empty.zip", { { "readme.md", "x" } })).outcome,
              PresetPackImport::Outcome::BadArchive);
    EXPECT_EQ(presets.findChildFiles(juce::File::findFiles, true).size(), 0);
}

TEST_F(PackFixture, ImportingAgainOverwritesThePacksFiles)
{
    import(pack("ZOLT Ondrix_PACK_Drums.zip", { { "Kick.txt", "old" } }));
    // The second import replaces Kick.txt in place, leaving one file holding the new text.
    const auto again = import(pack("ZOLT Ondrix_PACK_Drums.zip", { { "Kick.txt", kPreset } }));
    EXPECT_EQ(again.presets, 1);
    EXPECT_EQ(presets.getChildFile("Drums/Kick.txt").loadFileAsString(), kPreset);
    EXPECT_EQ(presets.findChildFiles(juce::File::findFiles, true).size(), 1);
}

TEST_F(PackFixture, AnEntryAboveTheSizeCapIsSkipped)
{
    // One byte over kMaxEntryBytes: Big.txt is skipped while Small.txt still counts.
    const juce::String big = juce::String::repeatedString("x", (int) PresetPackImport::kMaxEntryBytes + 1);
    const auto result = import(pack("ZOLT Ondrix_PACK_Big.zip", { { "Big.txt", big }, { "Small.txt", kPreset } }));
    EXPECT_EQ(result.presets, 1);
    EXPECT_FALSE(presets.getChildFile("Big/Big.txt").exists());
}

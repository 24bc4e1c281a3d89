/*
 * Tests the preset file format and its safeguards: a preset is one line holding an owner tag, a
 * colon, a Base64 ZIP archive with one XML document, and ":END" followed by the name part. Helpers
 * build such texts by hand, including forged archives and raw memory blocks. This lets decode,
 * read_document and XmlNesting meet faults the encoder never writes. A fixture supplies a Presets
 * folder inside a temporary user folder. The save and load tests compare folder snapshots to prove
 * that refused or failed saves, and archive entry names, leave no file behind.
 */
#include "chain/PresetFile.h"
#include "shapes/UserFolders.h"
#include "shapes/XmlNesting.h"
#include "support/FileSizeLimit.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The encoded text below must start with "ZOLT Ondrix_PRESET:", so this tag is that text, and
// decoding compares it with letter case included.
const juce::String kTag = PresetFile::owner_tag("ZOLT Ondrix");
// A fixed entry time keeps the bytes of each built archive independent of the clock.
const juce::Time kEntryTime(2024, 4, 17, 12, 30);

// Holds a Preset_Data child whose PR4 value 63268 the round-trip test reads back, so the document
// is shown to survive as XML and not only as bytes.
juce::MemoryBlock sample_document()
{
    juce::XmlElement root("PRESET");
    auto* data = root.createNewChildElement("Preset_Data");
    data->setAttribute("SHO", 1);
    data->createNewChildElement("PR4")->setAttribute("PA", 63268);
    return PresetFile::document_block(root);
}

using Entries = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

// Writes each entry at compression level 9 in the given order. The input streams point at the
// caller's blocks without copying them, so the entries must outlive writeToStream, while the
// builder owns the stream objects themselves.
juce::MemoryBlock archive_of(const Entries& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, bytes] : entries)
        builder.addEntry(new juce::MemoryInputStream(bytes, false), 9, name, kEntryTime);
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// Lays the text out the way a saved preset looks, with the name part fixed to "Name", so decoders
// can be fed any tag or any archive.
juce::String preset_text_of(const juce::MemoryBlock& archive, const juce::String& tag = kTag)
{
    return tag + ":" + juce::Base64::toBase64(archive.getData(), archive.getSize()) + ":ENDName";
}

juce::String text_with(const Entries& entries) { return preset_text_of(archive_of(entries)); }

// The archive with the uncompressed size of its entry in the central
// directory changed, as a forged or damaged archive has it.
juce::MemoryBlock with_declared_size(juce::MemoryBlock archive, juce::uint32 size)
{
    // Works on the by-value copy, so the caller's archive stays intact.
    auto* bytes = static_cast<char*>(archive.getData());
    // ZIP stores the field little-endian, so the value is byte-swapped only on big-endian hosts
    // before the raw copy.
    const auto little_endian = juce::ByteOrder::swapIfBigEndian(size);
    // Scans every offset for the ZIP central-directory header signature and overwrites the
    // uncompressed-size field 24 bytes after it; the bound i + 28 keeps that 4-byte write inside
    // the block.
    for (size_t i = 0; i + 28 <= archive.getSize(); ++i)
        if (juce::ByteOrder::littleEndianInt(bytes + i) == 0x02014b50)
            std::memcpy(bytes + i + 24, &little_endian, 4);
    return archive;
}

// An XML memory block around any text, well-formed or not.
juce::MemoryBlock raw_block(const std::string& xml)
{
    // Writes the bytes directly instead of through an XmlElement, since malformed text cannot come
    // from one; the header, the length, the text and the trailing zero follow the layout that
    // copyXmlToBinary produces.
    juce::MemoryOutputStream out;
    out.write("VC2!", 4);
    out.writeInt(static_cast<int>(xml.size()));
    out.write(xml.data(), xml.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

// Every file below `folder` with its contents, to show that nothing changed.
std::map<juce::String, juce::String> snapshot(const juce::File& folder)
{
    // Directories are listed too, so a newly created pack folder shows up as a new key even though
    // it holds no text.
    std::map<juce::String, juce::String> files;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
        files[entry.getFile().getFullPathName()] = entry.getFile().loadFileAsString();
    return files;
}

// Each test gets a fresh TempUserFolder. The Presets path is fetched in the constructor body,
// after that member exists, so the helper creates the folder inside the temporary one.
class PresetFileTest : public ::testing::Test
{
protected:
    PresetFileTest()
    {
        juce::String path, unused;
        _get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused);
        presets = juce::File(path);
    }

    // juce::File drops the trailing slash that the helper returns, so one "/" is added back;
    // relative may hold "..", pack folders or control characters and is not normalised here.
    juce::String path_of(const juce::String& relative) const
    {
        return presets.getFullPathName() + "/" + relative;
    }

    TempUserFolder user;
    juce::File presets;
};
}

// Besides the bytes, both ends of the text are checked: first the tag and a colon, and at the end
// ":END" followed by the third argument as the name part.
TEST(PresetFileText, EncodedPresetDecodesToTheSameDocument)
{
    const auto document = sample_document();
    const auto text = PresetFile::encode(document, kTag, "Factory Pack 1/Adventure", "Adventure.xml", kEntryTime);
    EXPECT_TRUE(text.startsWith("ZOLT Ondrix_PRESET:"));
    EXPECT_TRUE(text.endsWith(":ENDFactory Pack 1/Adventure"));

    const auto decoded = PresetFile::decode(text, kTag);
    ASSERT_EQ(decoded.error, PresetFile::kLoaded);
    EXPECT_EQ(decoded.document, document);
    const auto root = PresetFile::read_document(decoded.document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByName("Preset_Data")->getChildByName("PR4")->getIntAttribute("PA"), 63268);
}

// Takes the Base64 body between the first two colons. With a single entry the archive begins with
// its local header, and that header's compression-method field sits at offset 8.
TEST(PresetFileText, ArchiveHoldsOneDeflatedEntryNamedAfterTheDocument)
{
    const auto text = PresetFile::encode(sample_document(), kTag, "Name", "Name.xml", kEntryTime);
    juce::MemoryOutputStream archive;
    ASSERT_TRUE(juce::Base64::convertFromBase64(archive, text.fromFirstOccurrenceOf(":", false, false)
                                                             .upToFirstOccurrenceOf(":", false, false)));
    juce::MemoryInputStream in(archive.getData(), archive.getDataSize(), false);
    juce::ZipFile zip(in);
    ASSERT_EQ(zip.getNumEntries(), 1);
    EXPECT_EQ(zip.getEntry(0)->filename, "Name.xml");
    const auto* local_header = static_cast<const char*>(archive.getData());
    EXPECT_EQ(juce::ByteOrder::littleEndianShort(local_header + 8), 8); // deflate
}

// Each case pins one outcome code. Text after ":END" may itself start with END, and the entry's
// name is ignored. The tag must match exactly, letter case included. A colon in the name part or a
// lower-case mark loses the end mark. A body cut inside a Base64 group is bad Base64, while a body
// that decodes yet is no archive, an empty body, two entries, a folder entry, or a declared size
// too small or above kMaxDocumentBytes all fail extraction.
TEST(PresetFileText, DecoderReportsEachFaultWithItsCode)
{
    const auto document = sample_document();
    const auto good = text_with({ { "Name.xml", document } });
    const struct
    {
        const char* what;
        juce::String text;
        int error;
    } cases[] = {
        { "a well-formed preset", good, PresetFile::kLoaded },
        { "a name part that begins with END", good + "INIT", PresetFile::kLoaded },
        { "an entry named otherwise", text_with({ { "Other tool.xml", document } }), PresetFile::kLoaded },
        { "a tag differing in letter case", preset_text_of(archive_of({ { "Name.xml", document } }), "ZOLT ONDRIX_PRESET"),
          PresetFile::kWrongOwnerTag },
        { "another owner", preset_text_of(archive_of({ { "Name.xml", document } }), "Other_PRESET"),
          PresetFile::kWrongOwnerTag },
        { "END without any colon", "END", PresetFile::kWrongOwnerTag },
        { "an empty text", "", PresetFile::kNoEndMark },
        { "no colon at all", "ZOLT Ondrix_PRESET", PresetFile::kNoEndMark },
        { "a name part holding a colon", good.replace(":ENDName", ":ENDPack:Name"), PresetFile::kNoEndMark },
        { "a lower-case mark", good.replace(":ENDName", ":endName"), PresetFile::kNoEndMark },
        { "a body that is not Base64", kTag + ":!!!!:END", PresetFile::kBadBase64 },
        { "a body cut inside a group", kTag + ":QUJ:END", PresetFile::kBadBase64 },
        { "an empty body", kTag + "::END", PresetFile::kCannotExtract },
        { "a body that is not an archive", kTag + ":QUJD:END", PresetFile::kCannotExtract },
        { "an archive with two entries",
          text_with({ { "Name.xml", document }, { "Second.xml", document } }), PresetFile::kCannotExtract },
        { "a folder entry", text_with({ { "Folder/", {} } }), PresetFile::kCannotExtract },
        { "an entry larger than declared",
          preset_text_of(with_declared_size(archive_of({ { "Name.xml", document } }), 10)), PresetFile::kCannotExtract },
        { "an entry declared above the cap",
          preset_text_of(with_declared_size(archive_of({ { "Name.xml", document } }), PresetFile::kMaxDocumentBytes + 1)),
          PresetFile::kCannotExtract },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::decode(c.text, kTag).error, c.error) << c.what;
}

// Zeros one byte over kMaxDocumentBytes deflate to a text under 100000 characters, so the
// text-size cap does not catch them. The refusal has to come from the inflated size, and the
// document must come back empty rather than cut short.
TEST(PresetFileText, EntryThatInflatesBeyondTheCapIsRefused)
{
    juce::MemoryBlock zeros(PresetFile::kMaxDocumentBytes + 1, true);
    const auto text = text_with({ { "Name.xml", zeros } });
    EXPECT_LT(text.length(), 100000); // a small file that would inflate to megabytes
    const auto decoded = PresetFile::decode(text, kTag);
    EXPECT_EQ(decoded.error, PresetFile::kCannotExtract);
    EXPECT_EQ(decoded.document.getSize(), 0u);
}

TEST(PresetFileDocument, OnlyPresetRootsOfBoundedDepthAreRead)
{
    // Builds a genuine memory block through copyXmlToBinary; it dereferences the parse result, so
    // each string given to it must be well-formed XML.
    const auto block_of = [](const juce::String& xml) {
        juce::MemoryBlock block;
        const auto root = juce::parseXML(xml);
        juce::AudioProcessor::copyXmlToBinary(*root, block);
        return block;
    };
    // Text 200000 levels deep and never closed; it goes through raw_block because it is not
    // well-formed.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";

    const struct
    {
        const char* what;
        juce::MemoryBlock block;
        bool read;
    } cases[] = {
        { "a preset document", sample_document(), true },
        { "a lower-case root", block_of("<preset><Preset_Data/></preset>"), true },
        { "nesting as deep as the cap", block_of(juce::String("<PRESET>") + juce::String::repeatedString("<a>", 31)
                                                 + juce::String::repeatedString("</a>", 31) + "</PRESET>"),
          true },
        { "another root", block_of("<OTHER/>"), false },
        { "nesting beyond the cap", block_of(juce::String("<PRESET>") + juce::String::repeatedString("<a>", 32)
                                             + juce::String::repeatedString("</a>", 32) + "</PRESET>"),
          false },
        { "nesting deep enough to exhaust the stack", raw_block(deep), false },
        { "a comment", raw_block("<PRESET><!-- x --></PRESET>"), false },
        { "bytes that are no memory block", juce::MemoryBlock("PRESET", 6), false },
        { "an empty block", {}, false },
    };
    // Read means a non-null root. The cases pin the cap: PRESET plus 31 nested levels (32 in all)
    // is read, and one level more is not. The root name matches PRESET in any letter case. A
    // comment is refused, and so are bytes without the block layout and an empty block.
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::read_document(c.block) != nullptr, c.read) << c.what;
}

// depth returns the deepest element level reached, and 0 for empty text. Attribute values holding
// < or /> are not counted, a leading XML declaration is allowed, and unclosed elements still
// count. Three stray closing tags do not cancel the later D and E, which still give 2. A comment,
// CDATA, DOCTYPE or a processing instruction inside the root gives kUnsupportedMarkup instead of a
// depth.
TEST(XmlNesting, CountsElementLevelsAsTheParserMeetsThem)
{
    const struct
    {
        const char* xml;
        int depth;
    } cases[] = {
        { "", 0 },
        { "<R/>", 1 },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R><A/><B><C/></B></R>", 3 },
        { "<R a=\"<x><y><z>\" b='/>'><A/></R>", 2 },
        { "<R></A></B></C><D><E/></D></R>", 2 },
        { "<R><A><B>", 3 },
        { "<R><!-- <A></A> --></R>", XmlNesting::kUnsupportedMarkup },
        { "<R><![CDATA[</R>]]></R>", XmlNesting::kUnsupportedMarkup },
        { "<!DOCTYPE R><R/>", XmlNesting::kUnsupportedMarkup },
        { "<R><?pi x?></R>", XmlNesting::kUnsupportedMarkup },
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlNesting::depth(c.xml, std::strlen(c.xml)), c.depth) << c.xml;
}

// clean_name trims surrounding spaces and turns each slash, backslash, colon and control
// character, DEL included, into "_". A name of only one or two dots becomes underscores, while
// dots beside other text stay, and non-ASCII letters are kept. So `..\..\x` becomes ".._.._x": the
// backslashes go and the dots stay.
TEST(PresetFileNames, TypedNamesBecomeOnePathComponent)
{
    const struct
    {
        juce::String typed;
        juce::String name;
    } cases[] = {
        { "Adventure Shadow", "Adventure Shadow" },
        { "  Padded  ", "Padded" },
        { "a/b", "a_b" },
        { "..\\..\\x", ".._.._x" },
        { "..", "__" },
        { ".", "_" },
        { "Wow...", "Wow..." },
        { "Pack:Name", "Pack_Name" },
        { "line\nbreak\x7f", "line_break_" },
        { juce::CharPointer_UTF8("Caf\xc3\xa9"), juce::CharPointer_UTF8("Caf\xc3\xa9") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::clean_name(c.typed), c.name) << c.typed;
}

// An empty or blank pack gives no prefix. Otherwise the pack is cleaned as a name once its
// trailing slash is set aside, and exactly one slash is appended, so "a/b/" gives "a_b/" and "../"
// gives "__/".
TEST(PresetFileNames, PackPrefixIsACleanNameWithOneSlash)
{
    const struct
    {
        juce::String pack;
        juce::String prefix;
    } cases[] = {
        { "", "" },     { "  ", "" },           { "Factory Pack 1/", "Factory Pack 1/" },
        { "Mine", "Mine/" }, { "a/b/", "a_b/" }, { "../", "__/" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::pack_prefix(c.pack), c.prefix) << c.pack;
}

// Only a lower-case ".txt" ending the last component is swapped; a ".txt" in a folder name or
// earlier in the file name is kept, and "Name.TXT" comes back unchanged.
TEST(PresetFileNames, OnlyTheFinalExtensionBecomesXml)
{
    EXPECT_EQ(PresetFile::document_path("/p/My.txt folder/Name.txt"), "/p/My.txt folder/Name.xml");
    EXPECT_EQ(PresetFile::document_path("/p/Name.txt.txt"), "/p/Name.txt.xml");
    EXPECT_EQ(PresetFile::document_path("/p/Name.TXT"), "/p/Name.TXT");
}

TEST_F(PresetFileTest, PresetPathsStayInsideTheFolderAndFitTheBuffer)
{
    // path_of(".txt") is the folder path plus "/.txt", so padding with 511 minus its length n's
    // and adding ".txt" makes a whole path exactly 511 long; inserting one more n makes it 512.
    const auto fitting = path_of(juce::String::repeatedString("n", 511 - path_of(".txt").length()) + ".txt");
    const struct
    {
        const char* what;
        juce::String path;
        bool accepted;
    } cases[] = {
        { "a preset", path_of("Name.txt"), true },
        { "a preset in a pack", path_of("Pack/Name.txt"), true },
        { "a pack path that comes back inside", path_of("Pack/../Name.txt"), true },
        { "511 bytes", fitting, true },
        { "512 bytes", fitting.replace(".txt", "n.txt"), false },
        { "an upper-case extension", path_of("Name.TXT"), false },
        { "no extension", path_of("Name"), false },
        { ".txt inside only", path_of("My.txt folder/Name"), false },
        { "an empty name", path_of(".txt"), false },
        { "the parent folder", path_of("../Name.txt"), false },
        { "a pack that climbs out", path_of("Pack/../../Name.txt"), false },
        { "a sibling with the folder's name as prefix", presets.getFullPathName() + "x/Name.txt", false },
        { "a relative path", "Presets/Name.txt", false },
        { "elsewhere", "/tmp/Name.txt", false },
    };
    // The cases show that ".." is resolved and whole path components are compared. A detour that
    // ends inside is accepted, one that climbs out is not, and a sibling whose name only starts
    // with the Presets folder's name is refused. The path must be absolute and end in a lower-case
    // ".txt" with a non-empty name before it.
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::is_preset_path(c.path, presets), c.accepted) << c.what;
}

// The file's name without its extension becomes the name part. The single file in the snapshot
// shows that no temporary file or XML document stays beside it.
TEST_F(PresetFileTest, SavedPresetLoadsBack)
{
    const auto document = sample_document();
    ASSERT_TRUE(PresetFile::save(path_of("Name.txt"), presets, document, kTag, ""));
    EXPECT_TRUE(presets.getChildFile("Name.txt").loadFileAsString().endsWith(":ENDName"));

    const auto loaded = PresetFile::load(path_of("Name.txt"), presets, kTag);
    EXPECT_EQ(loaded.error, PresetFile::kLoaded);
    EXPECT_EQ(loaded.document, document);
    EXPECT_EQ(snapshot(presets).size(), 1u) << "no temporary or document file stays";
}

// The pack argument starts the name part and its folder is created first; the saved text must be a
// single line with no CR or LF.
TEST_F(PresetFileTest, SaveWithPackWritesThePrefixAndCreatesThePackFolder)
{
    ASSERT_TRUE(PresetFile::save(path_of("Mine/Name.txt"), presets, sample_document(), kTag, "Mine/"));
    const auto file = presets.getChildFile("Mine/Name.txt");
    EXPECT_TRUE(file.getParentDirectory().isDirectory());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.endsWith(":ENDMine/Name"));
    EXPECT_FALSE(text.containsAnyOf("\r\n"));
}

TEST_F(PresetFileTest, SaveReplacesTheOldFile)
{
    const auto file = presets.getChildFile("Name.txt");
    file.replaceWithText("old");
    ASSERT_TRUE(PresetFile::save(path_of("Name.txt"), presets, sample_document(), kTag, ""));
    EXPECT_TRUE(file.loadFileAsString().startsWith(kTag + ":"));
    EXPECT_EQ(snapshot(presets).size(), 1u);
}

// The snapshot is taken one level above Presets, so a write escaping the folder would also show. A
// colon or a line break in the name is refused outright, not cleaned as clean_name cleans a typed
// name.
TEST_F(PresetFileTest, RefusedSavesWriteNothing)
{
    const struct
    {
        const char* what;
        juce::String path;
        juce::String pack;
    } cases[] = {
        { "a path outside the folder", path_of("../Out.txt"), "" },
        { "a pack folder outside the folder", path_of("../Out/Name.txt"), "Out/" },
        { "a path without .txt", path_of("Name"), "" },
        { "a name holding a colon", path_of("Pack:Name.txt"), "" },
        { "a name with a line break", path_of("Name\n.txt"), "" },
    };
    const auto parent = presets.getParentDirectory();
    const auto before = snapshot(parent);
    for (const auto& c : cases)
    {
        EXPECT_FALSE(PresetFile::save(c.path, presets, sample_document(), kTag, c.pack)) << c.what;
        EXPECT_EQ(snapshot(parent), before) << c.what;
    }
}

// The two saves fail at different steps, one replacing the target and one creating the pack
// folder. Matching the earlier snapshot proves that neither left a temporary file nor touched the
// blocking folder and file.
TEST_F(PresetFileTest, FailedSaveReportsFailureAndLeavesNoTemporaryFile)
{
    // The target is a folder, so renaming over it fails for any user.
    presets.getChildFile("Name.txt").createDirectory();
    presets.getChildFile("Name.txt").getChildFile("inside").replaceWithText("kept");
    // A file stands where the pack folder would go.
    presets.getChildFile("Blocked").replaceWithText("kept");
    const auto before = snapshot(presets);

    EXPECT_FALSE(PresetFile::save(path_of("Name.txt"), presets, sample_document(), kTag, ""));
    EXPECT_FALSE(PresetFile::save(path_of("Blocked/Name.txt"), presets, sample_document(), kTag, "Blocked/"));
    EXPECT_EQ(snapshot(presets), before);
}

// The limit is scoped so it is lifted before the checks run. The old text survives and only one
// file remains, so a short write neither touches the target nor leaves a partial copy.
TEST_F(PresetFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const auto file = presets.getChildFile("Name.txt");
    file.replaceWithText("old");
    bool saved = true;
    {
        // A disk that takes 8 bytes more: the write comes up short.
        const FileSizeLimit limit(8);
        saved = PresetFile::save(path_of("Name.txt"), presets, sample_document(), kTag, "");
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(file.loadFileAsString(), "old");
    EXPECT_EQ(snapshot(presets).size(), 1u);
}

// Each round loads a preset whose single entry carries a name that, taken as a path, would reach
// the user's INIT.txt, the parent folder or an absolute location. The document still loads, and
// once Name.txt is deleted the tree above Presets must equal the snapshot, so entry names never
// choose where anything is written.
TEST_F(PresetFileTest, ArchiveEntryNamesChooseNoFile)
{
    presets.getChildFile("INIT.txt").replaceWithText("the user's INIT preset");
    const auto before = snapshot(presets.getParentDirectory());
    const auto document = sample_document();

    for (const juce::String entry : { "INIT.txt", "../x", "../../x.txt", "/tmp/x", "Name.xml" })
    {
        presets.getChildFile("Name.txt").replaceWithText(text_with({ { entry, document } }));
        const auto loaded = PresetFile::load(path_of("Name.txt"), presets, kTag);
        EXPECT_EQ(loaded.error, PresetFile::kLoaded) << entry;
        EXPECT_EQ(loaded.document, document) << entry;
        presets.getChildFile("Name.txt").deleteFile();
        EXPECT_EQ(snapshot(presets.getParentDirectory()), before) << entry;
    }
}

// Huge.txt holds kMaxTextBytes body characters plus the tag and the marks, so it exceeds the cap
// by their length. Every refusal here, including a valid preset outside the folder, gives
// kNoEndMark, the same code that decoding an empty text gives.
TEST_F(PresetFileTest, LoadRefusesBadPathsMissingFilesAndOversizedFiles)
{
    presets.getChildFile("Huge.txt").replaceWithText(kTag + ":" + juce::String::repeatedString("A", PresetFile::kMaxTextBytes) + ":END");
    presets.getParentDirectory().getChildFile("Out.txt").replaceWithText(text_with({ { "Out.xml", sample_document() } }));
    presets.getChildFile("Folder.txt").createDirectory();

    const struct
    {
        const char* what;
        juce::String path;
        int error;
    } cases[] = {
        { "a missing file", path_of("Missing.txt"), PresetFile::kNoEndMark },
        { "a folder", path_of("Folder.txt"), PresetFile::kNoEndMark },
        { "a file outside the folder", path_of("../Out.txt"), PresetFile::kNoEndMark },
        { "a file above the text cap", path_of("Huge.txt"), PresetFile::kNoEndMark },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::load(c.path, presets, kTag).error, c.error) << c.what;
}

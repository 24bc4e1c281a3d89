// Every file the plug-in writes is written whole or not at all: on a full
// disk the old file stays as it was and no temporary file is left behind.
#include "chain/PresetFile.h"
#include "gui/packs/PresetPackImport.h"
#include "gui/preset_bar/PresetFavourite.h"
#include "plugin/FactoryPresets.h"
#include "plugin/Preferences.h"
#include "plugin/PresetBundle.h"
#include "shapes/SG.h"
#include "shapes/UserFolders.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{
// Room for two bytes: every writer's new file comes up short, then is refused.
constexpr rlim_t kFullDiskRoom = 2;

// Reads the whole file as raw bytes, so the comparisons catch any difference in content.
std::string bytes_of(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

// Every file below `folder`, hidden ones too.
std::set<juce::String> files_below(const juce::File& folder)
{
    std::set<juce::String> files;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
        files.insert(entry.getFile().getFullPathName());
    return files;
}

// The root folder reported by _get_path_ZOLT. The test snapshots every file below it to spot
// leftovers.
juce::File zolt_folder()
{
    juce::String path;
    _get_path_ZOLT(path);
    return juce::File(path);
}

juce::File presets_folder()
{
    juce::String path, unused;
    // Only the first out-parameter is used.
    _get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused);
    return juce::File(path);
}

// Writes an old file, creating its parent folder first, and returns it so a prepare step can hand
// it straight back.
juce::File put(const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText(text);
    return file;
}

// Owner tag that preset texts begin with. The favourite and pack texts add a short document and a
// name after :END.
const juce::String kPresetTag = PresetFile::owner_tag("ZOLT Ondrix");
const juce::String kFavouriteText = kPresetTag + ":QUJD:ENDStar";
const juce::String kPackEntryText = kPresetTag + ":QUJD:ENDDrums/Kick";

// A minimal PRESET document with one Preset_Data child. It is used both to save and, after
// loading, to recognise the new preset.
juce::MemoryBlock preset_document()
{
    juce::XmlElement root("PRESET");
    root.createNewChildElement("Preset_Data")->setAttribute("SHO", 1);
    return PresetFile::document_block(root);
}

// A pack archive beside the plug-in's folders.
juce::File pack_archive() { return zolt_folder().getSiblingFile("ZOLT Ondrix_PACK_Drums.zip"); }

void put_pack_archive_holding_one_preset()
{
    juce::ZipFile::Builder builder;
    // The stream keeps its own copy of the text (last argument true). The entry is Kick.txt at
    // compression level 5, and the check expects import to place it at Drums/Kick.txt.
    builder.addEntry(new juce::MemoryInputStream(kPackEntryText.toRawUTF8(), kPackEntryText.getNumBytesAsUTF8(), true),
                     5, "Kick.txt", juce::Time::getCurrentTime());
    juce::MemoryOutputStream zip;
    builder.writeToStream(zip, nullptr);
    pack_archive().replaceWithData(zip.getData(), zip.getDataSize());
}

// The first table entry, INIT, which is the file the factory writer is checked against.
juce::String first_factory_text() { return juce::String::fromUTF8(_PRESET_BUNDLE_STRINGS[0]); }

// One file writer under test. The test below runs prepare, then write under a full disk, then
// write again with room, then the check.
struct Writer
{
    const char* name;
    // Puts an old file (and the writer's inputs) in place; the file written.
    std::function<juce::File()> prepare;
    // Runs the writer; false when it reports a failure.
    std::function<bool()> write;
    // True when the file holds what the writer meant to write.
    std::function<bool(const juce::File&)> holds_new_file;
};

const Writer kWriters[] = {
    { "preset save",
      [] { return put(presets_folder().getChildFile("Saved.txt"), "old"); },
      [] {
          return PresetFile::save(presets_folder().getChildFile("Saved.txt").getFullPathName(), presets_folder(),
                                  preset_document(), kPresetTag, "");
      },
      // A preset carries the time it was saved at: its document is compared.
      [](const juce::File& file) {
          return PresetFile::load(file.getFullPathName(), presets_folder(), kPresetTag).document == preset_document();
      } },
    { "shape save",
      [] {
          juce::String folder;
          _get_path_ZOLT_SHAPES_LFO(folder);
          return put(juce::File(folder + "Saved.xml"), "old");
      },
      [] {
          juce::String folder;
          _get_path_ZOLT_SHAPES_LFO(folder);
          // A default SG is saved; the check only needs the file to load back as a shape.
          return SG().Save_Shape_to_Path(folder + "Saved.xml", 0);
      },
      [](const juce::File& file) { return SG::Load_Current_Shape_from_Path(file.getFullPathName()) != nullptr; } },
    { "favourite star",
      [] { return put(presets_folder().getChildFile("Star.txt"), kFavouriteText); },
      [] { return PresetFavourite::rewrite_file(presets_folder().getChildFile("Star.txt"), "Star", "Star(A01)"); },
      [](const juce::File& file) { return bytes_of(file) == (kFavouriteText + "(A01)").toStdString(); } },
    { "pack import",
      [] {
          put_pack_archive_holding_one_preset();
          return put(presets_folder().getChildFile("Drums/Kick.txt"), "old");
      },
      [] { return PresetPackImport::import(pack_archive(), presets_folder()).presets == 1; },
      [](const juce::File& file) { return bytes_of(file) == kPackEntryText.toStdString(); } },
    { "factory presets",
      [] {
          // The old file sits where install writes the first entry: its stem plus .txt.
          return put(presets_folder().getChildFile(FactoryPresets::stem_of(first_factory_text()) + ".txt"), "old");
      },
      [] { return FactoryPresets::install(presets_folder().getFullPathName() + "/"); },
      [](const juce::File& file) { return bytes_of(file) == first_factory_text().toStdString(); } },
    { "preferences",
      [] { return put(Preferences::file(Preferences::Animation), "ON"); },
      [] { return Preferences::write(Preferences::Animation, false); },
      [](const juce::File& file) { return bytes_of(file) == "OFF"; } },
};
}

TEST(FileWriters, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFileThenRoomWritesTheNewOne)
{
    for (const Writer& writer : kWriters)
    {
        // prepare runs outside the limit, so the old file and the inputs are not refused
        // themselves.
        const juce::File file = writer.prepare();
        const std::string old_bytes = bytes_of(file);
        // Snapshot of every file under the root folder, used to show that the failed write leaves
        // no temporary or new file.
        const auto files_before = files_below(zolt_folder());
        bool written = true;
        {
            // FileSizeLimit holds new files to kFullDiskRoom bytes only while it is in scope.
            // Leaving the block restores room for the second write.
            const FileSizeLimit limit(kFullDiskRoom);
            written = writer.write();
        }
        EXPECT_FALSE(written) << writer.name;
        EXPECT_EQ(bytes_of(file), old_bytes) << writer.name;
        EXPECT_EQ(files_below(zolt_folder()), files_before) << writer.name << ": no file more, temporary or new";

        // The same writer with room must now succeed, and the check confirms the new content.
        EXPECT_TRUE(writer.write()) << writer.name;
        EXPECT_TRUE(writer.holds_new_file(file)) << writer.name;
    }
}

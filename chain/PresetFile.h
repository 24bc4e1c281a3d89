#pragma once

#include "engine/RecordCommand.h"

#include <juce_core/juce_core.h>

#include <memory>

// The preset text file: "<owner>_PRESET:" + Base64 of a zip archive holding
// one entry (the preset document as an XML memory block) + ":END" + the name
// part (pack prefix and preset name), with no line end.
//
// Everything read here is untrusted. Archives are opened in memory with
// size caps and nothing is ever extracted, so no entry name can choose where
// a file goes; saving replaces the old file only once the new one is
// complete. Paths must end in ".txt", fit the callers' 512-byte buffers and
// lie inside the presets folder.
class PresetFile
{
public:
    // Load results; every code but kLoaded goes to the editor as the record
    // of that number, among its preset error records.
    enum LoadError
    {
        kLoaded = 0,
        kWrongOwnerTag = kFirstPresetErrorCommand,   // the text before the first ":" is not the owner tag
        kNoEndMark,               // the text after the last ":" does not begin with "END"
        kBadBase64,               // the body is not valid Base64
        // The body is no zip archive whose one entry is a file that unpacks
        // whole within the cap: two entries, a folder or link entry, damaged
        // or oversized data. A damaged file is never reported as the
        // permission problem that 519 stands for, as nothing is unpacked
        // to disk here.
        kCannotExtract
    };

    struct Decoded
    {
        int error = kNoEndMark;
        juce::MemoryBlock document; // the entry's bytes when error is kLoaded
    };

    // What ends a text's body and starts its name part, and the texts' file extension.
    static constexpr const char* kNameMark = ":END";
    static constexpr const char* kTextExtension = ".txt";
    // Bytes of the callers' path buffers, NUL included.
    static constexpr int kPathBytes = 512;
    // Preset documents are a few kilobytes; these caps leave ample room.
    static constexpr int kMaxDocumentBytes = 4 * 1024 * 1024;
    static constexpr int kMaxTextBytes = 8 * 1024 * 1024;
    // Preset documents nest six levels deep; far deeper ones are refused
    // before parsing (see XmlNesting).
    static constexpr int kMaxDocumentDepth = 32;

    // ---- the text form (pure) ----
    static juce::String owner_tag(const juce::String& owner);
    static Decoded decode(const juce::String& text, const juce::String& expected_tag);
    static juce::String encode(const juce::MemoryBlock& document, const juce::String& tag,
                               const juce::String& name_part, const juce::String& entry_name,
                               juce::Time entry_time);

    // ---- the document inside (JUCE's XML memory block, root "PRESET") ----
    static juce::MemoryBlock document_block(const juce::XmlElement& root);
    // Null unless the block parses and its root is "PRESET" (letter case ignored).
    static std::unique_ptr<juce::XmlElement> read_document(const juce::MemoryBlock& block);

    // ---- names and paths ----
    // A name typed by the user or read from outside, made safe as one path
    // component: "/", "\\", ":" and control characters become "_", and a name
    // of dots only has its dots replaced too. Blanks around it are trimmed.
    static juce::String clean_name(const juce::String& typed);
    // "" for no pack, otherwise the cleaned pack name followed by "/".
    static juce::String pack_prefix(const juce::String& pack);
    // An absolute path ending in ".txt", fitting kPathBytes, inside `folder`,
    // whose file name is not empty.
    static bool is_preset_path(const juce::String& path, const juce::File& folder);
    // The path with its final ".txt" replaced by ".xml"; other ".txt" stay.
    static juce::String document_path(const juce::String& preset_path);

    // ---- files ----
    // Reads and decodes a preset file. A refused path, a missing file or
    // anything but a regular file gives kNoEndMark, as an empty file does; so
    // does a file above the text cap, which is not read.
    static Decoded load(const juce::String& path, const juce::File& folder,
                        const juce::String& expected_tag);
    // Writes the document as a preset file with the name part pack prefix +
    // file name. The path must pass is_preset_path and its file name must be
    // a clean name. With a pack the file's folder is created when missing.
    // The text goes to a temporary file beside the target and is renamed
    // over the old file once complete. Returns false, leaving any old file
    // as it was, when the path is refused or anything fails.
    static bool save(const juce::String& path, const juce::File& folder,
                     const juce::MemoryBlock& document, const juce::String& tag,
                     const juce::String& pack);
};

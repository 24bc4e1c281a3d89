/*
 * Converts preset documents to and from the single-line preset text form and reads and writes them
 * as files inside the presets folder. Saving runs is_preset_path, checks that the name is clean,
 * creates the pack folder when needed, then calls encode, which zips the XML block, encodes it as
 * Base64 and adds the tag, end mark and name part before the whole text is written. Loading checks
 * the path, reads with a cap and calls decode, which checks the end mark and tag, caps the body,
 * decodes the Base64 and reads the one zip entry in memory. read_document then parses the entry
 * with a nesting-depth check run first.
 */
#include "chain/PresetFile.h"
#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"
#include "shapes/XmlNesting.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kTagSuffix = "_PRESET";
constexpr const char* kEndMark = "END";
constexpr const char* kDocumentExtension = ".xml";
constexpr int kCompressionLevel = 9;
constexpr int kReadChunk = 16384;

// A failed result always carries an empty document.
PresetFile::Decoded failed(int error) { return { error, {} }; }

// Reads the whole stream into `out`; false when it holds more than `cap` bytes.
bool read_capped(juce::InputStream& in, juce::MemoryBlock& out, size_t cap)
{
    // The loop stops at the first read of zero or fewer bytes, which covers both end of stream and
    // a read error.
    juce::MemoryOutputStream sink(out, false);
    char chunk[kReadChunk];
    for (;;)
    {
        const int n = in.read(chunk, kReadChunk);
        if (n <= 0)
            return true;
        // The cap is checked before writing, so out never grows past cap; a stream of exactly cap
        // bytes passes.
        if (sink.getDataSize() + static_cast<size_t>(n) > cap)
            return false;
        sink.write(chunk, static_cast<size_t>(n));
    }
}

// Directory entries, links and nameless entries carry no document.
bool holds_file(const juce::ZipFile::ZipEntry& entry)
{
    const auto& name = entry.filename;
    return name.isNotEmpty() && ! name.endsWithChar('/') && ! name.endsWithChar('\\')
           && ! entry.isSymbolicLink;
}

PresetFile::Decoded read_single_entry(const juce::MemoryBlock& archive)
{
    juce::MemoryInputStream input(archive, false);
    juce::ZipFile zip(input);
    // Zero entries and several entries are refused alike.
    if (zip.getNumEntries() != 1)
        return failed(PresetFile::kCannotExtract);

    const auto& entry = *zip.getEntry(0);
    // The declared size is checked before any bytes are read, and the real size is compared after.
    if (! holds_file(entry) || entry.uncompressedSize > PresetFile::kMaxDocumentBytes)
        return failed(PresetFile::kCannotExtract);

    std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(0));
    if (stream == nullptr)
        return failed(PresetFile::kCannotExtract);

    PresetFile::Decoded result { PresetFile::kLoaded, {} };
    // A size other than the declared one means damaged or forged data.
    if (! read_capped(*stream, result.document, PresetFile::kMaxDocumentBytes)
        || static_cast<juce::int64>(result.document.getSize()) != entry.uncompressedSize)
        return failed(PresetFile::kCannotExtract);
    return result;
}

// The preset's name: the file name without its ".txt".
juce::String preset_name(const juce::File& file)
{
    // Callers have already checked the ".txt" ending, so dropping its four characters leaves the
    // bare name.
    return file.getFileName().dropLastCharacters(static_cast<int>(std::strlen(PresetFile::kTextExtension)));
}
}

// For example, "X" gives "X_PRESET".
juce::String PresetFile::owner_tag(const juce::String& owner) { return owner + kTagSuffix; }

PresetFile::Decoded PresetFile::decode(const juce::String& text, const juce::String& expected_tag)
{
    // For "X_PRESET:<base64>:ENDpack/name", the part after the last ":" is "ENDpack/name", the tag
    // is "X_PRESET", and the body is the text between the first two colons.
    if (! text.fromLastOccurrenceOf(":", false, false).startsWith(kEndMark))
        return failed(kNoEndMark);
    if (text.upToFirstOccurrenceOf(":", false, false) != expected_tag)
        return failed(kWrongOwnerTag);

    const auto body = text.fromFirstOccurrenceOf(":", false, false).upToFirstOccurrenceOf(":", false, false);
    // The body is capped in bytes before decoding, so an oversized text is refused without
    // allocating the archive.
    if (body.getNumBytesAsUTF8() > static_cast<size_t>(kMaxTextBytes))
        return failed(kCannotExtract);

    juce::MemoryBlock archive;
    {
        // The sink's scope ends before the archive is read, so the block holds its final contents.
        juce::MemoryOutputStream sink(archive, false);
        if (! juce::Base64::convertFromBase64(sink, body))
            return failed(kBadBase64);
    }
    return read_single_entry(archive);
}

juce::String PresetFile::encode(const juce::MemoryBlock& document, const juce::String& tag,
                                const juce::String& name_part, const juce::String& entry_name,
                                juce::Time entry_time)
{
    // Zip dates start in 1980; an earlier clock would not fit the DOS date.
    const juce::Time zip_epoch(1980, 0, 1, 0, 0);
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream(document, false), kCompressionLevel, entry_name,
                     std::max(entry_time, zip_epoch));
    juce::MemoryOutputStream archive;
    // An empty result means the archive could not be written; save treats that as failure.
    if (! builder.writeToStream(archive, nullptr))
        return {};
    return tag + ":" + juce::Base64::toBase64(archive.getData(), archive.getDataSize()) + ":" + kEndMark
           + name_part;
}

juce::MemoryBlock PresetFile::document_block(const juce::XmlElement& root)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(root, block);
    return block;
}

std::unique_ptr<juce::XmlElement> PresetFile::read_document(const juce::MemoryBlock& block)
{
    const auto size = block.getSize();
    // The cap also keeps the size within the int that getXmlFromBinary takes.
    if (size > static_cast<size_t>(kMaxDocumentBytes))
        return {};
    // Nesting depth is measured on the raw block, so markup that is too deep or unsupported is
    // refused without parsing.
    const int depth = XmlNesting::depth_of_block(block);
    if (depth == XmlNesting::kUnsupportedMarkup || depth > kMaxDocumentDepth)
        return {};

    auto root = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(size));
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase("PRESET"))
        return {};
    return root;
}

juce::String PresetFile::clean_name(const juce::String& typed)
{
    const auto trimmed = typed.trim();
    juce::String name;
    for (auto p = trimmed.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // Both C0 controls with DEL and the C1 range 0x80..0x9f count as control characters.
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
        name += (control || c == '/' || c == '\\' || c == ':') ? juce::juce_wchar('_') : c;
    }
    // "." and ".." become "_" and "__", so a name can never point at the current or parent folder.
    if (name.containsOnly("."))
        name = name.replaceCharacter('.', '_');
    return name;
}

juce::String PresetFile::pack_prefix(const juce::String& pack)
{
    // Trailing slashes are dropped before cleaning; for example "Drums/" gives "Drums/" and "a/b"
    // gives "a_b/".
    const auto name = clean_name(pack.trim().trimCharactersAtEnd("/"));
    return name.isEmpty() ? juce::String() : name + "/";
}

bool PresetFile::is_preset_path(const juce::String& path, const juce::File& folder)
{
    // The length limit is >= because the buffers need one byte for the NUL, leaving at most 511
    // path bytes.
    if (! path.startsWithChar('/') || ! path.endsWith(PresetFile::kTextExtension)
        || path.getNumBytesAsUTF8() >= static_cast<size_t>(kPathBytes))
        return false;
    const juce::File file(path);
    return file.isAChildOf(folder) && preset_name(file).isNotEmpty();
}

juce::String PresetFile::document_path(const juce::String& preset_path)
{
    if (! preset_path.endsWith(PresetFile::kTextExtension))
        return preset_path;
    // For example, "/p/a.txt" gives "/p/a.xml".
    return preset_path.dropLastCharacters(static_cast<int>(std::strlen(PresetFile::kTextExtension))) + kDocumentExtension;
}

PresetFile::Decoded PresetFile::load(const juce::String& path, const juce::File& folder,
                                     const juce::String& expected_tag)
{
    // Every failure before decoding, whether a refused path, a missing or irregular file, a failed
    // open or an oversized file, reports kNoEndMark.
    if (! is_preset_path(path, folder) || ! is_regular_file(juce::File(path)))
        return failed(kNoEndMark);

    juce::FileInputStream in { juce::File(path) };
    if (! in.openedOk())
        return failed(kNoEndMark);
    juce::MemoryBlock bytes;
    if (! read_capped(in, bytes, static_cast<size_t>(kMaxTextBytes)))
        return failed(kNoEndMark);
    return decode(juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize())),
                  expected_tag);
}

bool PresetFile::save(const juce::String& path, const juce::File& folder, const juce::MemoryBlock& document,
                      const juce::String& tag, const juce::String& pack)
{
    if (! is_preset_path(path, folder))
        return false;
    const juce::File file(path);
    const auto name = preset_name(file);
    // The name part is read back after the last ":", so a name must not hold one.
    if (clean_name(name) != name)
        return false;

    const auto prefix = pack_prefix(pack);
    const auto pack_folder = file.getParentDirectory();
    // The pack folder is the file's own parent, and it is created only when a pack is given.
    if (prefix.isNotEmpty() && ! pack_folder.isDirectory() && pack_folder.createDirectory().failed())
        return false;

    const auto text = encode(document, tag, prefix + name, name + kDocumentExtension, juce::Time::getCurrentTime());
    return text.isNotEmpty() && WholeFileWriter::write_text(file, text);
}

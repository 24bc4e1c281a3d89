/*
 * Installs the carried preset texts as files and makes preset texts from a chain. install walks
 * _PRESET_BUNDLE_STRINGS up to its null entry and names each file with stem_of; text_of fills a
 * PRESET element from the chain and encodes it with the owner tag and the fixed entry_time.
 */
#include "plugin/FactoryPresets.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "plugin/BuiltInChain.h"
#include "plugin/PresetBundle.h"
#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"
#include "shapes/WholeFolderWriter.h"

juce::Time FactoryPresets::entry_time()
{
    // The last argument makes the time UTC, so the stored value does not vary with the machine's
    // time zone.
    return juce::Time(2024, 0, 1, 0, 0, 0, 0, true);
}

juce::String FactoryPresets::stem_of(const juce::String& entry)
{
    const juce::String name = entry.fromLastOccurrenceOf(PresetFile::kNameMark, false, false);
    // For example, a name part "Deep Space (Pad)" has its '(' at index 11, giving "Deep Space "
    // and, trimmed, "Deep Space"; a name without '(' is kept whole.
    const int tag = name.lastIndexOfChar('(');
    return (tag >= 0 ? name.substring(0, tag) : name).trimEnd();
}

juce::String FactoryPresets::install_on_first_load()
{
    juce::String presets;
    // install runs only when the lookup finds no folder, and its result goes back to
    // WholeFolderWriter through the lambda.
    if (! _find_path_ZOLT_CURRENT_PLUGIN_Presets(presets))
        WholeFolderWriter::write(juce::File(presets), [](const juce::File& staging) {
            return install(staging.getFullPathName() + "/");
        });
    return presets;
}

bool FactoryPresets::install(const juce::String& presets_folder)
{
    const juce::File folder(presets_folder);
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
    {
        const juce::String text = juce::String::fromUTF8(*entry);
        const juce::String path = folder.getFullPathName() + "/" + stem_of(text) + PresetFile::kTextExtension;
        if (! PresetFile::is_preset_path(path, folder))
            continue;
        const juce::File file(path);
        const juce::File pack = file.getParentDirectory();
        if (! pack.isDirectory() && pack.createDirectory().failed())
            return false;
        if (! WholeFileWriter::write_text(file, text))
            return false;
    }
    return true;
}

juce::String FactoryPresets::make_init_text()
{
    // A chain made just for this, so the text reflects the built-in structure rather than any
    // loaded preset.
    BuiltInChain chain;
    return text_of(chain.root(), kInitName, kInitName);
}

juce::String FactoryPresets::text_of(Engine_FX_Chain& chain, const juce::String& name_part, const juce::String& stem)
{
    juce::XmlElement root("PRESET");
    chain.fill_XML_VORN_PRESET(&root, 0, false);
    return PresetFile::encode(PresetFile::document_block(root),
                              PresetFile::owner_tag(juce::String::fromUTF8(chain.preset_owner)), name_part,
                              stem + ".xml", entry_time());
}

/*
 * Rebuilds the preset selector from disk. preset_files walks the folder recursively for .txt files
 * within the size limit, pulls INIT to the front and sorts the rest by sort_key. refresh keeps
 * only files whose text starts with the owner's prefix and adds each as an item with its tag.
 * Presets in a sub-folder are filed into PRESET_PACK entries, which are then sorted by name, and
 * the current preset is selected when found.
 */
#include "gui/preset_bar/PresetList.h"

#include "gui/packs/PRESET_PACK.h"
#include "gui/selector/VORN_SG_SELECTOR.h"
#include "shapes/UserFolders.h"

#include <algorithm>
#include <vector>

namespace
{
const char* const kExtension = ".txt";
const char* const kInitName = "INIT";

// Every preset file below the folder, INIT first and the rest in preset order.
std::vector<juce::File> preset_files(const juce::File& folder)
{
    juce::File init;
    std::vector<juce::File> files;
    // Links are followed once: a link back up the tree cannot make the walk
    // endless.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*.txt",
                                                           juce::File::findFiles | juce::File::ignoreHiddenFiles,
                                                           juce::File::FollowSymlinks::noCycles))
    {
        // Too large files are dropped on their size alone, before they are opened.
        if (entry.getFileSize() > PresetList::kMaxFileBytes)
            continue;
        const juce::File file = entry.getFile();
        // If several INIT files exist in sub-folders, the last one met is kept and the others are
        // dropped from the list.
        if (file.getFileNameWithoutExtension().equalsIgnoreCase(kInitName))
            init = file;
        else
            files.push_back(file);
    }
    std::sort(files.begin(), files.end(), [](const juce::File& a, const juce::File& b) {
        return PresetList::comes_before(a.getFullPathName(), b.getFullPathName());
    });
    // A default-constructed File means no INIT was found.
    if (init != juce::File())
        files.insert(files.begin(), init);
    return files;
}

void add_to_packs(std::vector<std::unique_ptr<PRESET_PACK>>& packs, const juce::String& pack,
                  const juce::String& pack_path, const juce::String& preset)
{
    // The first existing pack whose blind_add_preset accepts the preset takes it; otherwise a new
    // pack is made for it.
    for (auto& existing : packs)
        if (existing->blind_add_preset(pack, pack_path, preset))
            return;
    auto created = std::make_unique<PRESET_PACK>();
    created->blind_add_preset(pack, pack_path, preset);
    packs.push_back(std::move(created));
}
}

juce::String PresetList::sort_key(const juce::String& path_or_name)
{
    // E.g. "/p/Bass 12.txt" gives "Bass 12", and "/p/Pad.txt" gives "Pad" and then "Pad 0", so it
    // sorts before "Pad 1".
    juce::String key = path_or_name.fromLastOccurrenceOf("/", false, false);
    if (key.containsIgnoreCase(kExtension))
        key = key.upToLastOccurrenceOf(kExtension, false, true);
    if (key.getTrailingIntValue() == 0)
        key << " 0";
    return key;
}

bool PresetList::comes_before(const juce::String& a, const juce::String& b)
{
    // Comparing an object with itself must give false for the strict ordering std::sort needs.
    if (&a == &b)
        return false;
    const juce::String key_a = sort_key(a);
    const juce::String key_b = sort_key(b);
    // Keys compare character by character, so "Pad 10" sorts before "Pad 2".
    return juce::CharacterFunctions::compareIgnoreCase(key_a.getCharPointer(), key_b.getCharPointer()) < 0;
}

juce::String PresetList::tag_text(const juce::String& file_text)
{
    if (! file_text.containsChar('(') || ! file_text.containsChar(')'))
        return {};
    // E.g. text ending in "...(C11)" gives "(C11)", the bracket kept along with anything after it.
    return file_text.fromLastOccurrenceOf("(", true, true);
}

void PresetList::refresh(VORN_SG_SELECTOR& selector, const juce::String& owner, const char* current)
{
    juce::String folder;
    _find_path_ZOLT_CURRENT_PLUGIN_Presets(folder);
    refresh(selector, folder, owner, current);
}

void PresetList::refresh(VORN_SG_SELECTOR& selector, const juce::String& folder, const juce::String& owner,
                         const char* current)
{
    selector.items.clear();
    // Packs are rebuilt from what is on disk, so a deleted pack leaves the menu.
    selector.packs.clear();
    const juce::String prefix = owner + "_PRESET";
    const juce::String wanted = current != nullptr ? juce::String::fromUTF8(current) : juce::String();
    int found = -1;

    for (const juce::File& file : preset_files(juce::File(folder)))
    {
        const juce::String path = file.getFullPathName();
        // The relative name is cut from the `folder` prefix, so a file whose path does not begin
        // with it is skipped.
        if (! path.startsWith(folder))
            continue;
        const juce::String text = file.loadFileAsString();
        if (! text.startsWith(prefix))
            continue;

        const juce::String file_name = file.getFileNameWithoutExtension();
        // E.g. folder "/p/" and file "/p/Pads/Warm.txt": rel "Pads/Warm.txt", pack "Pads" at
        // "/p/Pads/", item "Pads/Warm"; deeper files take only the first folder as their pack.
        const juce::String rel = path.substring(folder.length());
        juce::String relative_name = file_name;
        if (rel.containsChar('/'))
        {
            const juce::String pack = rel.upToFirstOccurrenceOf("/", false, false);
            add_to_packs(selector.packs, pack, folder + pack + "/", file_name);
            relative_name = pack + "/" + file_name;
        }
        selector.add_selection(relative_name, tag_text(text));

        // The folder is part of the match: a save names its top-level file
        // alone, and a pack preset of that name is another preset.
        if (current != nullptr && relative_name == wanted)
            found = selector.items.size() - 1;
    }
    std::sort(selector.packs.begin(), selector.packs.end(),
              [](const auto& a, const auto& b) { return a->name.compareIgnoreCase(b->name) < 0; });

    // name_confirmed is cleared on every rescan; when `current` is null or not listed,
    // `selector.current` is left as it was.
    selector.name_confirmed = false;
    if (found >= 0)
    {
        selector.current = found;
        selector.repaint();
    }
}

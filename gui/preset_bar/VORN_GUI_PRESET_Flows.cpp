// The preset bar's preset flows: load, save under a name, favourite star,
// list rescans and pack import.
#include "gui/preset_bar/VORN_GUI_PRESET.h"

#include "gui/packs/PresetPackImport.h"
#include "gui/platform/UiServices.h"
#include "gui/preset_bar/PresetFavourite.h"
#include "gui/preset_bar/PresetList.h"
#include "shapes/UserFolders.h"

#include <memory>

namespace
{
// Every text sent to the engine is packed into a block of the selector's name size.
constexpr int kTextBytes = VORN_SG_SELECTOR::kNameBytes;
// The same number as PresetMenuPosition::kFavorites, the tag the menu's Favorites block filters
// on.
constexpr int kFavouriteCategory = 2;
constexpr const char* kProduct = "ZOLT Ondrix";

char* text_block(const juce::String& text) { return COMMAND_POST_make_text(text.toRawUTF8(), kTextBytes); }

juce::String current_name(const VORN_SG_SELECTOR& selector)
{
    // The returned array is owned here and freed with delete[] on return, after being copied into
    // a juce::String.
    const std::unique_ptr<char[]> block(selector.get_Current_Selected_char());
    return juce::String::fromUTF8(block.get());
}

void tell(const juce::String& title, const juce::String& message)
{
    UiServices::current().show_message(juce::MessageBoxIconType::InfoIcon, title, message);
}
}

juce::String VORN_GUI_PRESET::presets_folder()
{
    juce::String folder;
    // The lookup fills folder through its reference; callers append names straight onto it, so it
    // has to end in a path separator.
    _find_path_ZOLT_CURRENT_PLUGIN_Presets(folder);
    return folder;
}

void VORN_GUI_PRESET::refresh_preset_list(const char* name)
{
    PresetList::refresh(*selector, juce::String::fromUTF8(owner_name), name);
    // Read after the rescan so the settled values match the rebuilt items, not indices from the
    // old list.
    settled_index = selector->current;
    settled_position = selector->menu_position;
    // Only a rescan naming exactly the pending preset confirms the save; a null name or any other
    // name leaves it pending.
    if (name != nullptr && pending_save.isNotEmpty() && juce::String::fromUTF8(name) == pending_save)
        confirm_save(pending_save);
    selector->repaint();
    repaint();
}

void VORN_GUI_PRESET::load_current()
{
    const juce::String name = current_name(*selector);
    // With folder "/p/" and name "Pad" the engine gets "/p/Pad.txt" first, then the bare name.
    post_value(kLoadPresetCommand, 0, text_block(presets_folder() + name + ".txt"));
    post_value(kPresetNameCommand, 0, text_block(name));
    // StringArray returns an empty string for an index out of range, so with nothing selected the
    // star shows unmarked.
    juce::String item = selector->items[selector->current];
    favourite = VORN_SG_SELECTOR::check_if_tagged(item, kFavouriteCategory);
    repaint();
    if (selector->modified)
    {
        selector->modified = false;
        selector->repaint();
    }
    // Posted whether or not the selector was marked, so the clear is sent on every load.
    post_value(kModifiedCommand, 0);
    settled_index = selector->current;
    settled_position = selector->menu_position;
}

void VORN_GUI_PRESET::open_name_entry()
{
    mylabel& label = *selector->name_label;
    label.setVisible(true);
    label.setAlwaysOnTop(true);
    const juce::String name = current_name(*selector);
    label.setText(name.fromLastOccurrenceOf("/", false, false), juce::dontSendNotification);
    label.showEditor();
    selector->repaint();
}

// An existing preset is replaced only after the user agreed; the engine
// writes the new file beside it and renames it over the old one.
void VORN_GUI_PRESET::save_entered_name()
{
    // Any folder part is dropped, so "Leads/Glass" is saved as "Glass.txt" directly in the presets
    // folder.
    const juce::String name = selector->entered_name.fromLastOccurrenceOf("/", false, false);
    const juce::String path = presets_folder() + name + ".txt";
    const juce::File file(path);
    if (! file.existsAsFile())
    {
        send_save(name, path);
        return;
    }
    // The dialog answers later; the SafePointer turns null if the bar is deleted first, and the
    // callback then does nothing.
    juce::Component::SafePointer<VORN_GUI_PRESET> bar(this);
    UiServices::current().ask_ok_cancel(
        juce::MessageBoxIconType::QuestionIcon, "Replace Preset ?",
        file.getFileNameWithoutExtension() + " already exists.\n\nDo you want to overwrite this preset ?",
        [bar, name, path](bool ok) {
            if (ok && bar != nullptr)
                bar->send_save(name, path);
        });
}

// The name and the cleared mark follow once the engine reports the file written.
void VORN_GUI_PRESET::send_save(const juce::String& name, const juce::String& path)
{
    // Set before the command goes out so that a rescan reporting this name can be matched to it.
    pending_save = name;
    post_value(kSavePresetCommand, 1, text_block(path));
}

void VORN_GUI_PRESET::confirm_save(juce::String saved_name)
{
    // Cleared first so a later rescan of the same name does not confirm the save again.
    pending_save.clear();
    post_value(kPresetNameCommand, 0, text_block(saved_name));
    post_value(kModifiedCommand, 0);
    if (selector->modified)
    {
        selector->modified = false;
        selector->repaint();
    }
    favourite = false;
    repaint();
}

void VORN_GUI_PRESET::save_failed()
{
    // Copied before clearing so the warning can still name the preset.
    const juce::String name = pending_save;
    pending_save.clear();
    UiServices::current().show_message(juce::MessageBoxIconType::WarningIcon, "Preset not saved",
                                       "The preset " + name.quoted()
                                           + " could not be written.\n\nAny preset of that name is unchanged.");
}

void VORN_GUI_PRESET::toggle_favourite()
{
    favourite = ! favourite;
    repaint();
    // The star flips and repaints even with no valid selection; only the list and file updates are
    // guarded.
    if (! juce::isPositiveAndBelow(selector->current, selector->items.size()))
        return;
    const juce::String item = selector->items[selector->current];
    const juce::String new_name = PresetFavourite::toggled_name(item, favourite);
    if (new_name.isEmpty())
        return;
    selector->items.set(selector->current, new_name);
    // Names shorter than two characters update the list entry but leave the file alone.
    if (new_name.length() < 2)
        return;
    // The file is found by the item's base name and rewritten from the old to the new name, each
    // without its folder part.
    const juce::File file(presets_folder() + PresetFavourite::base_name(item) + ".txt");
    PresetFavourite::rewrite_file(file, item.fromLastOccurrenceOf("/", false, false),
                                  new_name.fromLastOccurrenceOf("/", false, false));
}

void VORN_GUI_PRESET::import_PRESET_Pack(const juce::String& path)
{
    const juce::File archive(path);
    // An empty or missing path returns without any message.
    if (path.isEmpty() || ! archive.existsAsFile())
        return;
    const PresetPackImport::Result result = PresetPackImport::import(archive, juce::File(presets_folder()));
    switch (result.outcome)
    {
        case PresetPackImport::Outcome::NotAPack:
            tell("Not a Preset PACK", "This file is not a Preset PACK. \n\nPlease choose another file.\n\n\n"
                                      "Note : file name should start with \n\""
                                          + PresetPackImport::prefix() + "\".");
            return;
        case PresetPackImport::Outcome::BadArchive:
            tell("Something when wrong when extracting.", "This file seems to have a problem, extraction went wrong.");
            return;
        case PresetPackImport::Outcome::Imported:
        {
            const juce::String current = current_name(*selector);
            // The rescan is given the current preset's name, or null when there is none.
            refresh_preset_list(current.isEmpty() ? nullptr : current.toRawUTF8());
            tell(result.pack + " PACK added !",
                 juce::String(result.presets) + " presets added to " + kProduct + ".");
            return;
        }
    }
}

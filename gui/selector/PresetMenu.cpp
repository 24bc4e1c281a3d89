/*
 * Builds the preset popup as data, then turns it into a juce::PopupMenu. build lists the all, user
 * and favourites blocks by filtering items on their tag. It then adds one sub-menu per pack in
 * name order and two fixed links, ticking the block and entry that match position. Each entry's id
 * comes from add_target, so ids run 1, 2, 3 in build order. target maps a chosen id back to its
 * position and pack names.
 */
#include "gui/selector/PresetMenu.h"

#include "gui/selector/VORN_SG_SELECTOR.h"

#include <algorithm>

namespace
{
const char* const kPartnerLinkText = "More Presets from Partners...";
const char* const kMakerLinkText = "ZOLT Presets and Video Tips...";
}

juce::String PresetMenu::block_title(const juce::StringArray& items, int block,
                                     const std::vector<std::unique_ptr<PRESET_PACK>>& packs)
{
    // With 42 items this reads "All Presets (42)".
    if (block == PresetMenuPosition::kAll)
        return "All Presets (" + juce::String(items.size()) + ")";
    if (block == PresetMenuPosition::kUser)
        return "User";
    if (block == PresetMenuPosition::kFavorites)
        return "Favorites";
    const int k = block - PresetMenuPosition::kFirstPack;
    // Block 12 is pack index 2 of the sorted list; a block past the packs gives an empty title.
    return k >= 0 && k < (int) packs.size() ? packs[(size_t) k]->name : juce::String();
}

int PresetMenu::add_target(Target target)
{
    targets.push_back(std::move(target));
    // The id is the table size after the push, so the first target gets 1 and a dismissed menu's 0
    // matches none.
    return (int) targets.size();
}

// Never at the top, never twice in a row.
void PresetMenu::add_separator()
{
    if (! lines.empty() && lines.back().kind != Line::Separator)
        lines.push_back({});
}

PresetMenu PresetMenu::build(const juce::StringArray& items, std::vector<std::unique_ptr<PRESET_PACK>>& packs,
                             PresetMenuPosition position)
{
    PresetMenu menu;
    // Sorting first makes block kFirstPack + k name the k-th pack in the same order block_title
    // and later builds use.
    std::sort(packs.begin(), packs.end(),
              [](const auto& a, const auto& b) { return a->name.compareIgnoreCase(b->name) < 0; });

    for (int block : { PresetMenuPosition::kAll, PresetMenuPosition::kUser, PresetMenuPosition::kFavorites })
    {
        Line line{ Line::SubMenu, block_title(items, block, packs), position.block == block, false, 0, {} };
        for (int j = 0; j < items.size(); ++j)
        {
            juce::String text = items[j];
            // Entries keep j, their index in items, so a position's entry is an item index, not a
            // place in the sub-menu.
            if (! VORN_SG_SELECTOR::check_if_tagged(text, block, false))
                continue;
            const PresetMenuPosition here{ block, j };
            line.entries.push_back({ menu.add_target({ here, {}, {} }), text, here == position });
        }
        menu.lines.push_back(std::move(line));
        // User and Favorites follow each other without a separator.
        if (block != PresetMenuPosition::kUser)
            menu.add_separator();
    }

    for (size_t k = 0; k < packs.size(); ++k)
    {
        if (k > 0)
            menu.add_separator();
        const int block = PresetMenuPosition::kFirstPack + (int) k;
        Line line{ Line::SubMenu, packs[k]->name, position.block == block, true, 0, {} };
        for (size_t j = 0; j < packs[k]->presets.size(); ++j)
        {
            const PresetMenuPosition here{ block, (int) j };
            const juce::String& name = packs[k]->presets[j];
            line.entries.push_back({ menu.add_target({ here, packs[k]->name, name }), name, here == position });
        }
        menu.lines.push_back(std::move(line));
    }

    // add_separator skips this when the last line is already a separator, as after the Favorites
    // block with no packs.
    menu.add_separator();
    menu.lines.push_back({ Line::Link, kPartnerLinkText, false, false, kPartnerLink, {} });
    menu.add_separator();
    menu.lines.push_back({ Line::Link, kMakerLinkText, false, false, kMakerLink, {} });
    return menu;
}

juce::PopupMenu PresetMenu::popup(const juce::Image& pack_icon) const
{
    juce::PopupMenu menu;
    for (const Line& line : lines)
    {
        if (line.kind == Line::Separator)
        {
            menu.addSeparator();
        }
        else if (line.kind == Line::Link)
        {
            menu.addItem(line.id, line.text);
        }
        else
        {
            juce::PopupMenu sub;
            for (const Entry& entry : line.entries)
                sub.addItem(entry.id, entry.text, true, entry.ticked);
            // Only pack sub-menus get the icon; the rest pass an empty image.
            menu.addSubMenu(line.text, sub, true, line.pack ? pack_icon : juce::Image(), line.ticked);
        }
    }
    return menu;
}

std::optional<PresetMenu::Target> PresetMenu::target(int result_id) const
{
    if (result_id < 1 || result_id > (int) targets.size())
        return std::nullopt;
    return targets[(size_t) result_id - 1];
}

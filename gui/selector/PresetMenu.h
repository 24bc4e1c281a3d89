#pragma once

#include "gui/packs/PRESET_PACK.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

// Where the current preset was chosen: a block of the preset menu (all,
// user, favourites, or pack k as block 10 + k) and the entry in it (an item
// index, or for a pack an index into its names).
struct PresetMenuPosition
{
    static constexpr int kAll = 0;
    static constexpr int kUser = 1;
    static constexpr int kFavorites = 2;
    static constexpr int kFirstPack = 10;
    static constexpr int kBlockSize = 1000;

    int block = kAll;
    int entry = -1;

    // The position as one number, 1000 x block + entry (exact while a block
    // holds at most 1000 entries).
    int value() const { return kBlockSize * block + entry; }
    bool operator==(const PresetMenuPosition& o) const { return block == o.block && entry == o.entry; }
};

// The preset menu as data: built from the items and packs, then shown. Each
// entry's result id maps through a table built with it, so no count of
// presets makes two entries share an id.
class PresetMenu
{
public:
    static constexpr int kPartnerLink = 20000001;
    static constexpr int kMakerLink = 20000002;

    struct Entry
    {
        int id = 0;
        juce::String text;
        bool ticked = false;
    };
    struct Line
    {
        enum Kind { SubMenu, Separator, Link } kind = Separator;
        juce::String text;   // sub-menu title or link text
        bool ticked = false;
        bool pack = false;   // shown with the pack icon
        int id = 0;          // link id
        std::vector<Entry> entries;
    };
    // What a result id chose. For a pack entry, the pack and preset names.
    struct Target
    {
        PresetMenuPosition position;
        juce::String pack;
        juce::String preset;
    };

    // Sorts `packs` by name (ignoring case) in place, as the menu shows them.
    static PresetMenu build(const juce::StringArray& items, std::vector<std::unique_ptr<PRESET_PACK>>& packs,
                            PresetMenuPosition position);

    juce::PopupMenu popup(const juce::Image& pack_icon) const;
    std::optional<Target> target(int result_id) const;
    // The block's name as the sub-menu title shows it.
    static juce::String block_title(const juce::StringArray& items, int block,
                                    const std::vector<std::unique_ptr<PRESET_PACK>>& packs);

    std::vector<Line> lines;

private:
    int add_target(Target target);
    void add_separator();

    std::vector<Target> targets;   // result id − 1 → target
};

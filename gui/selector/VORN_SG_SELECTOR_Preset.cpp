// The preset selector's menu, stepping, random pick and name entry (mode 3).
#include "gui/selector/VORN_SG_SELECTOR.h"

#include "OndrixImages.h"
#include "chain/PresetFile.h"
#include "engine/COMMAND_POST.h"
#include "gui/platform/UiServices.h"
#include "shapes/UserFolders.h"

#include <algorithm>

namespace
{
// A typed preset name keeps only these characters; User_entered_Text drops every other one.
const char* const kAllowedNameCharacters =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,?;:/+=*-()_\"&'$%#";
const char* const kHint = "ENTER PRESET NAME";
constexpr juce::uint32 kHintColour = 0x66FFFFFF;
// Items past this index are taken whole by get_Current_Selected_char.
constexpr int kLastTaggedIndex = 9999;

juce::Image pack_icon()
{
    return juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_SG_SELECTOR_pack_png,
                                           OndrixImages::resource_VORN_SG_SELECTOR_pack_pngSize);
}

bool is_category_block(int block)
{
    return block == PresetMenuPosition::kUser || block == PresetMenuPosition::kFavorites;
}
}

// The tag is the text between the first '(' and the next ')'; each "(tag)" is removed, then
// everything up to the last '/'. A tag counts only with exactly three characters: the category
// letter, then '1' for a user preset, then '1' for a favourite. Example: "Bass/Deep(B01)" becomes
// "Deep" and belongs to categories 0, 2 and 4, but not 1, since it has a '/' and its second tag
// character is '0'. A category above 9 or below 0 gives false.
bool VORN_SG_SELECTOR::check_if_tagged(juce::String& text, int category, bool)
{
    const juce::String item = text;
    const juce::String tag =
        item.containsChar('(') ? item.fromFirstOccurrenceOf("(", false, false).upToFirstOccurrenceOf(")", false, false)
                               : juce::String();
    text = text.replace("(" + tag + ")", "", true);
    if (text.containsChar('/'))
        text = text.fromLastOccurrenceOf("/", false, false);

    const bool tagged = tag.length() == 3;
    if (category == 0)
        return true;
    if (category == 1)
        return (! item.containsChar('/') && ! item.equalsIgnoreCase("INIT")) || (tagged && tag[1] == '1');
    if (category == 2)
        return tagged && tag[2] == '1';
    if (category >= 3 && category <= 9)
        return tagged && tag[0] == (juce::juce_wchar) ('A' + category - 3);
    return false;
}

// Cuts at the last '(' but keeps the pack folder, so "Bass/Deep(B01)" gives "Bass/Deep"; an item
// without '(' stays whole, and an index out of range gives an empty name.
char* VORN_SG_SELECTOR::get_Current_Selected_char() const
{
    juce::String name = juce::isPositiveAndBelow(current, items.size()) ? items[current] : juce::String();
    if (mode == Preset && current <= kLastTaggedIndex)
        name = name.upToLastOccurrenceOf("(", false, false);
    return COMMAND_POST_make_text(name.toRawUTF8(), kNameBytes);
}

void VORN_SG_SELECTOR::User_entered_Text(const juce::String& text)
{
    // The text is filtered and the label hidden before any check, so a refused name also closes
    // the field.
    entered_name = text.retainCharacters(kAllowedNameCharacters);
    name_label->setVisible(false);
    repaint();

    // A '/' splits the text into pack folder and preset name; only the name is cleaned and checked
    // for emptiness, while the pack goes through PresetFile::pack_prefix.
    const juce::String name = entered_name.fromLastOccurrenceOf("/", false, false);
    const juce::String pack = entered_name.containsChar('/') ? entered_name.upToLastOccurrenceOf("/", false, false)
                                                             : juce::String();
    // The engine saves under the cleaned name; checking it here means the
    // name the preset bar sends is always one the engine accepts.
    const juce::String cleaned = PresetFile::pack_prefix(pack) + PresetFile::clean_name(name);
    if (PresetFile::clean_name(name).isEmpty())
    {
        name_refused("Preset Name too Short", "Preset Name is too Short, please enter at least 1 character");
        return;
    }
    juce::String folder;
    _find_path_ZOLT_CURRENT_PLUGIN_Presets(folder);
    // The whole path, folder plus cleaned name plus ".txt", must fit kNameBytes with its
    // terminating zero, so it may take at most 511 UTF-8 bytes.
    if ((folder + cleaned + ".txt").getNumBytesAsUTF8() >= (size_t) kNameBytes)
    {
        name_refused("Preset Name too Long", "Preset Name is too Long, please enter a shorter name");
        return;
    }
    // The parent reads entered_name after kNameAccepted, so the cleaned name is stored before
    // posting.
    entered_name = cleaned;
    post_to_parent(kNameAccepted);
}

void VORN_SG_SELECTOR::name_refused(const juce::String& title, const juce::String& message)
{
    UiServices::current().show_message(juce::MessageBoxIconType::WarningIcon, title, message);
}

// Draws the hint over the open name editor, right-aligned within 4 pixels of the label's edges at
// 61% of its height, until a name is confirmed.
void VORN_SG_SELECTOR::paintOverChildren(juce::Graphics& g)
{
    if (name_label->getCurrentTextEditor() == nullptr || name_confirmed)
        return;
    const auto area = name_label->getBounds();
    g.setFont(juce::Font("Impact", 0.61f * (float) area.getHeight(), juce::Font::plain).withTypefaceStyle("Regular"));
    g.setColour(juce::Colour(kHintColour));
    g.drawFittedText(kHint, area.getX() + 4, area.getY(), std::max(0, area.getWidth() - 8), area.getHeight(),
                     juce::Justification::centredRight, 4);
}

// The callback captures the menu, a copy of items and a SafePointer, so a selector deleted while
// the menu is open is left alone; a result of 0 or below is a dismissed menu.
void VORN_SG_SELECTOR::open_preset_menu()
{
    if (items.isEmpty())
        return;
    const PresetMenu menu = PresetMenu::build(items, packs, menu_position);
    UiServices::current().show_menu(
        menu.popup(pack_icon()),
        juce::PopupMenu::Options().withTargetComponent(this).withMinimumWidth(getWidth()),
        [self = juce::Component::SafePointer<VORN_SG_SELECTOR>(this), menu, shown = items](int result) {
            if (self == nullptr || result <= 0)
                return;
            // The two link entries are posted to the grandparent component, not to the selector's
            // parent.
            if (result == PresetMenu::kPartnerLink || result == PresetMenu::kMakerLink)
            {
                if (auto* parent = self->getParentComponent())
                    if (auto* root = parent->getParentComponent())
                        root->postCommandMessage(result == PresetMenu::kPartnerLink ? kPartnerPage : kMakerPage);
                return;
            }
            // Pack entries are looked up again by name, so they still work after the list changed;
            // other entries carry an item index and are dropped if items changed meanwhile.
            const auto target = menu.target(result);
            // Item indexes are only good for the list the menu was built from.
            if (target && (target->position.block >= PresetMenuPosition::kFirstPack || self->items == shown))
                self->apply_menu_choice(*target);
        });
}

void VORN_SG_SELECTOR::apply_menu_choice(const PresetMenu::Target& target)
{
    // Pack blocks resolve pack and preset name to an item; other blocks use the entry directly as
    // the item index. A name not found (-1) or a stale index out of range leaves the selection as
    // it is.
    const int index = target.position.block >= PresetMenuPosition::kFirstPack
                          ? find_pack_item(target.pack, target.preset)
                          : target.position.entry;
    if (! juce::isPositiveAndBelow(index, items.size()))
        return;
    // Of the ways in this file to make a preset current, only a menu choice marks the caption
    // outdated.
    caption_outdated = true;
    make_current(index, target.position);
}

int VORN_SG_SELECTOR::find_pack_item(const juce::String& pack, const juce::String& name) const
{
    // First an exact match, case ignored, on the item without its tag: pack "Bass" and name "Deep"
    // find "bass/deep(B01)". Only then the first item of any pack with that display name, so two
    // packs holding the same preset name can resolve to the other pack's item.
    const juce::String relative = pack + "/" + name;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].upToLastOccurrenceOf("(", false, false).equalsIgnoreCase(relative))
            return i;
    for (int i = 0; i < items.size(); ++i)
        if (display_name(items[i]).equalsIgnoreCase(name))
            return i;
    return -1;
}

const PRESET_PACK* VORN_SG_SELECTOR::pack_of_block(int block) const
{
    // Pack blocks are numbered from kFirstPack in the order of packs; any other block, or a pack
    // index past the end of packs, gives nullptr.
    const int k = block - PresetMenuPosition::kFirstPack;
    return k >= 0 && k < (int) packs.size() ? packs[(size_t) k].get() : nullptr;
}

// Every way of making a preset current ends here: the preset bar is told,
// and a set lock will be released by its next click.
void VORN_SG_SELECTOR::make_current(int index, PresetMenuPosition position)
{
    current = index;
    menu_position = position;
    if (lock_button != nullptr && lock_button->lock_state != 0)
        lock_button->lock_reset = true;
    // The parent gets the selector's own command id and then reads current and menu_position from
    // the fields.
    post_to_parent(command_id);
    repaint();
}

// Stepping follows the block the current preset came from: the whole list, a category, or one
// pack's preset order. At either end nothing happens; there is no wrap-around.
void VORN_SG_SELECTOR::step_preset(int command)
{
    const bool next = command == VORN_SG_SELECTOR_ARROW::kNext;
    const int block = menu_position.block;
    const int entry = menu_position.entry;
    if (block == PresetMenuPosition::kAll)
    {
        const int to = next ? current + 1 : current - 1;
        // Example: with 10 items and current 9, next fails 9 < 9 and does nothing, while previous
        // goes to 8; with current -1, next goes to 0.
        if ((next && current < items.size() - 1) || (! next && current > 0))
            make_current(to, { block, to });
        return;
    }
    if (is_category_block(block))
    {
        step_in_category(command);
        return;
    }
    const PRESET_PACK* pack = pack_of_block(block);
    if (pack == nullptr)
        return;
    const int count = (int) pack->presets.size();
    int to = 0;
    if (next)
    {
        if (entry + 1 >= count)
            return;
        to = entry + 1;
    }
    else
    {
        if (entry <= 0)
            return;
        // min clamps an entry that lies past the end of a pack which has since shrunk: entry 5 in
        // a pack of 3 steps back to 2.
        to = std::min(entry - 1, count - 1);
    }
    // A pack preset without a matching item is skipped silently and the position stays where it
    // was.
    const int index = find_pack_item(pack->name, pack->presets[(size_t) to]);
    if (index >= 0)
        make_current(index, { block, to });
}

// Walks from the neighbouring index in the step's direction to the first item in the category with
// a non-empty display name; here the entry is an item index, as make_current stores it. The start
// is clamped into range, so with an empty list neither loop runs.
void VORN_SG_SELECTOR::step_in_category(int command)
{
    const int block = menu_position.block;
    const int entry = menu_position.entry;
    const int n = items.size();
    auto member = [&](int j) {
        juce::String text = items[j];
        return VORN_SG_SELECTOR::check_if_tagged(text, block) && text.isNotEmpty();
    };
    if (command == VORN_SG_SELECTOR_ARROW::kNext)
    {
        for (int j = std::min(entry + 1, n - 1); j >= 0 && j < n; ++j)
            if (member(j))
                return make_current(j, { block, j });
    }
    else
    {
        for (int j = std::max(0, entry - 1); j >= 0 && j < n; --j)
            if (member(j))
                return make_current(j, { block, j });
    }
}

// Picks at random in the current block: any item, a category member, or a preset of the current
// pack; an empty list or pack does nothing.
void VORN_SG_SELECTOR::pick_random()
{
    const int block = menu_position.block;
    if (block == PresetMenuPosition::kAll)
    {
        if (! items.isEmpty())
        {
            const int j = random.nextInt(items.size());
            make_current(j, { block, j });
        }
        return;
    }
    if (is_category_block(block))
    {
        pick_in_category();
        return;
    }
    const PRESET_PACK* pack = pack_of_block(block);
    if (pack == nullptr || pack->presets.empty())
        return;
    const int to = random.nextInt((int) pack->presets.size());
    const int index = find_pack_item(pack->name, pack->presets[(size_t) to]);
    if (index >= 0)
        make_current(index, { block, to });
}

void VORN_SG_SELECTOR::pick_in_category()
{
    const int block = menu_position.block;
    std::vector<int> members;
    for (int j = 0; j < items.size(); ++j)
    {
        juce::String text = items[j];
        if (check_if_tagged(text, block))
            members.push_back(j);
    }
    // Two members are needed so that the loop, which redraws until the pick differs from current,
    // is sure to end.
    if (members.size() < 2)
        return;
    int pick = current;
    while (pick == current)
        pick = members[(size_t) random.nextInt((int) members.size())];
    make_current(pick, { block, pick });
}

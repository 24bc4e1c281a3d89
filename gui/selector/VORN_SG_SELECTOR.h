#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"
#include "gui/packs/PRESET_PACK.h"
#include "gui/selector/PresetMenu.h"
#include "gui/selector/VORN_SG_SELECTOR_ARROW.h"
#include "gui/selector/mylabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The editor's chooser. Its mode makes it a list selector with a popup menu
// and previous/next arrows (0), a toggle (1), a circular push button (2) or
// the preset selector with arrows, dots and padlock (3). Every choice is a
// command message to the parent, which then reads the selector's fields.
class VORN_SG_SELECTOR : public juce::Component,
                         public POST_COMMAND,
                         public juce::Label::Listener,
                         public DrawingTimer
{
public:
    enum Mode
    {
        List = 0,
        Toggle = 1,
        PushButton = 2,
        Preset = 3,
    };

    // Messages to the parent besides the command id.
    static constexpr int kEngineStopped = 5111;
    static constexpr int kHoverHelpOff = 5112;
    static constexpr int kHoverHelpFirst = 5113;   // + hover-help index
    static constexpr int kLabelHideEveryMs = 40;
    static constexpr int kNameAccepted = 5179;
    // To the parent's parent: open the partners' or the maker's preset page.
    static constexpr int kPartnerPage = 5075;
    static constexpr int kMakerPage = 5074;
    // Bytes of a preset path and of the name block handed to the preset bar,
    // the terminating zero included.
    static constexpr int kNameBytes = 512;

    VORN_SG_SELECTOR(int command_id, int mode);
    ~VORN_SG_SELECTOR() override;

    // Appends first + second as one item.
    void add_selection(const juce::String& first, const juce::String& second);

    // The text the box shows for the current item: "INIT" for none, the
    // display name in mode 3, wrapped in "* " and " *" when modified. Clamps
    // and stores back a current index past the list.
    juce::String current_text();
    // The font height of the text box for `text` in modes 0 and 3: long
    // preset names shrink so that they still fit.
    float text_height(const juce::String& text) const;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int command) override;
    void labelTextChanged(juce::Label* label) override;
    void paintOverChildren(juce::Graphics& g) override;

    // Turns a preset item into its display text (no tag, no pack folder) and
    // answers whether it belongs to `category`: 0 all, 1 user presets,
    // 2 favourites, 3 to 9 the category letters A to G.
    // A preset item's name as the box shows it: without the name tag and
    // without the pack folder.
    static juce::String display_name(const juce::String& item);
    static bool check_if_tagged(juce::String& text, int category, bool unused = false);
    // The current item without its tag (a pack folder stays) as a new
    // 512-byte UTF-8 block that the caller frees with delete[].
    char* get_Current_Selected_char() const;
    // Keeps the allowed characters of a typed preset name; a usable name
    // becomes the entered name and is reported with 5179, anything else gets
    // a message box.
    void User_entered_Text(const juce::String& text);

    int hover_help = -1;
    juce::String entered_name;
    juce::String caption = "All Presets";
    bool caption_outdated = false;
    std::unique_ptr<mylabel> name_label;
    juce::StringArray items;
    int current = -1;
    PresetMenuPosition menu_position;
    const int command_id;
    const int mode;
    bool hover = false;
    bool modified = false;
    bool on = false;
    bool engine_running = true;
    bool name_confirmed = false;
    std::unique_ptr<VORN_SG_SELECTOR_ARROW> dots_button;
    std::unique_ptr<VORN_SG_SELECTOR_ARROW> lock_button;
    std::unique_ptr<VORN_SG_SELECTOR_ARROW> previous_button;
    std::unique_ptr<VORN_SG_SELECTOR_ARROW> next_button;
    std::vector<std::unique_ptr<PRESET_PACK>> packs;
    // The dots button's random pick; seeded randomly, tests seed it.
    juce::Random random;

private:
    void timerCallback() override;
    void post_to_parent(int command);
    void build_name_label();
    void open_list_menu();
    void step_list(int command);
    void open_preset_menu();
    void apply_menu_choice(const PresetMenu::Target& target);
    void step_preset(int command);
    void pick_random();
    void step_in_category(int command);
    void pick_in_category();
    // The item a pack entry names: pack + "/" + name, else the first item
    // with that display name; -1 when none.
    int find_pack_item(const juce::String& pack, const juce::String& name) const;
    const PRESET_PACK* pack_of_block(int block) const;
    void make_current(int index, PresetMenuPosition position);
    void name_refused(const juce::String& title, const juce::String& message);
    void paint_text_box(juce::Graphics& g);
    void paint_toggle(juce::Graphics& g);
    void paint_push_button(juce::Graphics& g);
};

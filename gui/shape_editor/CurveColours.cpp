/*
 * Fills the curve view's colour fields from a shape generator's parameter block, overwriting every
 * field on each call. Kind 5 reads each colour from its slot in SG_COLOR_, with per-slot fallbacks
 * for unset slots; every other kind gets one fixed dark palette with a sea-green fill.
 */
#include "gui/shape_editor/CurveColours.h"

#include "gui/shape_editor/CurveViewState.h"
#include "gui/shape_editor/LevelColor.h"
#include "shapes/SG_PARAM_BLOCK.h"

namespace
{
constexpr int kShownWithOwnColours = 5;
constexpr juce::uint8 kLevelBarAlpha = 0x80;

// The colour slots the curve editor reads.
enum ColourSlot
{
    kSlotBackground = 1,
    kSlotFill = 3,
    kSlotLine = 4,
    kSlotLevelBar = 5,
    kSlotAccent = 6,
    kSlotGrid = 8,
    kSlotGridSnap = 9,
    kSlotFillSelect = 12
};

// A stored ARGB value of 0 means unset, so fully transparent black can't be chosen through a slot.
juce::Colour slot_or(const SG_PARAM_BLOCK& block, ColourSlot slot, juce::Colour unset)
{
    const uint32_t argb = block.SG_COLOR_[slot];
    return argb != 0 ? juce::Colour(argb) : unset;
}
}

void refresh_curve_colours(const SG_PARAM_BLOCK& block, CurveViewState& view)
{
    // The level bar's fallback in both palettes: dark grey at alpha 0x80 of 0xFF, about half
    // transparent.
    const juce::Colour level_bar = juce::Colours::darkgrey.withAlpha(kLevelBarAlpha);
    if (block.SG_GUI_SHOWS_AS != kShownWithOwnColours)
    {
        view.Colour_Background = juce::Colour(0xFF0D0D0Du);
        view.Colour_Grid = juce::Colour(0xFF2D2D2Du);
        view.Colour_Grid_Snap = juce::Colours::grey;
        view.Colour_Fill = juce::Colours::seagreen;
        view.Fill_From_Level = true;
        view.Colour_Fill_Select = juce::Colours::seagreen;
        view.Colour_Line = juce::Colours::white;
        view.Colour_Accent = juce::Colours::green;
        view.Colour_Level_Bar = level_bar;
        return;
    }
    const juce::Colour level = _get_Level_Color(block.SG_COLOR_DEFAULT);
    view.Colour_Background = slot_or(block, kSlotBackground, juce::Colours::black);
    view.Colour_Grid = slot_or(block, kSlotGrid, level);
    view.Colour_Grid_Snap = slot_or(block, kSlotGridSnap, level);
    // Fill_From_Level is true exactly when the fill slot is unset, the same test slot_or makes for
    // the fill colour.
    view.Fill_From_Level = block.SG_COLOR_[kSlotFill] == 0;
    view.Colour_Fill = slot_or(block, kSlotFill, level);
    view.Colour_Fill_Select = slot_or(block, kSlotFillSelect, level);
    // An unset line slot gives light grey, not the level colour.
    view.Colour_Line = slot_or(block, kSlotLine, juce::Colour(0xFFDDDDDDu));
    view.Colour_Accent = slot_or(block, kSlotAccent, juce::Colours::green);
    view.Colour_Level_Bar = slot_or(block, kSlotLevelBar, level_bar);
}

#pragma once

#include "gui/widgets/FontMap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The editor's look: JUCE's V4 look with every font drawn in the embedded
// face that FontMap picks, and the popup menus of the whole plug-in in the
// selector's colours.
class OndrixLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr const char* kDefaultSans = "Verdana";
    static constexpr juce::uint32 kPopupBackground = 0xFF0C0C0C;
    static constexpr juce::uint32 kPopupText = 0xFFE7E7E7;
    static constexpr juce::uint32 kPopupHighlight = 0xFF555555;
    static constexpr juce::uint32 kPopupHighlightedText = 0xFFFFFFFF;

    OndrixLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    // The default sans-serif name and the popup-menu colours, on any look.
    static void apply_popup_look(juce::LookAndFeel& look);

    // Makes the shared Ondrix look JUCE's default while at least one scope
    // lives (one per open editor); the last one restores JUCE's own.
    class ScopedDefault
    {
    public:
        ScopedDefault();
        ~ScopedDefault();
        ScopedDefault(const ScopedDefault&) = delete;
        ScopedDefault& operator=(const ScopedDefault&) = delete;
    };

private:
    juce::String family_of(const juce::Font& font) const;

    std::array<juce::Typeface::Ptr, FontMap::kFaceCount> faces;
};

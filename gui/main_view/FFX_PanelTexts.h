#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The words of the front panel's second layer: the engine-inactive notice,
// the pack-drop overlay, the about panel with its link zones and the help of
// each preference toggle.
namespace FFX_PanelTexts
{
// One clickable zone of the about panel: its caption, the line below it and
// the page it opens. Each text is one line, so that the zone holds both at
// every size of the editor. The addresses are placeholders under the
// reserved ".example" domain until the maker's pages exist.
struct Link
{
    const char* caption;
    const char* detail;
    const char* address;
};

inline constexpr Link kLinks[] = {
    { "More free effects", "by the makers of Ondrix", "https://zolt.example/free-plugins/" },
    { "Preset and shape packs", "made with Ondrix", "https://zolt.example/packs/" },
    { "Support ZOLT", "A donation keeps Ondrix free", "https://zolt.example/donate/" },
};
// Stands beside the first zone, with an arrow pointing at it.
inline constexpr const char* kLinkHint = "More of our plug-ins";

inline constexpr const char* kProduct = "ZOLT Ondrix";
inline constexpr const char* kFormat = "VST3";
inline constexpr const char* kTrademark = "VST and VST3 are trademarks of Steinberg Media Technologies GmbH.";
inline constexpr const char* kBody = "Shape-driven stereo effects\nzolt.example";
inline constexpr const char* kRights = "Copyright ZOLT. All rights reserved.";
inline constexpr const char* kCredits[] = {
    "Built with JUCE.",
    "Fonts: DejaVu (Bitstream Vera licence) and Liberation (SIL Open Font Licence).",
};

inline constexpr const char* kNoticeTail = " disabled (press play, or activate audio)";
inline constexpr const char* kUnknownHost = "your host";
inline constexpr const char* kDropHeading = "Drop to Install Preset Pack:\n";

// The help of each preference toggle, by its help index.
inline constexpr const char* kOptionHelp[] = {
    "Enable this option to use\nESCAPE Key to exit Editor.",
    "Enable this option to doubleclick right side\nin Editor to load new morphs.",
    "Enable this option to use MIDI Note\ninput from your host routing.",
    "Enable this option to make appear circle when mouse click\nin editor for screen recording purposes (ie. OBS "
    "screen capture)",
    "Enable this option to let MIDI go thru (usefull in some host)",
    "Enable this option to enable/disable extra animation\n\n(On some PC with Intel Graphic Chipsets, extra "
    "animation can cause memory problem.)",
    "Enable this option to enable/disable Ondrix Animation\n\n(On some PC with Intel Graphic Chipsets, extra "
    "animation can cause memory problem.)",
};
inline constexpr int kOptionHelpCount = static_cast<int>(sizeof(kOptionHelp) / sizeof(kOptionHelp[0]));

// "<host> disabled (press play, or activate audio)"; a host JUCE does not
// know is "your host".
juce::String notice(const juce::PluginHostType& host);
// The about panel's title; the format and the trademark line appear only
// inside a plug-in wrapper.
juce::String about_title(juce::AudioProcessor::WrapperType wrapper);
juce::String about_trademark(juce::AudioProcessor::WrapperType wrapper);
// The body: the words above, the rights line and the credits.
juce::String about_body(juce::AudioProcessor::WrapperType wrapper);
// The help of a preference toggle, empty for an index outside the table.
juce::String option_help(int index);
}

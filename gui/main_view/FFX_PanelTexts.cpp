/*
 * Builds the front panel's notice and about-panel strings from the header's fixed texts. It adds
 * the host's name, and shows the format and trademark lines only inside a plug-in wrapper.
 */
#include "gui/main_view/FFX_PanelTexts.h"

namespace FFX_PanelTexts
{
namespace
{
bool inside_wrapper(juce::AudioProcessor::WrapperType wrapper)
{
    return wrapper != juce::AudioProcessor::wrapperType_Undefined;
}
}

juce::String notice(const juce::PluginHostType& host)
{
    const juce::String name = host.type == juce::PluginHostType::UnknownHost ? kUnknownHost
                                                                               : host.getHostDescription();
    return name + kNoticeTail;
}

juce::String about_title(juce::AudioProcessor::WrapperType wrapper)
{
    // Outside a wrapper a single space stands in for the format.
    return juce::String(kProduct) + " v" + ONDRIX_VERSION + " " + (inside_wrapper(wrapper) ? kFormat : " ");
}

juce::String about_trademark(juce::AudioProcessor::WrapperType wrapper)
{
    return inside_wrapper(wrapper) ? kTrademark : " ";
}

juce::String about_body(juce::AudioProcessor::WrapperType wrapper)
{
    juce::String body = juce::String(kBody) + "\n\n" + kRights;
    for (const char* line : kCredits)
        body << "\n" << line;
    // The trademark line, or a single space outside a wrapper, closes the body.
    return body + "\n" + about_trademark(wrapper);
}

juce::String option_help(int index)
{
    // A negative or too-large index gives an empty string instead of reading past the table.
    return index >= 0 && index < kOptionHelpCount ? kOptionHelp[index] : "";
}
}

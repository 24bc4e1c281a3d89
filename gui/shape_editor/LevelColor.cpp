#include "gui/shape_editor/LevelColor.h"

#include <array>

namespace
{
// Two rows of ten hues, each pulled from a grey towards its full colour:
// indexes 0 to 9 from #929292 by 0.21, indexes 10 to 19 from the darker
// #555555 by 0.27.
constexpr std::array<juce::uint32, 20> kLevelColours{ {
    0xFFA87373, 0xFFA89A73, 0xFF73A888, 0xFF7388A8, 0xFF9E73A8,
    0xFFA87973, 0xFF7DA873, 0xFF73A8A8, 0xFF7D73A8, 0xFFA87393,
    0xFF823E3E, 0xFF75823E, 0xFF3E8259, 0xFF3E5982, 0xFF753E82,
    0xFF82673E, 0xFF4B823E, 0xFF3E8282, 0xFF4B3E82, 0xFF823E67,
} };
constexpr juce::uint32 kOtherLevel = 0xFF8D8D8D;
}

juce::Colour _get_Level_Color(int index)
{
    if (index < 0 || index >= (int) kLevelColours.size())
        return juce::Colour(kOtherLevel);
    return juce::Colour(kLevelColours[(size_t) index]);
}

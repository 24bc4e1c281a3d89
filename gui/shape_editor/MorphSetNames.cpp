/*
 * Gathers names into morph sets. Each "_0" name opens a set in library order. The names base+"1"
 * to base+"9" then join it, each suffix searched in turn across the whole list. Member names end
 * in 1 to 9, so no "_0" name ever joins another set.
 */
#include "gui/shape_editor/MorphSetNames.h"

std::vector<std::vector<int>> MorphSetNames::group(const std::vector<juce::String>& names)
{
    std::vector<std::vector<int>> sets;
    std::vector<bool> used(names.size(), false);
    for (size_t j = 0; j < names.size(); ++j)
    {
        if (! names[j].endsWith("_0"))
            continue;
        std::vector<int> set{ (int) j };
        used[j] = true;
        // Only the zero after the "_" goes: the 0 of "Curve 10_0" stays.
        const juce::String base = names[j].trimCharactersAtEnd("0");
        for (int t = 1; t <= 9; ++t)
        {
            const juce::String member = base + juce::String(t);
            // Every unused name equal to member joins, so a duplicated name adds each of its
            // positions.
            for (size_t n = 0; n < names.size(); ++n)
            {
                if (! used[n] && names[n] == member)
                {
                    set.push_back((int) n);
                    used[n] = true;
                }
            }
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

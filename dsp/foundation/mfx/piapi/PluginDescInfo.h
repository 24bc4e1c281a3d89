// Identity record of an effect.
#pragma once

#include <string>
#include <vector>

namespace mfx
{
namespace piapi
{

class PluginDescInfo
{
public:
    std::string _unique_id;               // For example "dist1"
    std::string _name_list;               // Names of decreasing length separated by "\n"
    std::vector<std::string> _tag_list;   // Keywords, for example "distortion"
};

} // namespace piapi
} // namespace mfx

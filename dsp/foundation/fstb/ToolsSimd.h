// Helpers of the 4-lane vector code.
#pragma once

#include <array>

namespace fstb
{

class ToolsSimd
{
public:
    static constexpr int INV_TABLE_LEN = 1024;

    // Entry i is the float nearest to 4 / i (entry 0 holds 4): the step
    // factor of a ramp advancing four samples at a time over i samples,
    // without a division per call.
    static constexpr std::array<float, INV_TABLE_LEN + 1> _inv_table_4 = []() {
        std::array<float, INV_TABLE_LEN + 1> t{};
        t[0] = 4.0f;
        for (int i = 1; i <= INV_TABLE_LEN; ++i)
        {
            t[i] = 4.0f / float(i);
        }
        return t;
    }();
};

} // namespace fstb

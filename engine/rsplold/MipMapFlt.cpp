/*
 * Holds a sample and lower-resolution tables of it, each with guard samples before and after its
 * data. init_sample sizes every table and keeps the kernel, and fill_sample appends to table 0.
 * Once the sample is complete, each remaining table is built from the one before it and the kernel
 * is released. A looped sample gets cyclic guards; otherwise up to 20 guard samples per side are
 * computed.
 */
#include "engine/rsplold/MipMapFlt.h"

#include <algorithm>

namespace rsplold
{

void MipMapFlt::init_sample(long length, long before, long after, int count, const double* kernel,
                            int kernel_length)
{
    sample_length = length;
    guard_before = before;
    guard_after = after;
    table_count = count;
    filled = 0;
    filter.assign(kernel, kernel + kernel_length);
    tables.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        Table& table = tables[static_cast<size_t>(i)];
        table.buffer.assign(static_cast<size_t>(before + get_table_length(i) + after), 0.0f);
        // data points past the leading guard, so negative indexes down to -before stay inside the
        // buffer.
        table.data = table.buffer.data() + before;
    }
    check_sample_and_build_mip_map();
}

void MipMapFlt::fill_sample(const float* data, long n)
{
    // Input beyond the sample's length is dropped, and a full sample or n <= 0 does nothing.
    const int64_t take = std::min<int64_t>(sample_length - filled, n);
    if (take <= 0)
        return;
    std::copy(data, data + take, tables[0].data + filled);
    filled += take;
    check_sample_and_build_mip_map();
}

void MipMapFlt::check_sample_and_build_mip_map()
{
    if (filled != sample_length || filter.empty())
        return;
    if (loop)
        build_looped_guards_of_table_0();
    for (int i = 1; i < table_count; ++i)
        build_table(i);
    // An empty filter marks the build as done, so later calls cannot rebuild the tables.
    filter.clear();
    filter.shrink_to_fit();
}

void MipMapFlt::build_looped_guards_of_table_0()
{
    float* data = tables[0].data;
    for (int64_t j = 1; j <= guard_before; ++j)
        data[-j] = data[((sample_length - j) % sample_length + sample_length) % sample_length];
    for (int64_t j = 0; j < guard_after; ++j)
        data[sample_length + j] = data[j % sample_length];
}

// Each output sample is the filter centred on every second source sample.
// Looped, the source is read as a cycle and the guards are computed too;
// otherwise 20 samples of each guard are computed from the source's guards.
void MipMapFlt::build_table(int table)
{
    const float* source = tables[static_cast<size_t>(table - 1)].data;
    const int64_t source_length = get_table_length(table - 1);
    const int64_t length = get_table_length(table);
    constexpr int64_t kComputedGuard = 20;
    // With guard_before 8 and no loop, first is -20, but lowest clips it to -8.
    const int64_t first = loop ? -std::max(guard_before, kComputedGuard) : -kComputedGuard;
    const int64_t end = loop ? length + std::max(guard_after, kComputedGuard) : length + kComputedGuard;
    // Outputs beyond the buffer are never read.
    const int64_t lowest = std::max(first, -guard_before);
    const int64_t highest = std::min(end, length + guard_after);
    const int64_t reach = static_cast<int64_t>(filter.size()) - 1;

    float* dest = tables[static_cast<size_t>(table)].data;
    for (int64_t j = lowest; j < highest; ++j)
    {
        const int64_t centre = 2 * j;
        // In a loop, the direct read is used only when the whole window from centre - reach to
        // centre + reach lies inside the source data.
        const bool straight = !loop || (centre - reach >= 0 && centre + reach < source_length);
        dest[j] = straight ? filter_at(source, centre) : filter_at_wrapped(source, source_length, centre);
    }
}

float MipMapFlt::filter_at(const float* source, int64_t centre) const
{
    float sum = filter[0] * source[centre];
    for (size_t l = 1; l < filter.size(); ++l)
    {
        const auto offset = static_cast<int64_t>(l);
        sum += filter[l] * (source[centre - offset] + source[centre + offset]);
    }
    return sum;
}

float MipMapFlt::filter_at_wrapped(const float* source, int64_t source_length, int64_t centre) const
{
    const auto at = [&](int64_t index) {
        // The C++ remainder keeps the sign of the dividend, so index -3 with length 50 gives -3,
        // which is then corrected to 47.
        const int64_t wrapped = index % source_length;
        return source[wrapped < 0 ? wrapped + source_length : wrapped];
    };
    float sum = filter[0] * at(centre);
    for (size_t l = 1; l < filter.size(); ++l)
    {
        const auto offset = static_cast<int64_t>(l);
        sum += filter[l] * (at(centre - offset) + at(centre + offset));
    }
    return sum;
}

}   // namespace rsplold

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rsplold
{

// One waveform stored as a mip map: table 0 holds the sample, each further
// table the one before it low-pass filtered and decimated by two, so a
// player can pick a table whose content lies below the output's Nyquist
// frequency at any pitch. Every table carries guard samples on both sides
// so that interpolators read past its ends without tests; a looped sample's
// guards continue the cycle.
class MipMapFlt
{
public:
    virtual ~MipMapFlt() = default;

    // Set before init_sample: the sample is one cycle of a loop.
    void set_loop(bool loop_flag) { loop = loop_flag; }
    bool is_looped() const { return loop; }

    // Sizes the tables for a sample of length samples and keeps the half
    // kernel (centre tap first) of the decimation filter.
    void init_sample(long length, long guard_before, long guard_after, int table_count, const double* kernel,
                     int kernel_length);
    // Appends up to n samples to table 0; the tables are built once the
    // sample is complete.
    void fill_sample(const float* data, long n);

    bool is_ready() const { return sample_length >= 0 && filled == sample_length; }
    int get_table_count() const { return table_count; }
    // Data samples of table i: the sample length divided by 2^i, rounded up.
    int64_t get_table_length(int table) const { return (sample_length + (int64_t{1} << table) - 1) >> table; }
    // The first data sample of table i; guards lie before and after it.
    const float* use_table(int table) const { return tables[static_cast<size_t>(table)].data; }

private:
    struct Table
    {
        std::vector<float> buffer;   // guards, data, guards
        float* data = nullptr;
    };

    void check_sample_and_build_mip_map();
    void build_looped_guards_of_table_0();
    void build_table(int table);
    float filter_at(const float* source, int64_t centre) const;
    float filter_at_wrapped(const float* source, int64_t source_length, int64_t centre) const;

    std::vector<Table> tables;
    std::vector<float> filter;   // half kernel, centre tap first; released once built
    int64_t sample_length = -1;
    int64_t guard_before = 0;
    int64_t guard_after = 0;
    int64_t filled = 0;
    int table_count = 0;
    bool loop = false;
};

}   // namespace rsplold

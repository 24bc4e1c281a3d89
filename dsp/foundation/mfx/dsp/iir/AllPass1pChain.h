#pragma once


#include <cstddef>
#include <vector>

namespace mfx
{
namespace dsp
{
namespace iir
{

// Chain of first-order all-passes (c + z^-1) / (1 + c z^-1). A stage's
// previous input is the previous output of the stage before it, so each
// stage stores only its own previous output.
class AllPass1pChain
{
public:
    // Room for nbr_stages stages. Allocates: call outside the audio path.
    void reserve(int nbr_stages);
    // Surviving stages keep coefficient and memory; new ones start at 0.
    // Allocates only beyond the reserved room.
    void set_length(int nbr_stages);
    // As set_length, but new stages start from the last stage's memory
    // (0 when the chain was empty), so a growing chain does not click.
    void set_length_from_last(int nbr_stages);
    int get_length() const { return int(_stage_arr.size()); }
    void set_coef(int stage, float coef) { _stage_arr[std::size_t(stage)]._coef = coef; }
    float get_coef(int stage) const { return _stage_arr[std::size_t(stage)]._coef; }
    void clear_buffers();

    inline float process_sample(float x);
    // Every stage runs with the same coefficient instead of its own.
    inline float process_sample_coef(float x, float coef);
    // As process_sample_coef; tap receives the output of stage tap_stage.
    inline float process_sample_coef_tap(float x, float coef, int tap_stage, float& tap);

private:
    class Stage
    {
    public:
        float _coef = 0;
        float _mem_y = 0;   // previous output of the stage
    };

    template <typename C>
    inline float process_stages(float x, C coef_of);
    inline float process_range(float x, float coef, int beg, int end, float& prev_in);

    std::vector<Stage> _stage_arr;
    float _mem_x = 0;   // previous input of the chain
};

template <typename C>
float AllPass1pChain::process_stages(float x, C coef_of)
{
    float prev_in = _mem_x;
    _mem_x = x;
    for (Stage& stage : _stage_arr)
    {
        const float prev_out = stage._mem_y;
        const float y = coef_of(stage) * (x - prev_out) + prev_in;
        stage._mem_y = y;
        prev_in = prev_out;
        x = y;
    }
    return x;
}

float AllPass1pChain::process_sample(float x)
{
    return process_stages(x, [](const Stage& s) { return s._coef; });
}

float AllPass1pChain::process_sample_coef(float x, float coef)
{
    return process_stages(x, [coef](const Stage&) { return coef; });
}

float AllPass1pChain::process_range(float x, float coef, int beg, int end, float& prev_in)
{
    for (int index = beg; index < end; ++index)
    {
        Stage& stage = _stage_arr[std::size_t(index)];
        const float prev_out = stage._mem_y;
        const float y = coef * (x - prev_out) + prev_in;
        stage._mem_y = y;
        prev_in = prev_out;
        x = y;
    }
    return x;
}

float AllPass1pChain::process_sample_coef_tap(float x, float coef, int tap_stage, float& tap)
{
    float prev_in = _mem_x;
    _mem_x = x;
    tap = process_range(x, coef, 0, tap_stage + 1, prev_in);
    return process_range(tap, coef, tap_stage + 1, int(_stage_arr.size()), prev_in);
}

} // namespace iir
} // namespace dsp
} // namespace mfx

#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace mfx
{
namespace dsp
{
namespace dly
{

// Storage of a delay line: a power-of-two ring inside a vector, with
// optional margins before and after it (the back margin lets interpolators
// read past the ring's end without wrapping).
template <typename T, typename A = std::allocator<T>>
class DelayLineData
{
public:
    void set_sample_freq(double sample_freq) { _sample_freq = sample_freq; }
    void set_max_delay_time(double max_time) { _max_time = max_time; }
    void set_extra_len(int extra_len) { _extra_len = extra_len; }
    void set_margins(int front, int back)
    {
        _margin_front = front;
        _margin_back = back;
    }
    double get_sample_freq() const { return _sample_freq; }
    double get_max_delay_time() const { return _max_time; }

    // Resizes when both the maximum time and the rate are known; keeps old
    // samples (callers clear when needed).
    void update_buffer_size();
    // Forgets the ring until the next update_buffer_size.
    void clear_ring_info()
    {
        _ring_ptr = nullptr;
        _ring_len = 0;
        _ring_mask = 0;
    }

    T* get_buffer() { return _ring_ptr; }
    const T* get_buffer() const { return _ring_ptr; }
    int get_len() const { return _ring_len; }
    int get_mask() const { return _ring_mask; }
    int get_unroll_post() const { return _margin_back; }
    int get_total_len() const { return int(_buf.size()); }
    void clear_buffers() { std::fill(_buf.begin(), _buf.end(), T(0)); }

private:
    std::vector<T, A> _buf;
    T* _ring_ptr = nullptr;
    double _sample_freq = 0;
    double _max_time = 0;
    int _margin_front = 0;
    int _margin_back = 0;
    int _extra_len = 0;
    int _ring_len = 0;
    int _ring_mask = 0;
};

template <typename T, typename A>
void DelayLineData<T, A>::update_buffer_size()
{
    if (!(_max_time > 0 && _sample_freq > 0))
    {
        return;
    }
    // Ceiling through the rounding of 2x - 0.5, as the rest of the library
    // takes its floors.
    const double x = -_max_time * _sample_freq;
    const long floor_neg = std::lrint(2 * x - 0.5) >> 1;
    const long n = -floor_neg - 1 + _extra_len;

    int nbr_bits = 0;
    while ((n >> nbr_bits) != 0)
    {
        ++nbr_bits;
    }
    const int ring_len = 1 << nbr_bits;
    const size_t total = size_t(_margin_front) + size_t(_margin_back) + size_t(ring_len);
    if (_buf.size() != total)
    {
        clear_ring_info();
        _buf.resize(total, T(0));
    }
    _ring_ptr = _buf.data() + _margin_front;
    _ring_len = ring_len;
    _ring_mask = ring_len - 1;
}

} // namespace dly
} // namespace dsp
} // namespace mfx

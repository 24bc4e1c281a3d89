#include "dsp/effects/dly1/DelayChn.h"

#include "dsp/effects/common/FilterDesign.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace dly1
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxReadRate = 4;

} // namespace

DelayChn::DelayChn(dsp::rspl::InterpolatorInterface& interp, float* buf_ptr, int buf_len)
: _buf_len(buf_len)
{
    _line.set_interpolator(interp);
    _line.set_sample_freq(_sample_freq, 0);
    _line.set_max_delay_time(MAX_DELAY_TIME);
    _reader.set_delay_line(_line);
    _reader.set_crossfade(XFADE_LEN, nullptr);
    _reader.set_resampling_range(-kMaxReadRate, kMaxReadRate);
    _reader.set_tmp_buf(buf_ptr, buf_len);
    update_max_chunk_len();
}

void DelayChn::set_sample_freq(double sample_freq)
{
    _sample_freq = sample_freq;
    _line.set_sample_freq(sample_freq, 0);
}

void DelayChn::set_delay_time(double delay_time)
{
    _delay_time = delay_time;
    _reader.set_delay_time(delay_time, 0);
    update_max_chunk_len();
}

void DelayChn::set_filter_freq(double freq_lo, double freq_hi)
{
    _freq_lo = freq_lo;
    _freq_hi = freq_hi;
    update_filter();
}

void DelayChn::clear_buffers()
{
    _line.clear_buffers();
    _reader.clear_buffers();
    _filter.clear_buffers();
}

void DelayChn::read(float* dst, int nbr_spl)
{
    _reader.read_data(dst, nbr_spl);
    _filter.process_block(dst, dst, nbr_spl);
}

void DelayChn::write(const float* src, int nbr_spl)
{
    _line.push_block(src, nbr_spl);
}

// Bilinear transform of b s / ((s + a) (s + b)) around the geometric centre
// c of the band: a first-order high-pass at the low corner in series with a
// first-order low-pass at the high corner, unity gain in the band.
void DelayChn::update_filter()
{
    const double fc = std::sqrt(_freq_lo * _freq_hi);
    const double t = std::tan(kPi * fc / _sample_freq);
    const float a = float(std::tan(kPi * _freq_lo / _sample_freq) / t);
    const float b = float(std::tan(kPi * _freq_hi / _sample_freq) / t);
    const float k = common::FilterDesign::fastcot(float(fc / _sample_freq));
    const float p = 1 / (a * b);
    const float q = (a + b) / (a * b);
    const float k2p = k * k * p;
    const float inv_d = common::FilterDesign::rcp_refined(k2p + k * q + 1);
    const float b0 = (k / a) * inv_d;
    const float bz[3] = { b0, 0, -b0 };
    const float az[3] = { 1, 2 * (1 - k2p) * inv_d, (k2p - k * q + 1) * inv_d };
    _filter.set_z_eq(bz, az);
}

// At least 1: at very low rates the shortest delay is shorter than the
// interpolator's reach, and a chunk of 0 would never end the block.
void DelayChn::update_max_chunk_len()
{
    const int len = _line.estimate_max_one_shot_proc_w_feedback(_delay_time);
    _max_chunk_len = std::clamp(len, 1, _buf_len);
}

} // namespace dly1
} // namespace pi
} // namespace mfx

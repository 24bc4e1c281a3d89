/*
 * Implements the interpolated float delay line. The setters size the ring kept in a DelayLineData
 * and keep the write position inside it. push_block copies input into the ring and its mirrored
 * back margin. do_read_block moves a fixed-point read position backwards from the write position
 * and hands it to the interpolator. The interpolator's impulse length sets the back margin and the
 * extra ring length, and together with its group delay it sets the shortest readable delay.
 */
#include "mfx/dsp/dly/DelayLine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mfx
{
namespace dsp
{
namespace dly
{

void DelayLine::set_interpolator(rspl::InterpolatorInterface& interp)
{
    _interp = &interp;
    _interp->set_ovrspl_l2(_ovrspl_l2);
    _imp_len = _interp->get_impulse_len();
    _group_dly = _interp->get_group_delay();
    // The back margin is one impulse long, so an interpolator that starts near the ring's end
    // finds all its taps in the mirrored copy.
    _data.set_margins(0, _imp_len);
    _data.set_extra_len(_imp_len);
    // Forgetting the ring first matters when the rate or the maximum time is still unknown:
    // update_buffer_size then returns early and the ring stays null, so reads give silence and
    // pushes do nothing.
    _data.clear_ring_info();
    _data.update_buffer_size();
    if (is_ready())
    {
        // The ring may have shrunk. Its length is a power of two, so the mask brings the write
        // position back inside it.
        _write_pos &= _data.get_mask();
    }
    update_min_delay();
    _interp->start(1);
}

void DelayLine::set_sample_freq(double sample_freq, int ovrspl_l2)
{
    _sample_freq = sample_freq;
    _ovrspl_l2 = ovrspl_l2;
    _data.set_sample_freq(sample_freq);
    _data.update_buffer_size();
    // The minimum delay is in seconds and depends on the rate, but it can only be computed once an
    // interpolator gives its impulse length and group delay.
    if (_interp != nullptr)
    {
        _interp->set_ovrspl_l2(ovrspl_l2);
        update_min_delay();
    }
    if (is_ready())
    {
        _write_pos &= _data.get_mask();
    }
}

void DelayLine::set_max_delay_time(double max_time)
{
    _max_time = max_time;
    _data.set_max_delay_time(max_time);
    _data.update_buffer_size();
    if (is_ready())
    {
        _write_pos &= _data.get_mask();
    }
}

void DelayLine::push_block(const float* src, int nbr_spl)
{
    float* const ring = _data.get_buffer();
    // No ring exists until the rate and the maximum delay are known, so the input is dropped.
    if (ring == nullptr)
    {
        return;
    }
    const int ring_len = _data.get_len();
    const int margin = _data.get_unroll_post();
    int pos = 0;
    while (pos < nbr_spl)
    {
        // Each piece stops at the ring's end or the input's end. For example, with a ring of 8, a
        // margin of 4, a write position of 6 and 5 samples, the first piece is 2 samples with no
        // mirror, then 3 samples go to 0..2 and are mirrored to 8..10.
        const int len = std::min(ring_len - _write_pos, nbr_spl - pos);
        std::memcpy(ring + _write_pos, src + pos, size_t(len) * sizeof(*ring));
        // The back margin mirrors the ring's start, so that interpolators
        // read across the end without wrapping.
        if (_write_pos < margin)
        {
            const int len_mirror = std::min(len, margin - _write_pos);
            std::memcpy(ring + ring_len + _write_pos, src + pos, size_t(len_mirror) * sizeof(*ring));
        }
        // When a piece ends exactly at ring_len, the mask wraps the write position to 0.
        _write_pos = (_write_pos + len) & _data.get_mask();
        pos += len;
    }
}

void DelayLine::clear_buffers()
{
    _write_pos = 0;
    _data.clear_buffers();
}

int DelayLine::do_estimate_max_one_shot_proc_w_feedback(double min_dly_time) const
{
    // This is the delay in samples minus the interpolator's look-ahead, which is the impulse
    // length less the group delay. For example, 0.01 s at 48000 Hz with an impulse of 4 and a
    // group delay of 1.5 gives floor(480 - 2.5) = 477.
    const float len = float(min_dly_time * _sample_freq) - float(_imp_len - _group_dly.get_val_dbl());
    return int(std::floor(len));
}

void DelayLine::do_read_block(float* dst, int nbr_spl, double dly_beg, double dly_end, int pos_in_block) const
{
    const float* const ring = _data.get_buffer();
    if (ring == nullptr || _interp == nullptr)
    {
        // With no ring or no interpolator the output is silence, and a negative count writes
        // nothing.
        std::fill(dst, dst + std::max(nbr_spl, 0), 0.0f);
        return;
    }

    const double dly_beg_spl = dly_beg * _sample_freq;
    const double dly_end_spl = dly_end * _sample_freq;
    const double step = 1.0 / double(1 << _ovrspl_l2);
    // The head advances by one oversampled step plus the delay's change per output. For example, a
    // delay falling from 100 to 60 samples over 40 outputs with no oversampling gives a rate of 2.
    const fstb::FixedPoint rate = fstb::FixedPoint::from_double((dly_beg_spl - dly_end_spl) / nbr_spl + step);
    // pos_in_block counts oversampled outputs, so the shift turns it into ring samples.
    fstb::FixedPoint pos = fstb::FixedPoint(_write_pos) + fstb::FixedPoint(pos_in_block).shift_right(_ovrspl_l2);
    pos -= fstb::FixedPoint::from_double(dly_beg_spl);
    // Subtracting the group delay makes the interpolated output line up with the requested delay.
    pos -= _group_dly;

    // The interpolator may read up to the end of the back margin, never further.
    const int end_src = _data.get_len() + _data.get_unroll_post();
    const int mask = _data.get_mask();
    float* dst_arr[1] = { dst };
    const float* src_arr[1] = { ring };
    int done = 0;
    while (done < nbr_spl)
    {
        // The position is wrapped into the ring before each call. The interpolator reports how
        // many samples it wrote, and the loop resumes from there.
        pos.and_int(mask);
        const int count = _interp->process_block(dst_arr, src_arr, done, pos, nbr_spl, 0, end_src,
                                                 rate, fstb::FixedPoint());
        done += count;
        pos += rate.mul_int(count);
    }
}

float DelayLine::do_read_sample(float dly) const
{
    float val;
    do_read_block(&val, 1, dly, dly, 0);
    return val;
}

bool DelayLine::is_ready() const
{
    return _sample_freq > 0 && _data.get_max_delay_time() > 0 && _max_time >= _min_time;
}

void DelayLine::update_min_delay()
{
    // This is the impulse length less the group delay plus one sample, in seconds. For example, an
    // impulse of 4 and a group delay of 1.5 at 48000 Hz give 3.5 / 48000 s.
    _min_time = (_imp_len - _group_dly.get_val_dbl() + 1) / _sample_freq;
}

} // namespace dly
} // namespace dsp
} // namespace mfx

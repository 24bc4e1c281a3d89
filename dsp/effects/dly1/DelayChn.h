// One channel of the stereo delay: its line, the reader that crossfades
// between delay times, and the band-pass filter of its feedback path.
#pragma once

#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/dly/DelayLineReader.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/dsp/rspl/InterpolatorInterface.h"

namespace mfx
{
namespace pi
{
namespace dly1
{

class DelayChn
{
public:
    static constexpr double MAX_DELAY_TIME = 4;  // s
    static constexpr int XFADE_LEN = 256;        // Samples

    // The scratch buffer (shared with the other channel) serves the
    // reader's crossfades; it also bounds the chunk length.
    DelayChn(dsp::rspl::InterpolatorInterface& interp, float* buf_ptr, int buf_len);
    DelayChn(const DelayChn&) = delete;
    DelayChn& operator=(const DelayChn&) = delete;

    // Resizes the line for the longest delay at this rate.
    void set_sample_freq(double sample_freq);
    // Crossfades to the new delay; a change during a crossfade waits for its end.
    void set_delay_time(double delay_time);
    void set_filter_freq(double freq_lo, double freq_hi);
    void clear_buffers();

    // Largest chunk that can be read before any of it is written back.
    int get_max_chunk_len() const { return _max_chunk_len; }
    // Delayed and filtered signal; push the chunk's input after.
    void read(float* dst, int nbr_spl);
    void write(const float* src, int nbr_spl);

private:
    void update_filter();
    void update_max_chunk_len();

    double _sample_freq = 44100;
    dsp::dly::DelayLine _line;
    dsp::dly::DelayLineReader _reader;
    dsp::iir::Biquad _filter;
    double _freq_lo = 5;      // Hz
    double _freq_hi = 20000;  // Hz
    double _delay_time = 1;   // s
    int _buf_len;
    int _max_chunk_len = 1;
};

} // namespace dly1
} // namespace pi
} // namespace mfx

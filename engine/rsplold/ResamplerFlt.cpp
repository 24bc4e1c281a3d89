#include "engine/rsplold/ResamplerFlt.h"

#include "engine/rsplold/InterpPack.h"
#include "engine/rsplold/MipMapFlt.h"

#include <algorithm>
#include <cmath>

namespace rsplold
{

namespace
{

constexpr float kDownsamplerCoefs[Downsampler2Flt::kCoefCount] = {
    0.0457280986f,
    0.168088004f,
    0.332500994f,
    0.504486024f,
    0.663201988f,
    0.803780973f,
    0.93385601f,
};

constexpr int64_t kPitchFracMask = (int64_t{1} << ResamplerFlt::kPitchFracBits) - 1;

// The next interpolated value of a voice; a looping voice wraps first. One
// wrap is enough for the current voice, whose step stays below its table's
// length, but a voice fading out after a jump of several octaves moves
// several lengths per sample.
template <class Interp>
float next_value(ResamplerFlt::Voice& voice, const Interp& interp)
{
    while (voice.loop && (voice.position >> 32) >= voice.length)
        voice.position -= voice.length << 32;
    const float value = interp.interpolate(voice.data, voice.position);
    voice.position += voice.step;
    return value;
}

}   // namespace

ResamplerFlt::ResamplerFlt()
: downsampler(kDownsamplerCoefs)
{
}

void ResamplerFlt::attach_mip_map(const MipMapFlt& source)
{
    mip_map = &source;
    pitch = 0;
    current.position = 0;
    current.loop = source.is_looped();
    current.table = 0;
    current.length = source.get_table_length(0);
    current.data = source.use_table(0);
    current.oversampled = true;
    current.step = int64_t{1} << 31;
}

void ResamplerFlt::attach_interpolators(const InterpPack& pack)
{
    interpolators = &pack;
}

void ResamplerFlt::reset_downsampler()
{
    downsampler.clear_buffers();
}

int ResamplerFlt::get_pitch_table() const
{
    return pitch < 0 ? 0 : static_cast<int>(pitch >> kPitchFracBits);
}

// A table above the top one does not exist, and a looping voice that moves
// more than its table's length per sample would leave its guards.
void ResamplerFlt::set_pitch_octaves(int64_t new_pitch)
{
    const int64_t top = (int64_t{mip_map->get_table_count()} << kPitchFracBits) - 1;
    pitch = std::min(new_pitch, top);
    const int table = get_pitch_table();
    fade_needed = table != current.table || (pitch >= 0) != current.oversampled;
    compute_step(current);
    if (fading)
        compute_step(fading_out);
}

// 2^(fraction of the pitch) as a 1.31 step, shifted by the octaves between
// the pitch and the voice's table, and once more for a voice at the output
// rate, which takes twice the step of one at twice the rate.
void ResamplerFlt::compute_step(Voice& voice) const
{
    const double fraction = static_cast<double>(pitch & kPitchFracMask);
    const auto base = static_cast<int64_t>(std::exp(fraction * std::log(2.0) / 65536.0) * 2147483648.0);
    const int64_t shift = (pitch >> kPitchFracBits) - (pitch >= 0 ? voice.table : 0) + (voice.oversampled ? 0 : 1);
    if (shift > 0)
        voice.step = base << shift;
    else if (shift < 0)
        voice.step = base >> -shift;
    else
        voice.step = base;
}

void ResamplerFlt::start_fade()
{
    fading_out = current;
    const int table = get_pitch_table();
    current.table = table;
    current.length = mip_map->get_table_length(table);
    current.data = mip_map->use_table(table);
    current.oversampled = pitch >= 0;
    compute_step(current);
    const int shift = fading_out.table - table;
    if (shift > 0)
        current.position <<= shift;
    else if (shift < 0)
        current.position >>= -shift;
    fading = true;
    fade_needed = false;
    fade_position = 0;
}

void ResamplerFlt::interpolate_block(float* dest, long count)
{
    if (fade_needed && !fading)
        start_fade();
    long done = 0;
    while (done < count)
    {
        const long remaining = count - done;
        if (fading)
            done += render_fade(dest + done, remaining);
        else if (current.oversampled)
            done += render_oversampled(dest + done, remaining);
        else
            done += render_output_rate(dest + done, remaining);
    }
}

long ResamplerFlt::render_fade(float* dest, long count)
{
    const long chunk = std::min({ kChunkLength, count, kFadeLength - fade_position });
    std::fill(buffer, buffer + 2 * chunk, 0.0f);
    const float rising = static_cast<float>(fade_position) / static_cast<float>(kFadeLength);
    const float falling = 1.0f - rising;
    add_voice(current, rising, 1.0f / kFadeLength, chunk);
    add_voice(fading_out, falling, -1.0f / kFadeLength, chunk);
    downsampler.downsample_block(dest, buffer, chunk);
    fade_position += chunk;
    if (fade_position >= kFadeLength)
        fading = false;
    return chunk;
}

// Adds a voice into the scratch buffer at twice the output rate, its gain
// moving by gain_step per output sample. A voice at twice the rate writes
// every sample at half gain (the downsampler doubles); one at the output
// rate writes the even samples at full gain.
void ResamplerFlt::add_voice(Voice& voice, float gain, float gain_step, long count)
{
    if (voice.oversampled)
    {
        const InterpFlt<1>& interp = interpolators->use_interp_2x();
        float g = gain * 0.5f;
        const float g_step = gain_step * 0.25f;
        for (long i = 0; i < 2 * count; ++i)
        {
            buffer[i] += next_value(voice, interp) * g;
            g += g_step;
        }
        return;
    }
    const InterpFlt<2>& interp = interpolators->use_interp_1x();
    float g = gain;
    for (long i = 0; i < count; ++i)
    {
        buffer[2 * i] += next_value(voice, interp) * g;
        g += gain_step;
    }
}

long ResamplerFlt::render_oversampled(float* dest, long count)
{
    const long chunk = std::min(kChunkLength, count);
    const InterpFlt<1>& interp = interpolators->use_interp_2x();
    for (long i = 0; i < 2 * chunk; ++i)
        buffer[i] = 0.5f * next_value(current, interp);
    downsampler.downsample_block(dest, buffer, chunk);
    return chunk;
}

// Already at the output rate: the downsampler still runs, with silent odd
// samples, so that its state follows the signal for the next table change.
long ResamplerFlt::render_output_rate(float* dest, long count)
{
    const InterpFlt<2>& interp = interpolators->use_interp_1x();
    for (long i = 0; i < count; ++i)
        dest[i] = downsampler.process_even_only(next_value(current, interp));
    downsampler.flush_odd_path();
    return count;
}

}   // namespace rsplold

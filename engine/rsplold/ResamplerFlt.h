#pragma once

#include "engine/rsplold/Downsampler2Flt.h"

#include <cstdint>

namespace rsplold
{

class InterpPack;
class MipMapFlt;

// Plays a looped mip map at a pitch given in 16.16 fixed-point octaves
// (65,536 = one octave up; 0 = one table-0 sample per output sample). At or
// above pitch 0 it reads the table of the pitch's octave at twice the output
// rate and returns to the output rate through a half-band downsampler;
// below it reads table 0 at the output rate. When the pitch moves to another
// table it crossfades from the old table to the new one over 64 samples.
class ResamplerFlt
{
public:
    static constexpr long kChunkLength = 128;   // output samples per pass
    static constexpr long kFadeLength = 64;     // output samples of a table change
    static constexpr int kPitchFracBits = 16;

    // One reader of one table. Positions and steps are 32.32 fixed-point
    // samples of that table.
    struct Voice
    {
        int64_t position = 0;
        int64_t step = int64_t{1} << 31;
        const float* data = nullptr;
        int64_t length = 0;
        int table = 0;
        bool oversampled = true;   // runs at twice the output rate
        bool loop = false;
    };

    ResamplerFlt();
    virtual ~ResamplerFlt() = default;
    ResamplerFlt(const ResamplerFlt&) = delete;
    ResamplerFlt& operator=(const ResamplerFlt&) = delete;

    // Plays mip_map from its start at pitch 0. The mip map must be ready.
    void attach_mip_map(const MipMapFlt& mip_map);
    void attach_interpolators(const InterpPack& pack);
    void reset_downsampler();
    // Moves the pitch; the pitch is kept within the top table. A change of
    // table (or of the pitch's sign) crossfades in the next interpolate_block.
    void set_pitch_octaves(int64_t pitch);
    // Ends a running table change at once; the new table plays on.
    void clear_fade() { fading = false; }
    // Renders count output samples.
    void interpolate_block(float* dest, long count);

    int64_t get_pitch() const { return pitch; }
    const Voice& get_current_voice() const { return current; }
    bool is_fading() const { return fading; }
    bool is_fade_needed() const { return fade_needed; }
    long get_fade_position() const { return fade_position; }

private:
    int get_pitch_table() const;
    void compute_step(Voice& voice) const;
    void start_fade();
    long render_fade(float* dest, long count);
    long render_oversampled(float* dest, long count);
    long render_output_rate(float* dest, long count);
    void add_voice(Voice& voice, float gain, float gain_step, long count);

    // scratch: one chunk at twice the output rate
    float buffer[2 * kChunkLength] = {};
    // sources
    const MipMapFlt* mip_map = nullptr;
    const InterpPack* interpolators = nullptr;
    Downsampler2Flt downsampler;
    // voices: the current one, and the one fading out during a table change
    Voice current;
    Voice fading_out;
    // pitch and table change
    int64_t pitch = 0;
    long fade_position = 0;
    bool fading = false;
    bool fade_needed = false;
};

}   // namespace rsplold

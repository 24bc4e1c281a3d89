#pragma once

#include "engine/FX_Param.h"
#include "engine/rsplold/MipMapFlt.h"
#include "engine/rsplold/ResamplerFlt.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class fast_Bezier;

// One single-cycle wave of the Ring/Amp Mod oscillator, values in [-1, 1].
struct Frame_for_ring
{
    static constexpr int kLength = 1024;
    float data[kLength];
};

// The oscillator of the Ring/Amp Mod effect: 39 single-cycle waves ("Sine 1"
// to "Pulse 4"), each played band-limited by a left and a right mip-mapped
// resampler. One wave is selected at a time; a new selection fades the old
// wave out and the new one in over 20 ms, and only waves that are selected
// or still audible are computed. The rate (frame samples per output sample)
// and the channels' speed ratios become resampler pitches in 16.16 octaves.
//
// Everything is built on construction; rendering allocates nothing.
class RingMod_OscBank
{
public:
    static constexpr int kWaveCount = 39;
    static constexpr int kChannelCount = 2;
    static constexpr int kTableCount = 12;
    static constexpr long kGuardLength = 80;   // covers the 24-tap reads and the kernel's reach
    static constexpr int kLogTableSize = 4080;
    static constexpr double kLogStep = 0.025;   // rate step between log-table entries
    static constexpr double kLogTableLimit = 100.0;   // rates from here on use ln directly
    static constexpr float kWaveFadeRate = 50.0f;   // a wave change takes 1/50 s

    // Draws the waves (the eight drawn ones through bezier) and builds a
    // mip map and a player per wave and channel.
    RingMod_OscBank(double sample_rate, const fast_Bezier& bezier);
    ~RingMod_OscBank();
    RingMod_OscBank(const RingMod_OscBank&) = delete;
    RingMod_OscBank& operator=(const RingMod_OscBank&) = delete;

    // The wave fades take 20 ms at the new rate.
    void set_Samplerate(double sample_rate);

    // Fills frame with drawn wave number shape (10 to 17).
    void Init_Frame_To_Basic_Shape(float unused, Frame_for_ring* frame, int shape);
    // Releases every wave's players and mip maps.
    void delete_OSC();

    // Whether rate, the L/R value or the wave differ from the last render.
    bool is_changed(double rate, float left_right, int wave) const;
    // Renders count samples of wave (0 to 38) into the sums; the players
    // take new pitches only when changed.
    void render(double rate, double ratio_left, double ratio_right, int wave, float left_right, bool changed,
                int count);

    // The resampler pitch (16.16 octaves) of a rate in frame samples per output sample.
    int64_t get_pitch(double rate) const;

    const float* get_sum(int channel) const { return sums[channel]; }
    float* use_sum(int channel) { return sums[channel]; }
    const Frame_for_ring& get_frame(int wave) const { return frames[static_cast<size_t>(wave)]; }
    float get_gain(int wave) const { return gains[wave]; }
    bool is_selected(int wave) const { return selected[wave]; }
    const rsplold::ResamplerFlt& get_player(int wave, int channel) const { return *players[channel][wave]; }
    double get_log_entry(int index) const { return log_table[static_cast<size_t>(index)]; }
    // Bytes the bank holds, its objects included.
    size_t get_memory_size() const;

private:
    void fill_frames();
    void build_players();
    void build_log_table();
    void select(int wave);
    void mix_waves(int count);

    // waves
    std::vector<Frame_for_ring> frames;
    std::unique_ptr<rsplold::MipMapFlt> mip_maps[kChannelCount][kWaveCount];
    std::unique_ptr<rsplold::ResamplerFlt> players[kChannelCount][kWaveCount];
    const fast_Bezier* bezier = nullptr;   // the shared Bézier table, for the drawn waves
    // output
    float outputs[kChannelCount][kWaveCount][kFXSubBlock] = {};
    float sums[kChannelCount][kFXSubBlock] = {};
    // selection and fades
    float gains[kWaveCount] = {};
    bool selected[kWaveCount] = {};
    float gain_step = 0.0f;
    // what the last render used
    double previous_rate = -10000000.0;
    int previous_wave = -1;
    float previous_left_right = -2.0f;
    // 65,536 x log2 of rates in steps of 0.025
    std::array<double, kLogTableSize> log_table = {};
};

/*
 * Builds 39 single-cycle waves and copies each into a separate left and right mip map, each with
 * its own resampler. render turns the rate and each channel's speed ratio into a 16.16-octave
 * pitch, using a log table below rate 100. It then interpolates every wave that is selected or
 * still fading. mix_waves sums these waves with per-sample gains that ramp the selected wave up
 * and the others down.
 */
#include "engine/RingMod_OscBank.h"

#include "engine/RingMod_BankData.h"
#include "engine/rsplold/InterpPack.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPiDouble = 3.14159265358979323846;
// 65,536 / ln 2: ln of a rate to 16.16 octaves.
constexpr double kOctavesPerLn = 94548.4622;
// Log-table entry 0 stands for rates below one step.
constexpr double kLowestLogEntry = -36000.0;

double limit(double x)
{
    return std::clamp(x, -1.0, 1.0);
}

double unipolar(double x)
{
    return std::clamp((x + 1.0) / 2.0, 0.0, 1.0);
}

// The shape operators that bend a basic wave.
double op_a(double x)
{
    // The fourth power pushes most of the wave low: x = 0 gives 2 * 0.0625 - 1 = -0.875.
    const double u = unipolar(x);
    return limit(2.0 * u * u * u * u - 1.0);
}

double op_b(double x)
{
    // The absolute value folds the negative half up, so x = -1 and x = 1 both give 1 and x = 0
    // gives -1.
    return limit(2.0 * std::sqrt(std::fabs(x)) - 1.0);
}

double op_c(double x)
{
    return limit(2.0 * std::sqrt(std::sqrt(unipolar(x))) - 1.0);
}

double op_d(double x)
{
    return limit(2.0 * x * x - 1.0);
}

// sin(m x) with x = pi n / 1024: m / 2 cycles per frame.
double s(int m, int n)
{
    return std::sin(static_cast<double>(m) * kPiDouble * static_cast<double>(n) / 1024.0);
}

double triangle(int n)
{
    // Rises from -1 at n = 0 to 1 at n = 512, then 2 - t falls back toward -1.
    const double t = -1.0 + n / 256.0;
    return t <= 1.0 ? t : 2.0 - t;
}

double log_curve(int n)
{
    // A quarter circle: -1 at n = 0, climbing steeply near the end to about 0.91 at n = 1023.
    const double u = n / 1024.0;
    return 1.0 - 2.0 * std::sqrt(1.0 - u * u);
}

double ellipse(int n)
{
    // Half an ellipse: -1 at both ends of the frame and 1 at n = 512.
    const double o = -1.0 + n / 512.0;
    return 2.0 * std::sqrt(1.0 - o * o) - 1.0;
}

double saw(int n)
{
    return -1.0 + n / 512.0;
}

// -1 for the first `low` samples of the cycle, +1 after.
template <int low>
double pulse(int n)
{
    // pulse<512> is a square of even duty; pulse<4> stays low for only 4 of the 1024 samples.
    return n < low ? -1.0 : 1.0;
}

// A wave is a formula of the sample index, or a drawn shape (formula null).
struct WaveRow
{
    double (*formula)(int n);
    // Read only when formula is null; 10 to 17 to match kRingModShapes.
    int shape;
};

// The row index is the wave number render receives, so the order of rows fixes what each wave
// number plays.
const WaveRow kWaves[RingMod_OscBank::kWaveCount] = {
    { [](int n) { return s(2, n); }, 0 },                           // 0 Sine 1
    { [](int n) { return op_a(s(2, n)); }, 0 },                     // 1 Sine 2
    { [](int n) { return op_c(s(2, n)); }, 0 },                     // 2 Sine 3
    { triangle, 0 },                                                // 3 Triangle 1
    { [](int n) { return op_a(triangle(n)); }, 0 },                 // 4 Triangle 2
    { [](int n) { return op_c(triangle(n)); }, 0 },                 // 5 Triangle 3
    { [](int n) { return s(1, n) * s(1, n) * s(2, n); }, 0 },       // 6 FM 1
    { [](int n) { return s(1, n) * s(2, n) * s(4, n); }, 0 },       // 7 FM 2
    { [](int n) { return s(1, n) * s(1, n) * s(5, n); }, 0 },       // 8 FM 3
    { [](int n) { return s(2, n) * s(3, n) * s(3, n); }, 0 },       // 9 FM 4
    { [](int n) { return s(2, n) * s(5, n) * s(5, n); }, 0 },       // 10 FM 5
    { [](int n) { return s(3, n) * s(4, n) * s(4, n); }, 0 },       // 11 FM 6
    { [](int n) { return s(1, n) * s(3, n) * s(5, n); }, 0 },       // 12 FM 7
    { [](int n) { return s(1, n) * s(3, n) * s(7, n); }, 0 },       // 13 FM 8
    { [](int n) { return s(1, n) * s(3, n) * s(8, n); }, 0 },       // 14 FM 9
    { log_curve, 0 },                                               // 15 Log 1
    { [](int n) { return op_a(log_curve(n)); }, 0 },                // 16 Log 2
    { [](int n) { return op_b(log_curve(n)); }, 0 },                // 17 Log 3
    { ellipse, 0 },                                                 // 18 Ellipse 1
    { [](int n) { return op_a(ellipse(n)); }, 0 },                  // 19 Ellipse 2
    { [](int n) { return op_d(ellipse(n)); }, 0 },                  // 20 Ellipse 3
    { saw, 0 },                                                     // 21 Saw 1
    { [](int n) { return op_d(saw(n)); }, 0 },                      // 22 Saw 2
    { [](int n) { return op_c(saw(n)); }, 0 },                      // 23 Saw 3
    { nullptr, 10 },                                                // 24 Saw MiMo
    { nullptr, 11 },                                                // 25 Saw Ar26
    { nullptr, 12 },                                                // 26 Saw Jup8
    { nullptr, 13 },                                                // 27 Saw Pro5
    { pulse<512>, 0 },                                              // 28 Square 1
    { pulse<256>, 0 },                                              // 29 Square 2
    { pulse<128>, 0 },                                              // 30 Square 3
    { nullptr, 14 },                                                // 31 Square MiMo
    { nullptr, 15 },                                                // 32 Square Ar26
    { nullptr, 16 },                                                // 33 Square Jup8
    { nullptr, 17 },                                                // 34 Square Pro5
    { pulse<64>, 0 },                                               // 35 Pulse 1
    { pulse<32>, 0 },                                               // 36 Pulse 2
    { pulse<16>, 0 },                                               // 37 Pulse 3
    { pulse<4>, 0 },                                                // 38 Pulse 4
};

}   // namespace

RingMod_OscBank::RingMod_OscBank(double sample_rate, const fast_Bezier& table)
: frames(kWaveCount)
, bezier(&table)
{
    // The order matters: fill_frames needs bezier, set above, and build_players copies the filled
    // frames into the mip maps.
    set_Samplerate(sample_rate);
    build_log_table();
    fill_frames();
    build_players();
}

RingMod_OscBank::~RingMod_OscBank()
{
    delete_OSC();
}

void RingMod_OscBank::set_Samplerate(double sample_rate)
{
    // Per-sample gain change: at 48 kHz it is 50 / 48000, so a fade from 0 to 1 takes 960 samples,
    // 20 ms.
    gain_step = kWaveFadeRate * static_cast<float>(1.0 / sample_rate);
}

// Entries by adding the step in double precision, so the table holds the
// rounding that accumulation gives.
void RingMod_OscBank::build_log_table()
{
    // log(0) would be minus infinity, so entry 0 holds a fixed value instead.
    log_table[0] = kLowestLogEntry;
    double x = 0.0;
    for (int k = 1; k < kLogTableSize; ++k)
    {
        x += kLogStep;
        // The two constants multiply to 65,536 / ln 2, the factor of kOctavesPerLn, so entry k is
        // round(65,536 * log2(0.025 k)): entry 40 (rate 1) is 0 and entry 80 (rate 2) is 65,536.
        log_table[static_cast<size_t>(k)] = std::floor(std::log(x) * 17.31234059231 * 5461.333333333333 + 0.5);
    }
}

void RingMod_OscBank::fill_frames()
{
    for (int k = 0; k < kWaveCount; ++k)
    {
        Frame_for_ring& frame = frames[static_cast<size_t>(k)];
        if (kWaves[k].formula == nullptr)
        {
            Init_Frame_To_Basic_Shape(0.0f, &frame, kWaves[k].shape);
            continue;
        }
        for (int n = 0; n < Frame_for_ring::kLength; ++n)
            frame.data[n] = static_cast<float>(kWaves[k].formula(n));
    }
}

// The drawn curve runs from 0 to 1; as a wave it is centred and squared
// with its sign kept, which steepens its edges.
void RingMod_OscBank::Init_Frame_To_Basic_Shape(float, Frame_for_ring* frame, int shape)
{
    // shape must be 10 to 17; the subtraction turns it into the index 0 to 7.
    const RingMod_Shape& drawn = kRingModShapes[shape - kRingModFirstShape];
    VORN_SHAPE_Store store;
    for (int i = 0; i < drawn.count; ++i)
    {
        const RingMod_ShapeSegment& g = drawn.segments[i];
        store.add_segment_abcdef(g.x1, g.y1, g.c, g.d, g.x2, g.y2);
    }
    fast_Bezier::LookupState state;
    for (int n = 0; n < Frame_for_ring::kLength; ++n)
    {
        const float x = static_cast<float>(n) / static_cast<float>(Frame_for_ring::kLength);
        const float y = store.get_value_at_X_Position(x, *bezier, state);
        // y in 0..1 becomes -1..1; the square with its sign kept maps v = 0.5 to 0.25 and v = -0.5
        // to -0.25.
        const float v = std::clamp(2.0f * y - 1.0f, -1.0f, 1.0f);
        frame->data[n] = v * std::fabs(v);
    }
}

void RingMod_OscBank::delete_OSC()
{
    for (int c = 0; c < kChannelCount; ++c)
        for (int k = 0; k < kWaveCount; ++k)
        {
            players[c][k].reset();
            mip_maps[c][k].reset();
        }
}

void RingMod_OscBank::build_players()
{
    // Releasing first lets a rebuild replace every player and mip map.
    delete_OSC();
    const rsplold::InterpPack& pack = rsplold::InterpPack::use_shared();
    for (int k = 0; k < kWaveCount; ++k)
        for (int c = 0; c < kChannelCount; ++c)
        {
            auto mip_map = std::make_unique<rsplold::MipMapFlt>();
            mip_map->set_loop(true);
            // Each mip map holds kTableCount tables of the looped frame, with kGuardLength guard
            // samples at each end, filtered with the bank's half kernel.
            mip_map->init_sample(Frame_for_ring::kLength, kGuardLength, kGuardLength, kTableCount,
                                 kRingModMipMapKernel, kRingModKernelLength);
            mip_map->fill_sample(frames[static_cast<size_t>(k)].data, Frame_for_ring::kLength);
            auto player = std::make_unique<rsplold::ResamplerFlt>();
            player->attach_mip_map(*mip_map);
            player->attach_interpolators(pack);
            player->reset_downsampler();
            player->set_pitch_octaves(0);
            player->clear_fade();
            // Left and right get separate mip maps and players with identical content, so the
            // channels can run at different pitches.
            mip_maps[c][k] = std::move(mip_map);
            players[c][k] = std::move(player);
        }
}

int64_t RingMod_OscBank::get_pitch(double rate) const
{
    // The negated test also sends NaN and rates of 100 and above to the exact logarithm.
    if (!(rate < kLogTableLimit))
        return static_cast<int64_t>(std::floor(std::log(rate) * kOctavesPerLn + 0.5));
    // Below 100 the index is at most 3999, so index + 1 stays inside the 4080 entries; rate 1.0125
    // gives j = 40 and t = 0.5, halfway between entries 40 and 41, and the cast truncates.
    const double scaled = rate / kLogStep;
    const auto j = static_cast<int>(std::floor(scaled));
    const double t = scaled - j;
    const auto index = static_cast<size_t>(j);
    return static_cast<int64_t>(t * log_table[index + 1] + (1.0 - t) * log_table[index]);
}

bool RingMod_OscBank::is_changed(double rate, float left_right, int wave) const
{
    // The comparisons are exact; the starting sentinels of the previous values make the first call
    // report a change.
    return rate != previous_rate || left_right != previous_left_right || wave != previous_wave;
}

void RingMod_OscBank::select(int wave)
{
    for (int k = 0; k < kWaveCount; ++k)
        selected[k] = k == wave;
}

void RingMod_OscBank::render(double rate, double ratio_left, double ratio_right, int wave, float left_right,
                             bool changed, int count)
{
    const int v = std::min(wave, kWaveCount - 1);
    // select only moves the selected flags; gains keep their values, so a running fade goes on
    // from where it is.
    if (v != previous_wave)
        select(v);
    const double ratios[kChannelCount] = { ratio_left, ratio_right };
    for (int c = 0; c < kChannelCount; ++c)
    {
        // Only the selected wave's players get the new pitch; a wave fading out keeps its last
        // pitch.
        if (changed)
            players[c][v]->set_pitch_octaves(get_pitch(rate * ratios[c]));
        // Waves at zero gain that are not selected are skipped, so outside fades each channel
        // computes one wave.
        for (int k = 0; k < kWaveCount; ++k)
            if (gains[k] > 0.0f || selected[k])
                players[c][k]->interpolate_block(outputs[c][k], count);
    }
    previous_rate = rate;
    previous_wave = v;
    previous_left_right = left_right;
    mix_waves(count);
}

// The selected wave rises to full gain, the others fall to silence, both
// channels with the same gain sequence.
void RingMod_OscBank::mix_waves(int count)
{
    // count must not exceed kFXSubBlock, the length of sums and outputs.
    std::fill(&sums[0][0], &sums[0][0] + kChannelCount * kFXSubBlock, 0.0f);
    for (int k = 0; k < kWaveCount; ++k)
    {
        if (!(gains[k] > 0.0f || selected[k]))
            continue;
        const float* left = outputs[0][k];
        const float* right = outputs[1][k];
        float g = gains[k];
        // A selected wave at full gain is added unscaled, and its gain stays at 1.
        if (selected[k] && g >= 1.0f)
        {
            for (int i = 0; i < count; ++i)
            {
                sums[0][i] += left[i];
                sums[1][i] += right[i];
            }
            continue;
        }
        for (int i = 0; i < count; ++i)
        {
            sums[0][i] += left[i] * g;
            sums[1][i] += right[i] * g;
            // The gain moves after each sample is used, so from 0 a new wave's first sample is
            // silent; it reaches 1 after 1 / gain_step samples.
            g = selected[k] ? std::min(1.0f, g + gain_step) : std::max(0.0f, g - gain_step);
        }
        gains[k] = g;
    }
}

size_t RingMod_OscBank::get_memory_size() const
{
    // Counts frames by capacity, then each player and mip map object, and for every table its
    // length plus guard samples on both sides, in floats.
    size_t bytes = sizeof(*this) + frames.capacity() * sizeof(Frame_for_ring);
    for (int c = 0; c < kChannelCount; ++c)
        for (int k = 0; k < kWaveCount; ++k)
        {
            bytes += sizeof(rsplold::ResamplerFlt) + sizeof(rsplold::MipMapFlt);
            for (int t = 0; t < kTableCount; ++t)
                bytes += sizeof(float) * static_cast<size_t>(mip_maps[c][k]->get_table_length(t) + 2 * kGuardLength);
        }
    return bytes;
}

/*
 * Emulates a speaker: the chosen model's analogue second-order stages are converted to z-domain
 * biquads by a bilinear transform and run through a BiquadPackSimd. After that, a feedforward comb
 * subtracts a short delayed copy of each channel, and a channel mask decides which outputs keep
 * the processed signal. Model 0 has its mid and treble stages rebuilt from the parameters. A
 * change of type or channel count only zeroes _nbr_chn_cfg, and the next do_process_block
 * reconfigures the pack and reloads every biquad before processing.
 */
#include "dsp/effects/spkem/SpeakerEmu.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace spkem
{

namespace
{

constexpr double kMaxCombTime = 0.005;  // s
// Stage counts of models 0, 1A and 1B, in the order of _model_arr; the pack is configured with the
// count of the current type.
constexpr std::array<int, SpeakerEmu::kNbrModels> kNbrStagesArr = { 8, 16, 12 };

// Model "0": stage 3 (mid) and stages 5 to 7 (treble) are shown at the
// defaults; the parameters rewrite them.
constexpr SpeakerEmu::Model kModel0 = { {
    { 1, 0.3110848f, 1, 1, 0.3571731f, 1, 320 },
    { 1, 0.6478434f, 1, 1, 0.3858958f, 1, 1050 },
    { 1, 0.2647761f, 1, 1, 0.4196418f, 1, 1500 },
    { 1, 0.8154714f, 1.496236f, 1, 0.5450154f, 0.668344f, 1700 },
    { 1, 0.1874471f, 1, 1, 0.5927598f, 1, 10000 },
    { 1, 0.9714909f, 0.5308844f, 1, 1.829948f, 1.883649f, 6500 },
    { 1, 0.9714909f, 0.5308844f, 1, 1.829948f, 1.883649f, 6500 },
    { 1, 0.9714909f, 0.5308844f, 1, 1.829948f, 1.883649f, 6500 },
} };

constexpr SpeakerEmu::Model kModel1A = { {
    { 0.34f, 0.4485348f, 1, 1, 0.7692308f, 1, 73 },
    { 0, 0, 1, 1, 0.8f, 1, 73 },
    { 1, 0.3535534f, 1, 1, 0.7071068f, 1, 144 },
    { 1, 0.6123725f, 1, 1, 0.4082483f, 1, 180 },
    { 1, 0.1843909f, 1, 1, 0.2169305f, 1, 300 },
    { 1, 0.1151751f, 1, 1, 0.1771925f, 1, 620 },
    { 1, 0.04949748f, 0.98f, 1, 0.05f, 1, 760 },
    { 1, 0.1264911f, 1, 1, 0.07905694f, 1, 920 },
    { 1, 0.06733003f, 1.02f, 1, 0.06666667f, 1, 1100 },
    { 1, 0.1457738f, 1, 1, 0.4287465f, 1, 1580 },
    { 1, 0.3125f, 0.25f, 1, 0.625f, 1, 2200 },
    { 1, 1.316273f, 0.8660254f, 1, 1.519901f, 1.154701f, 3300 },
    { 1, 0, 0, 1, 0.1176471f, 1, 3600 },
    { 1, 0.2142857f, 1, 1, 0.0952381f, 1, 5000 },
    { 1, 0.05623735f, 1.024695f, 1, 0.05488203f, 0.9759001f, 7000 },
    { 1, 0.4506939f, 1, 1, 0.138675f, 1, 9700 },
} };

constexpr SpeakerEmu::Model kModel1B = { {
    { 0.34f, 0.4485348f, 1, 1, 0.7692308f, 1, 73 },
    { 0, 0, 1, 1, 0.8f, 1, 73 },
    { 1, 0.3535534f, 1, 1, 0.7071068f, 1, 130 },
    { 1, 0.5237828f, 1, 1, 0.2618914f, 1, 170 },
    { 0.8f, 1.691794f, 0.8944272f, 1, 1.891483f, 0.8944272f, 300 },
    { 1, 0.1706856f, 1.048809f, 1, 0.1627423f, 0.9534626f, 870 },
    { 1, 0.2314377f, 1.183216f, 1, 0.1956006f, 0.8451542f, 1780 },
    { 1, 0, 0, 1, 1.25f, 1, 3750 },
    { 1, 0.0484768f, 0.94f, 1, 0.05f, 1, 3720 },
    { 1, 0, 0, 1, 1.25f, 1, 6000 },
    { 1, 0.2795085f, 1.25f, 1, 0.25f, 1, 8500 },
    { 1, 0.1f, 0.01f, 1, 1, 1, 10000 },
} };

constexpr int kStageMid = 3;
constexpr int kStageTrebleFirst = 5;
constexpr int kStageTrebleEnd = 8;

// Smallest power of two not below x; x of 1 or less gives 1.
int next_pow2(int x)
{
    int len = 1;
    while (len < x)
    {
        len *= 2;
    }
    return len;
}

} // namespace

SpeakerEmu::SpeakerEmu()
: _param_proc(_state_set)
, _model_arr { kModel0, kModel1A, kModel1B }
{
    // Reserving for the largest case lets later set_config calls reuse the arrays.
    _filter.reserve(kMaxStages, kMaxChn);

    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_TYPE, 0);
    // These mid and treble defaults give kModel0's stages 3 and 5 to 7 through update_param:
    // sqrt(2.2387) ≈ 1.496 and sqrt(cbrt(0.022387)) ≈ 0.531.
    _state_set.set_val_nat(desc_set, Param_MID_LVL, 2.2387211322784424);
    _state_set.set_val_nat(desc_set, Param_MID_FREQ, 1700);
    _state_set.set_val_nat(desc_set, Param_TREBLE_LVL, 0.02238721214234829);
    _state_set.set_val_nat(desc_set, Param_TREBLE_FREQ, 6500);
    _state_set.set_val_nat(desc_set, Param_COMB_LVL, 0.125);
    _state_set.set_val_nat(desc_set, Param_CHANNELS, Channels_ALL);
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(_param_change_flag);
    }
}

int SpeakerEmu::get_nbr_stages(int type) const
{
    return kNbrStagesArr[type];
}

piapi::PluginInterface::State SpeakerEmu::do_get_state() const
{
    return _state;
}

double SpeakerEmu::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int SpeakerEmu::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _inv_fs = float(1 / sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Forces the first block to configure the filter for its channel count.
    _nbr_chn_cfg = 0;

    // At 44.1 kHz with 64-sample blocks: ceil(220.5) + 64 = 285, rounded up to 512, mask 511. A
    // power-of-two length lets & _comb_mask wrap every index, including a negative write_pos -
    // _comb_delay.
    const int comb_len = next_pow2(int(std::ceil(kMaxCombTime * sample_freq)) + max_buf_len);
    for (std::vector<float>& buf : _comb_buf_arr)
    {
        buf.assign(size_t(comb_len), 0.f);
    }
    _comb_mask = comb_len - 1;
    // 24 samples at 44.1 kHz, scaled with the rate: 26 at 48 kHz (26.1 rounded).
    _comb_delay = int(std::lround(24 * sample_freq / 44100));

    update_param(true);
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void SpeakerEmu::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, kMaxChn });
    if (nbr_chn != _nbr_chn_cfg)
    {
        _nbr_chn_cfg = nbr_chn;
        const int nbr_stages = kNbrStagesArr[_type];
        // The pack is rebuilt only when its shape differs, but the coefficients are always
        // reloaded, because channels that set_config adds start as pass-through.
        if (_filter.get_nbr_stages() != nbr_stages || _filter.get_nbr_chn() != nbr_chn)
        {
            _filter.set_config(nbr_stages, nbr_chn);
        }
        update_filter();
    }

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    // With no stage the pack writes nothing, so the source is copied to dst for the comb to work
    // on.
    if (_filter.get_nbr_stages() > 0)
    {
        _filter.process_block(proc._dst_buf_arr, proc._src_buf_arr, nbr_spl);
    }
    else
    {
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            std::copy_n(proc._src_buf_arr[chn], nbr_spl, proc._dst_buf_arr[chn]);
        }
    }
    apply_comb(proc, nbr_chn);
    select_channels(proc);
}

void SpeakerEmu::update_param(bool force)
{
    if (!_param_change_flag.get_state() && !force)
    {
        return;
    }
    _param_change_flag.reset();

    const int type = int(std::lround(_state_set.get_block_end_nat(Param_TYPE)));
    _mid_lvl = float(_state_set.get_block_end_nat(Param_MID_LVL));
    _mid_freq = float(_state_set.get_block_end_nat(Param_MID_FREQ));
    _treble_lvl = float(_state_set.get_block_end_nat(Param_TREBLE_LVL));
    _treble_freq = float(_state_set.get_block_end_nat(Param_TREBLE_FREQ));
    _comb_lvl = float(_state_set.get_block_end_nat(Param_COMB_LVL));

    // The new model is set up at the next block.
    if (type != _type)
    {
        _type = type;
        _nbr_chn_cfg = 0;
    }

    if (_type == 0)
    {
        Model& model = _model_arr[0];
        // Mid shelf: gain 1 at low frequencies, the mid level at high ones
        const float r = std::sqrt(_mid_lvl);
        const float e = std::sqrt(r) / 1.5f;
        model[kStageMid] = { 1, e, r, 1, e / r, 1 / r, _mid_freq };
        // Treble roll-off: three stages of a third of the level each
        const float t = std::sqrt(std::cbrt(_treble_lvl));
        const float u = std::sqrt(t) / 0.75f;
        for (int stage = kStageTrebleFirst; stage < kStageTrebleEnd; ++stage)
        {
            model[stage] = { 1, u, t, 1, u / t, 1 / t, _treble_freq };
        }
        update_filter();
    }

    const int channels = int(std::lround(_state_set.get_block_end_nat(Param_CHANNELS)));
    // -1 sets every bit, so select_channels treats every channel as processed; LEFT keeps only bit
    // 0, RIGHT only bit 1.
    _chn_mask = (channels == Channels_LEFT) ? 1 : (channels == Channels_RIGHT) ? 2 : -1;
}

void SpeakerEmu::update_filter()
{
    const Model& model = _model_arr[_type];
    for (int stage = 0; stage < kNbrStagesArr[_type]; ++stage)
    {
        const Stage& rec = model[stage];
        const float num[3] = { rec._b0, rec._b1, rec._b2 };
        const float den[3] = { rec._a0, rec._a1, rec._a2 };
        float b[3];
        float a[3];
        common::FilterDesign::bilinear_2p(b, a, num, den, common::FilterDesign::fastcot(rec._freq * _inv_fs));
        // Every channel gets the same coefficients; while _nbr_chn_cfg is 0, none are written.
        for (int chn = 0; chn < _nbr_chn_cfg; ++chn)
        {
            _filter.set_biquad(stage, chn, b, a);
        }
    }
}

void SpeakerEmu::clear_buffers()
{
    _write_pos = 0;
    _filter.clear_buffers();
    for (std::vector<float>& buf : _comb_buf_arr)
    {
        std::fill(buf.begin(), buf.end(), 0.f);
    }
}

// dst[t] = y[t] - level * y[t - K], through each channel's history ring
void SpeakerEmu::apply_comb(piapi::ProcInfo& proc, int nbr_chn)
{
    const int nbr_spl = proc._spl_count;
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        float* buf = _comb_buf_arr[chn].data();
        float* dst = proc._dst_buf_arr[chn];
        // Each channel has its own ring but starts at the shared _write_pos, which advances only
        // once, after all channels.
        int write_pos = _write_pos;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            const float y = dst[pos];
            buf[write_pos] = y;
            // The sample is stored before the read, so the subtracted one is K samples back. With
            // K = 24 at 44.1 kHz, the gain dips to 1 - level at multiples of 1837.5 Hz and rises
            // to 1 + level halfway between.
            dst[pos] = y - _comb_lvl * buf[(write_pos - _comb_delay) & _comb_mask];
            write_pos = (write_pos + 1) & _comb_mask;
        }
    }
    _write_pos = (_write_pos + nbr_spl) & _comb_mask;
}

void SpeakerEmu::select_channels(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    const int nbr_src = proc._src_chn_count;
    for (int chn = 0; chn < proc._dst_chn_count; ++chn)
    {
        // Processed channels that have a source keep the comb output, and a processed channel
        // without one copies processed channel 0. Other channels get their own dry source, or
        // source 0 beyond the source count. For example, stereo with Channels_RIGHT overwrites
        // channel 0 with dry left.
        const bool processed = ((_chn_mask >> chn) & 1) != 0;
        if (processed && chn < nbr_src)
        {
            continue;
        }
        const float* src = processed ? proc._dst_buf_arr[0] : proc._src_buf_arr[chn < nbr_src ? chn : 0];
        std::copy_n(src, nbr_spl, proc._dst_buf_arr[chn]);
    }
}

} // namespace spkem
} // namespace pi
} // namespace mfx

// Vowel filter: per channel a cascade of peaking filters tuned to the
// formants of a vowel, morphing across two to four vowels taken from
// three published formant tables. An output gain makes up for the level
// the peaks add.
#pragma once

#include "dsp/effects/colorme/ColorMeDesc.h"
#include "dsp/effects/colorme/FormantBank.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace colorme
{

class ColorMe : public piapi::PluginInterface
{
public:
    static constexpr int NBR_SETS = 3;
    static constexpr int NBR_TYPES = 10;
    static constexpr int NBR_FORMANTS_MAX = 3;

    // Formant frequencies in Hz, [set][vowel type][formant].
    static const float _voice_tone_arr[NBR_SETS][NBR_TYPES][NBR_FORMANTS_MAX];

    ColorMe();

    // Output gain that makes up for resonance reso at selectivity q.
    static float compute_gain(float reso, float q);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr int NBR_VOWELS_MAX = ColorMeDesc::NBR_VOWELS_MAX;

    class Vowel
    {
    public:
        int _type = 0;
        int _set = 0;
    };

    void update_param(bool force);
    void update_shape();
    void update_vowels();
    void update_stages();
    void clear_buffers();

    ColorMeDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_all;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_shape;   // Morph, peaks, formant count
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_vowels;  // Vowel count and choice

    float _inv_fs = 1.0f / 44100;  // Inverse sample rate

    // Parameters in use
    float _morph = 0;
    float _reso = 10;
    float _q = 10;
    float _transp = 1;  // Frequency factor
    int _nbr_formants = 3;
    int _nbr_vowels = 2;
    std::array<Vowel, NBR_VOWELS_MAX> _vowel_arr {};

    float _gain = 1;
    std::array<FormantBank, NBR_CHN> _chn_arr;
};

} // namespace colorme
} // namespace pi
} // namespace mfx

// Modelled inductor wah pedal. Each channel runs an input high-pass with the
// transistor stage's negative gain, a resonant stage whose denominator moves
// with the pedal position through a fixed taper, and an asymmetric soft
// clipper whose output is partly fed back into the resonant memory. The
// filter comes from the component values of six pedal models.
#pragma once

#include "dsp/effects/wah2/Wah2Desc.h"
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
namespace wah2
{

class Wah2 : public piapi::PluginInterface
{
public:
    // Component values of one pedal model: ohms, farads, henries, and the
    // transistors' current gains. mode chooses how Rp loads the resonance:
    // 0 alone, 1 beside Ri, 2 beside the input stage's impedance h x beta2.
    struct Model
    {
        float ra, rb, rc, beta1, beta2, c1, c2, ri, rp;
        int mode;
        float l, rs;
    };

    static constexpr int NBR_TYPES = 6;
    static constexpr std::array<Model, NBR_TYPES> _model_arr = {{
        //  Ra     Rb      Rc      beta1  beta2  C1      C2      Ri      Rp      mode  L      Rs
        { 22000, 100000, 470000, 390,   250,   1e-8f,   1e-8f,   68000,  33000,  2,    0.5f,  1500 },   // GCB-95
        { 22000, 100000, 470000, 510,   650,   1e-8f,   1e-8f,   68000,  33000,  1,    0.5f,  1500 },   // V-847
        { 22000, 100000, 470000, 470,   250,   1e-8f,   1e-8f,   68000,  33000,  2,    0.66f, 1500 },   // Original
        { 22000, 100000, 470000, 470,   250,   1e-8f,   1e-8f,   68000,  100000, 2,    0.5f,  1500 },   // Brassel
        { 22000, 100000, 470000, 510,   250,   1.5e-8f, 8e-9f,   68000,  47000,  2,    0.5f,  800 },    // Vocal
        { 22000, 100000, 470000, 150,   1200,  1e-8f,   4.7e-8f, 220000, 150000, 0,    0.5f,  100 },    // Extreme
    }};

    // The filter of one model at one rate: the input stage, the resonant
    // numerator, and the resonant denominator as base + taper x position term.
    struct Design
    {
        float hb0, hb1, ha1;
        std::array<float, 3> b;
        std::array<float, 3> a_base;
        std::array<float, 3> a_pos;
    };

    Wah2();

    static Design compute_design(int type, float inv_fs);
    // Resonant denominator a[0..2] (a[0] not normalised) at a pedal position.
    static std::array<float, 3> compute_denominator(const Design& design, float pos);
    // The asymmetric soft clipper: output within [-0.92, 1.0].
    static float clip(float v);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    struct Channel
    {
        // Input stage
        float xp = 0;
        float yp = 0;
        // Resonant stage
        float x1 = 0;
        float x2 = 0;
        float y1 = 0;
        float y2 = 0;
    };

    void update_param(bool force);
    void update_position();
    void clear_channels();
    void process_channel(Channel& chn, float* dst, const float* src, int nbr_spl) const;

    Wah2Desc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    float _inv_fs = 0;

    fstb::util::NotificationFlag _top_flag;
    fstb::util::NotificationFlagCascadeSingle _pos_flag;
    fstb::util::NotificationFlagCascadeSingle _type_flag;

    std::array<Channel, NBR_CHN> _chn_arr;
    int _type = 0;
    Design _design {};

    // Resonant denominator at the current position
    std::array<float, 3> _a {{ 1, 0, 0 }};
    float _inv_a0 = 1;
};

} // namespace wah2
} // namespace pi
} // namespace mfx

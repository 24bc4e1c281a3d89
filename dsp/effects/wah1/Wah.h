// Band-pass wah: one resonant second-order filter per channel, both
// channels sharing the coefficients. Its peak gain grows with the
// selectivity; it passes no DC.
#pragma once

#include "dsp/effects/wah1/WahDesc.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace wah1
{

class Wah : public piapi::PluginInterface
{
public:
    Wah();

    // z-plane coefficients b[0..2], a[0..2] (a[0] = 1) for a resonance at
    // freq Hz with selectivity q.
    static void compute_coefs(float b[3], float a[3], float freq, float q, float inv_fs);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    void update_filters();

    WahDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_flag;
    std::array<dsp::iir::Biquad, NBR_CHN> _biq_arr;
    float _inv_fs = 0;
};

} // namespace wah1
} // namespace pi
} // namespace mfx

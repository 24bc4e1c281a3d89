// Broadband noise reducer: each channel is split into eight bands, and each
// band is silenced while its RMS level stays under its threshold and passes
// unchanged from 20 times it. A band's threshold is its level times the
// global level.
#pragma once

#include "dsp/effects/nzbl/FilterBankSimd.h"
#include "dsp/effects/nzbl/VivizOdadudDesc.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace nzbl
{

class VivizOdadud : public piapi::PluginInterface
{
public:
    VivizOdadud();

    const FilterBankSimd& use_bank(int chn) const { return _bank_arr[size_t(chn)]; }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr int kNbrBands = VivizOdadudDesc::kNbrBands;

    void update_param(bool force);
    void update_thresholds();
    void clear_banks();

    VivizOdadudDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _flag_lvl;
    fstb::util::NotificationFlag _flag_bands;
    std::array<FilterBankSimd, NBR_CHN> _bank_arr;
    float _lvl = 1e-4f;
    std::array<float, kNbrBands> _band_lvl_arr {};
    bool _enabled_flag = false;
};

} // namespace nzbl
} // namespace pi
} // namespace mfx

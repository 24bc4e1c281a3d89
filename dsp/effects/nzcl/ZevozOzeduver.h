// Tonal noise reducer: per channel, eight level-dependent notches in series
// remove hum or whistle while it is quiet and step aside when it is loud.
// Each notch's threshold is its level times the global level.
#pragma once

#include "dsp/effects/nzcl/Notch.h"
#include "dsp/effects/nzcl/ZevozOzeduverDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace nzcl
{

class ZevozOzeduver : public piapi::PluginInterface
{
public:
    ZevozOzeduver();

    // Notch k of channel chn
    const Notch& use_notch(int chn, int notch) const { return _notch_arr[size_t(chn * kNbrNotches + notch)]; }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    void update_param(bool force);
    void update_notch(int notch);
    void update_thresholds();
    void clear_notches();

    ZevozOzeduverDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _flag_lvl;
    std::array<fstb::util::NotificationFlag, kNbrNotches> _flag_notch_arr;
    std::array<Notch, NBR_CHN * kNbrNotches> _notch_arr;
    float _lvl = 1e-4f;
    std::array<float, kNbrNotches> _notch_lvl_arr {};
    std::vector<float, fstb::AllocAlign<float, 16>> _bp_buf;
};

} // namespace nzcl
} // namespace pi
} // namespace mfx

// Diode clipper at four times the sample rate: the amplified input goes
// through an optional hard pre-clipper with smoothed corners, then through
// a model of a resistor feeding a capacitor across a pair of diodes. A
// 5 Hz high-pass removes the offset that asymmetric diodes leave.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/dclip/DiodeCircuit.h"
#include "dsp/effects/dclip/DiodeClipperDesc.h"
#include "dsp/effects/dclip/PreClipper.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/iir/OnePole.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <cstddef>

namespace mfx
{
namespace pi
{
namespace dclip
{

class DiodeClipper : public piapi::PluginInterface
{
public:
    // Is+, n+, Is-, n- per shape: saturation current and emission
    // coefficient of the diode conducting for positive, then negative
    // voltages.
    static const float _diode_param_arr[Shape_NBR_ELT][4];

    DiodeClipper();

    // Capacitance of the circuit, for the given channel.
    float get_capacitance(int chn) const { return _chn_arr[std::size_t(chn)]._circuit.get_capacitance(); }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr int MAX_CHUNK = 64;
    static constexpr int OVR_CHUNK = MAX_CHUNK * common::Oversampling4x::RATIO;

    class alignas(16) Channel
    {
    public:
        common::Oversampling4x::Upsampler _us;
        common::Oversampling4x::Downsampler _ds;
        PreClipper _preclip;
        DiodeCircuit _circuit;
        dsp::iir::OnePole _hpf;
    };

    // Linear glide of the gain over one block, on top of its smoothing
    class GainGlide
    {
    public:
        void set_len(int len);
        void set_target(float target);
        void jump_to_target();
        // Moves on by a chunk of len samples.
        void advance(int len);

        int _len = MAX_CHUNK;
        float _inv_len = 1.0f / MAX_CHUNK;
        int _remaining = 0;
        float _beg = 1;  // At the start of the current chunk
        float _cur = 1;
        float _target = 1;
        float _step = 0;  // Per sample
    };

    void update_param(bool force);
    void clear_buffers();
    void process_chunk(piapi::ProcInfo& proc, int nbr_chn, int pos, int len);

    DiodeClipperDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;

    GainGlide _gain;
    std::array<Channel, NBR_CHN> _chn_arr;
    alignas(16) std::array<float, MAX_CHUNK> _buf {};
    alignas(16) std::array<std::array<float, OVR_CHUNK>, NBR_CHN> _buf_ovr {};  // Per channel
};

} // namespace dclip
} // namespace pi
} // namespace mfx

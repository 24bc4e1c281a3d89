// Runs a library effect as the engine does: stereo, 64-sample sub-blocks,
// separate input and output buffers, settings applied in the first block.
#pragma once

#include "dsp/SideBySide.h"

#include "fstb/def.h"
#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/ParamDescInterface.h"
#include "mfx/piapi/PluginDescInterface.h"
#include "mfx/piapi/PluginInterface.h"
#include "mfx/piapi/ProcInfo.h"

#include <cmath>
#include <utility>
#include <vector>

namespace bench_dsp
{

template <class P, class D>
class EffectRunner
{
public:
    // settings: (parameter index, natural value) pairs.
    explicit EffectRunner(const std::vector<std::pair<int, double>>& settings)
    {
        const D desc;
        for (const auto& s : settings)
        {
            mfx::piapi::EventTs evt;
            evt._type = mfx::piapi::EventType_PARAM;
            const double nrm = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, s.first).conv_nat_to_nrm(s.second);
            evt._evt._param = { mfx::piapi::ParamCateg_GLOBAL, s.first, float(nrm) };
            _evt_list.push_back(evt);
        }
        for (const auto& evt : _evt_list)
        {
            _evt_ptr_list.push_back(&evt);
        }
        int latency = 0;
        _plugin.reset(kSampleRate, kSubBlock, latency);
    }

    // Processes in[c][pos ...] into out[c][pos ...], one sub-block.
    void process(float* const* out, const float* const* in)
    {
        mfx::piapi::ProcInfo proc;
        proc._dst_buf_arr = out;
        proc._src_buf_arr = in;
        proc._src_chn_count = 2;
        proc._dst_chn_count = 2;
        proc._spl_count = kSubBlock;
        proc._event_arr = _evt_ptr_list.data();
        proc._event_count = _first_flag ? int(_evt_ptr_list.size()) : 0;
        _first_flag = false;
        _plugin.process_block(proc);
    }

private:
    P _plugin;
    std::vector<mfx::piapi::EventTs> _evt_list;
    std::vector<const mfx::piapi::EventTs*> _evt_ptr_list;
    bool _first_flag = true;
};

// A stereo test signal of one run: a chord of three partials with some
// level movement, so that dynamics and distortion have work to do.
class BenchSignal
{
public:
    BenchSignal()
    : _data(2, std::vector<float>(kFramesPerRun))
    {
        for (std::size_t c = 0; c < _data.size(); ++c)
        {
            for (std::size_t i = 0; i < _data[c].size(); ++i)
            {
                const double t = double(i) / kSampleRate;
                const double env = 0.6 + 0.4 * std::sin(2 * fstb::PI * 3 * t);
                _data[c][i] = float(env * 0.3 * (std::sin(2 * fstb::PI * 220 * t + double(c))
                                                 + std::sin(2 * fstb::PI * 277 * t)
                                                 + std::sin(2 * fstb::PI * 330 * t)));
            }
        }
    }

    const float* get(int chn, int pos) const { return _data[std::size_t(chn)].data() + pos; }

private:
    std::vector<std::vector<float>> _data;
};

} // namespace bench_dsp

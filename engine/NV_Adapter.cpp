#include "engine/NV_Adapter.h"

#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace
{

constexpr float kNeverSent = -1.0f;

}   // namespace

NV_Adapter::NV_Adapter(const NV_KindSpec& kind, double rate)
    : spec(kind),
      plugin(kind.make_plugin()),
      source_left(kChannelBufferSize),
      source_right(kChannelBufferSize),
      destination_left(kChannelBufferSize),
      destination_right(kChannelBufferSize),
      last_values(static_cast<size_t>(std::max(0, kind.driven)), kNeverSent),
      events(last_values.size()),
      event_pointers(last_values.size())
{
    set_Samplerate(rate);
}

void NV_Adapter::set_Samplerate(double rate)
{
    int latency = 0;
    plugin->reset(rate, kMaxBlock, latency);
}

void NV_Adapter::filter(float* left, float* right, const FX_Param* params, const FX_Param& dry_wet, bool on,
                        int count)
{
    if (!fade.start(on))
        return;
    if (spec.dry_wet_zero_exit && dry_wet.is_block_value(0.0f))
        return;

    dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);
    const int event_count = build_events(params);
    run_plugin(left, right, event_count, count);
    dry.mix(left, right, dry_wet, count);
    fade.blend(left, right, on, count);
}

int NV_Adapter::build_events(const FX_Param* params)
{
    int event_count = 0;
    for (size_t j = 0; j < last_values.size(); ++j)
    {
        const FX_Param& param = params[j];
        const float value = param.block();
        if (!param.per_sample && value == last_values[j])
            continue;
        // A per-sample parameter sends its first sample, so that is what
        // the plug-in holds until the next event.
        last_values[j] = value;

        mfx::piapi::EventTs& event = events[static_cast<size_t>(event_count)];
        event._timestamp = 0;
        event._type = mfx::piapi::EventType_PARAM;
        event._evt._param._categ = mfx::piapi::ParamCateg_GLOBAL;
        event._evt._param._index = static_cast<int>(j);
        event._evt._param._val = value;
        event_pointers[static_cast<size_t>(event_count)] = &event;
        ++event_count;
    }
    return event_count;
}

void NV_Adapter::run_plugin(float* left, float* right, int event_count, int count)
{
    const size_t n = static_cast<size_t>(count);
    std::copy_n(left, n, source_left.data());
    std::copy_n(right, n, source_right.data());

    const float* sources[2] = {source_left.data(), source_right.data()};
    float* destinations[2] = {destination_left.data(), destination_right.data()};
    // Every event is stamped 0, so parameter order is already timestamp order.
    mfx::piapi::ProcInfo info;
    info._dst_buf_arr = destinations;
    info._src_buf_arr = sources;
    info._src_chn_count = 2;
    info._dst_chn_count = 2;
    info._spl_count = count;
    info._event_arr = event_pointers.data();
    info._event_count = event_count;
    plugin->process_block(info);

    std::copy_n(destination_left.data(), n, left);
    std::copy_n(destination_right.data(), n, right);
}

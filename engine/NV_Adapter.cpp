#include "engine/NV_Adapter.h"

#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kNeverSent = -1.0f;
// Value of a parameter the plug-in always receives as 0.
constexpr float kHeldValue = 0.0f;
// A leap parameter moving further than this across one sub-block also sends
// its end value, so the plug-in heads for where the knob went, not where it was.
constexpr float kLeap = 0.4f;

// out = gain * in; a plain copy at unit gain, so that most kinds hand the
// plug-in their audio bit for bit.
void scaled_copy(const float* in, size_t n, float gain, float* out)
{
    if (gain == 1.0f)
        std::copy_n(in, n, out);
    else
        std::transform(in, in + n, out, [gain](float x) { return x * gain; });
}

size_t event_capacity(const NV_KindConfig& kind)
{
    const size_t driven = static_cast<size_t>(std::max(0, kind.driven));
    return kind.leap_param >= 0 ? driven + 1 : driven;
}

}   // namespace

NV_Adapter::NV_Adapter(const NV_KindConfig& kind, double rate)
    : config(kind),
      plugin(kind.make_plugin()),
      source_left(kChannelBufferSize),
      source_right(kChannelBufferSize),
      destination_left(kChannelBufferSize),
      destination_right(kChannelBufferSize),
      last_values(static_cast<size_t>(std::max(0, kind.driven)), kNeverSent),
      events(event_capacity(kind)),
      event_pointers(event_capacity(kind)),
      sent(last_values.size())
{
    if (kind.moog_modes)
        moog_mode.emplace();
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
    if (config.dry_wet_zero_exit && dry_wet.is_block_value(0.0f))
        return;
    // The mode logic runs only in sub-blocks that are processed, so that an
    // Off or fully dry slot never changes its buffers.
    if (moog_mode && !moog_mode->take(NV_MoogMode::knob_mode(params[NV_MoogMode::kModeParam].block())))
    {
        std::fill_n(left, count, 0.0f);
        std::fill_n(right, count, 0.0f);
        return;
    }
    const bool leap = track_leap(params, count);

    dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);
    if (moog_mode && moog_mode->is_env())
    {
        NV_MoogMode::apply_env(left, right, params[NV_MoogMode::kCutoffParam], count);
    }
    else
    {
        const int event_count = build_events(sent_params(params), leap, count);
        run_plugin(left, right, event_count, count);
    }
    if (moog_mode)
        moog_mode->fade(left, right, count);
    dry.mix(left, right, dry_wet, count);
    fade.blend(left, right, on, count);
}

const FX_Param* NV_Adapter::sent_params(const FX_Param* params)
{
    if (config.held_at_zero < 0 && !moog_mode)
        return params;
    std::copy_n(params, sent.size(), sent.begin());
    if (config.held_at_zero >= 0)
        sent[static_cast<size_t>(config.held_at_zero)] = {&kHeldValue, false};
    if (moog_mode)
    {
        mode_value = moog_mode->filter_value();
        sent[NV_MoogMode::kModeParam] = {&mode_value, false};
    }
    return sent.data();
}

bool NV_Adapter::track_leap(const FX_Param* params, int count)
{
    if (config.leap_param < 0)
        return false;
    const FX_Param& param = params[config.leap_param];
    const float end = param.last(count);
    const bool leap = param.per_sample && std::fabs(end - leap_last) > kLeap;
    leap_last = end;
    return leap;
}

int NV_Adapter::build_events(const FX_Param* params, bool leap, int count)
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
        add_event(event_count++, 0, static_cast<int>(j), value);
    }
    if (leap)
    {
        const float end = params[config.leap_param].last(count);
        last_values[static_cast<size_t>(config.leap_param)] = end;
        add_event(event_count++, count - 1, config.leap_param, end);
    }
    return event_count;
}

void NV_Adapter::add_event(int event_count, int timestamp, int index, float value)
{
    mfx::piapi::EventTs& event = events[static_cast<size_t>(event_count)];
    event._timestamp = timestamp;
    event._type = mfx::piapi::EventType_PARAM;
    event._evt._param._categ = mfx::piapi::ParamCateg_GLOBAL;
    event._evt._param._index = index;
    event._evt._param._val = value;
    event_pointers[static_cast<size_t>(event_count)] = &event;
}

void NV_Adapter::run_plugin(float* left, float* right, int event_count, int count)
{
    const size_t n = static_cast<size_t>(count);
    const float level = config.plugin_level;
    const float makeup = 1.0f / level;
    scaled_copy(left, n, level, source_left.data());
    scaled_copy(right, n, level, source_right.data());

    const float* sources[2] = {source_left.data(), source_right.data()};
    float* destinations[2] = {destination_left.data(), destination_right.data()};
    // Events are built in timestamp order: every parameter at 0, then a
    // leap's end value at the last sample.
    mfx::piapi::ProcInfo info;
    info._dst_buf_arr = destinations;
    info._src_buf_arr = sources;
    info._src_chn_count = 2;
    info._dst_chn_count = 2;
    info._spl_count = count;
    info._event_arr = event_pointers.data();
    info._event_count = event_count;
    plugin->process_block(info);

    scaled_copy(destination_left.data(), n, makeup, left);
    scaled_copy(destination_right.data(), n, makeup, right);
}

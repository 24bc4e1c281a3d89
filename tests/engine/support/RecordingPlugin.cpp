/*
 * Builds a test plugin that records every reset and block call into a PluginRecord shared by the
 * whole process. The plugin writes each input channel, times kGain, to its output. Its descriptor
 * offers two global parameters, and recording_kind packs factories for both into an NV_KindConfig.
 * Constructor and destructor keep a count of live instances, so a plugin the engine fails to
 * destroy shows as a nonzero count.
 */
#include "engine/support/RecordingPlugin.h"

#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/ProcInfo.h"

namespace ondrix_test
{

PluginRecord& plugin_record()
{
    // A function-local static, so all plugins append to one record that lasts for the whole
    // process.
    static PluginRecord record;
    return record;
}

RecordingPluginDesc::RecordingPluginDesc()
{
    // Amount ranges from 0 to 100 and Time from 0 to 1.
    params.push_back(std::make_unique<mfx::pi::param::TplLin>(0.0, 100.0, "Amount", "%", 0, "%5.1f"));
    params.push_back(std::make_unique<mfx::pi::param::TplLin>(0.0, 1.0, "Time", "s", 0, "%4.2f"));
}

mfx::piapi::PluginDescInfo RecordingPluginDesc::do_get_info() const
{
    mfx::piapi::PluginDescInfo info;
    info._unique_id = "recording";
    info._name_list = "Recording";
    return info;
}

void RecordingPluginDesc::do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const
{
    // One input and one output, and zero for the third count.
    nbr_i = 1;
    nbr_o = 1;
    nbr_s = 0;
}

bool RecordingPluginDesc::do_prefer_stereo() const
{
    return true;
}

int RecordingPluginDesc::do_get_nbr_param(mfx::piapi::ParamCateg categ) const
{
    // Only the global category has parameters; do_get_param_info indexes params without checking
    // the category or the range.
    return categ == mfx::piapi::ParamCateg_GLOBAL ? static_cast<int>(params.size()) : 0;
}

const mfx::piapi::ParamDescInterface& RecordingPluginDesc::do_get_param_info(mfx::piapi::ParamCateg,
                                                                             int index) const
{
    return *params[static_cast<size_t>(index)];
}

RecordingPlugin::RecordingPlugin()
{
    ++plugin_record().alive;
}

RecordingPlugin::~RecordingPlugin()
{
    --plugin_record().alive;
}

mfx::piapi::PluginInterface::State RecordingPlugin::do_get_state() const
{
    return state;
}

// Always reports 0, because parameter values reach the plugin only as events, which are recorded
// rather than applied.
double RecordingPlugin::do_get_param_val(mfx::piapi::ParamCateg, int, int) const
{
    return 0.0;
}

int RecordingPlugin::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    // Each reset appends its rate and maximum block length, so tests can count resets and check
    // what each received.
    plugin_record().resets.push_back(sample_freq);
    plugin_record().reset_block_lengths.push_back(max_buf_len);
    latency = 0;
    // A reset is what moves the plugin into the active state reported by do_get_state.
    state = State_ACTIVE;
    return 0;
}

void RecordingPlugin::do_process_block(mfx::piapi::ProcInfo& proc)
{
    // Each call records the sample count and the source and destination channel counts, followed
    // by every event's timestamp, type, category, index and value, in order.
    PluginRecord::Call call{proc._spl_count, proc._src_chn_count, proc._dst_chn_count, {}};
    for (int e = 0; e < proc._event_count; ++e)
    {
        const mfx::piapi::EventTs& event = *proc._event_arr[e];
        call.events.push_back({event._timestamp, event._type, event._evt._param._categ, event._evt._param._index,
                               event._evt._param._val});
    }
    plugin_record().calls.push_back(call);

    // Each destination channel receives the same-numbered source channel times kGain, so the
    // output shows that the block passed through.
    for (int c = 0; c < proc._dst_chn_count; ++c)
        for (int i = 0; i < proc._spl_count; ++i)
            proc._dst_buf_arr[c][i] = kGain * proc._src_buf_arr[c][i];
}

NV_KindConfig recording_kind(bool dry_wet_zero_exit)
{
    NV_KindConfig config;
    // Each factory call makes a new plugin, which raises the live count until that plugin is
    // destroyed.
    config.make_plugin = [] { return std::unique_ptr<mfx::piapi::PluginInterface>(new RecordingPlugin()); };
    config.make_desc = [] { return std::unique_ptr<mfx::piapi::PluginDescInterface>(new RecordingPluginDesc()); };
    config.driven = 2;
    // The flag is passed through unchanged from the caller.
    config.dry_wet_zero_exit = dry_wet_zero_exit;
    return config;
}

} // namespace ondrix_test

// A library effect plug-in for the slot's tests: it doubles its input and
// records every reset, block call and event it receives, so that tests can
// check what the adapter sends. The adapter makes plug-ins through plain
// function pointers, so the record is one shared object that a test clears
// before it builds a slot.
#pragma once

#include "engine/NV_KindConfig.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/piapi/PluginDescInterface.h"
#include "mfx/piapi/PluginInterface.h"

#include <memory>
#include <vector>

namespace ondrix_test
{

struct PluginRecord
{
    struct Event
    {
        int timestamp;
        int type;
        int category;
        int index;
        float value;
    };
    struct Call
    {
        int sample_count;
        int source_channels;
        int destination_channels;
        std::vector<Event> events;
    };

    std::vector<double> resets;   // the rate of every reset
    std::vector<int> reset_block_lengths;
    std::vector<Call> calls;
    int alive = 0;                // plug-ins constructed and not yet destroyed

    void clear() { *this = PluginRecord(); }
};

PluginRecord& plugin_record();

// Two parameters: 0 "Amount", 0 to 100 shown "%5.1f" "%"; 1 "Time", 0 to 1 s.
class RecordingPluginDesc : public mfx::piapi::PluginDescInterface
{
public:
    RecordingPluginDesc();

protected:
    mfx::piapi::PluginDescInfo do_get_info() const override;
    void do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const override;
    bool do_prefer_stereo() const override;
    int do_get_nbr_param(mfx::piapi::ParamCateg categ) const override;
    const mfx::piapi::ParamDescInterface& do_get_param_info(mfx::piapi::ParamCateg categ, int index) const override;

private:
    std::vector<std::unique_ptr<mfx::pi::param::TplLin>> params;
};

class RecordingPlugin : public mfx::piapi::PluginInterface
{
public:
    static constexpr float kGain = 2.0f;

    RecordingPlugin();
    ~RecordingPlugin() override;

protected:
    State do_get_state() const override;
    double do_get_param_val(mfx::piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(mfx::piapi::ProcInfo& proc) override;

private:
    State state = State_CONSTRUCTED;
};

// A library kind that drives both parameters of the recording plug-in.
NV_KindConfig recording_kind(bool dry_wet_zero_exit);

} // namespace ondrix_test

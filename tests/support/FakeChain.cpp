/*
 * Test chain built on Engine_FX_Chain. When asked, it records sync and process calls. It can also
 * post numbered records from each sync, overwrite the output with a fixed wet value, and offer one
 * host choice parameter for notes.
 */
#include "support/FakeChain.h"

FakeChain::FakeChain(std::vector<SG_Processor*>* knobs, bool vask_note)
    : Engine_FX_Chain(0, 0, -1, nullptr, knobs, nullptr), with_vask_note(vask_note)
{
    buffer_clear_request = false;
    // The built-in structure's owner, so the installed presets load.
    SG_copy_text(preset_owner, "ZOLT Ondrix");
}

void FakeChain::update_Sync(Position*, bool resync, bool clear, double)
{
    if (record_calls)
        syncs.push_back({ resync, clear });
    // Each posted record carries records_posted, which rises by one with every sync.
    if (post_records)
        ___POST(509, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, records_posted++, 0, 0, nullptr, nullptr);
}

void FakeChain::process_Stereo(bool stopped, Position* info, float* left, float* right,
                               float* chain_in_left, float*, int*, int n)
{
    if (record_calls)
        sub_blocks.push_back({ stopped, n, chain_in_left != nullptr });
    // A stopped block only records its position and leaves both buffers untouched.
    if (stopped)
    {
        if (record_calls)
            stopped_positions.push_back(*info);
        return;
    }
    // Without replace_signal the buffers pass through unchanged.
    if (! replace_signal)
        return;
    for (int i = 0; i < n; ++i)
        left[i] = right[i] = wet;
}

std::vector<VORN_HOST_PARAM*>* FakeChain::HOST_PARAM_create_vector()
{
    // The vector is kept in host_params as well as returned, so a test can reach the parameter
    // later.
    host_params = new std::vector<VORN_HOST_PARAM*>();
    if (! with_vask_note)
        return host_params;

    juce::StringArray notes;
    for (int i = 0; i < 128; ++i)
        notes.add(juce::String(i));
    auto* param = new VORN_HOST_PARAM();
    param->is_choice = true;
    param->host_number = 1;
    std::strcpy(param->name, "Vask Center Note");
    // 128 choices labelled 0 to 127, with index 60 selected by default.
    param->choice = new juce::AudioParameterChoice(juce::ParameterID("1", 1), param->name, notes, 60);
    param->item_count = 128;
    host_params->push_back(param);
    return host_params;
}

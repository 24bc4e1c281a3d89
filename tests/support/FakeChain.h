#pragma once

#include "chain/ENGINE_FX_CHAIN.h"

#include <vector>

// A chain behind the real chain's interface that records what the processor
// asks of it and, while it runs its effects, replaces the signal by `wet`.
class FakeChain : public Engine_FX_Chain
{
public:
    struct SubBlock
    {
        bool stopped;
        int n;
        bool had_dry_copies;
    };
    struct Sync
    {
        bool resync;
        bool clear;
    };

    explicit FakeChain(std::vector<SG_Processor*>* editor_knobs, bool with_vask_note = false);

    // The fake has no structure and sends no front panel.
    void Load_Vorn_FX_and_send_to_GUI_BINARY(std::vector<SG_Processor*>*) override {}
    void resend_MASTER_ZOLT_LOCK_WH_INFO() override {}

    void HOST_PARAM_update_from_host(bool force) override
    {
        if (record_calls)
            host_updates.push_back(force);
    }
    void update_Sync(Position* position, bool resync, bool clear, double sampleRate) override;
    void process_Stereo(bool stopped, Position* info, float* left, float* right,
                        float* chain_in_left, float* chain_in_right, int* trigs, int n) override;
    void Update_Knobs_in_SG_CHAIN(Position*) override { ++knob_reports; }
    void SG_EDITOR_SGC_Global_Update_to_GUI(int, int, int) override { ++editor_updates; }
    std::vector<VORN_HOST_PARAM*>* HOST_PARAM_create_vector() override;

    void request_resync() { buffer_clear_request = true; }

    // Stress runs keep no call history and post one numbered record (509,
    // `int_a` = sequence) per block instead.
    bool record_calls = true;
    bool post_records = false;
    int records_posted = 0;

    float wet = 0.0f;
    bool replace_signal = false;
    std::vector<SubBlock> sub_blocks;
    std::vector<Sync> syncs;
    std::vector<bool> host_updates;
    std::vector<Position> stopped_positions;
    int knob_reports = 0;
    int editor_updates = 0;

private:
    bool with_vask_note;
};

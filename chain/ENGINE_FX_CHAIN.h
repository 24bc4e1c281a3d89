#pragma once

#include "plugin/POST_COMMAND.h"
#include "chain/VORN_HOST_PARAM.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class fast_Bezier;
class SG_Processor;

// Root of the effect chain: the only object the processor talks to. The
// operations the processor calls are virtual so that tests can put a fake
// chain behind the same interface.
class Engine_FX_Chain : public POST_COMMAND
{
public:
    using Position = juce::AudioPlayHead::CurrentPositionInfo;

    Engine_FX_Chain(int rack, int level, int index, fast_Bezier* table,
                    std::vector<SG_Processor*>* editor_knobs,
                    std::vector<VORN_HOST_PARAM*>* host_params);
    ~Engine_FX_Chain() override = default;

    virtual void prepareToPlay(double sampleRate);
    virtual void Load_Vorn_FX_and_send_to_GUI_BINARY(std::vector<SG_Processor*>* editor_knobs);

    virtual void HOST_PARAM_update_from_host(bool force);
    virtual void update_Sync(Position* position, bool resync, bool clear, double sampleRate);
    virtual void process_Stereo(bool stopped, Position* info, float* left, float* right,
                                float* chain_in_left, float* chain_in_right, int* trigs, int n);
    virtual void Update_Knobs_in_SG_CHAIN(Position* position);
    virtual void SG_EDITOR_SGC_Global_Update_to_GUI(int rk, int lv, int sg);
    virtual void COMMAND_get_ENGINE_POST_to_GUI(std::vector<COMMAND_POST*>* destination);

    // Builds the host-parameter list once; the caller takes it over.
    virtual std::vector<VORN_HOST_PARAM*>* HOST_PARAM_create_vector();
    virtual bool Load_ZOLT_Preset(char* path, char* second);

    // Reads and clears the chain's own request for a full resynchronisation.
    bool take_resync_request();

    // Editor height carried by the last loaded preset document.
    bool pending_editor_height = false;
    int pending_editor_height_px = 0;

protected:
    int rack;
    int level;
    int index;
    fast_Bezier* bezier;
    std::vector<SG_Processor*>* editor_knobs;
    std::vector<VORN_HOST_PARAM*>* host_params;
    double sample_rate = 44100.0;
    bool resync_request = true;
};

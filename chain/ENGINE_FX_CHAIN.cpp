#include "chain/ENGINE_FX_CHAIN.h"

Engine_FX_Chain::Engine_FX_Chain(int rack_, int level_, int index_, fast_Bezier* table,
                                 std::vector<SG_Processor*>* knobs,
                                 std::vector<VORN_HOST_PARAM*>* params)
    : rack(rack_), level(level_), index(index_), bezier(table), editor_knobs(knobs), host_params(params)
{
}

void Engine_FX_Chain::prepareToPlay(double sampleRate) { sample_rate = sampleRate; }

void Engine_FX_Chain::Load_Vorn_FX_and_send_to_GUI_BINARY(std::vector<SG_Processor*>*) {}

void Engine_FX_Chain::HOST_PARAM_update_from_host(bool) {}

void Engine_FX_Chain::update_Sync(Position*, bool, bool, double) {}

// Until effect slots exist the chain leaves the audio as it is.
void Engine_FX_Chain::process_Stereo(bool, Position*, float*, float*, float*, float*, int*, int) {}

void Engine_FX_Chain::Update_Knobs_in_SG_CHAIN(Position*) {}

void Engine_FX_Chain::SG_EDITOR_SGC_Global_Update_to_GUI(int, int, int) {}

void Engine_FX_Chain::COMMAND_get_ENGINE_POST_to_GUI(std::vector<COMMAND_POST*>* destination)
{
    fill_all_posts(destination);
}

std::vector<VORN_HOST_PARAM*>* Engine_FX_Chain::HOST_PARAM_create_vector()
{
    if (host_params == nullptr)
        host_params = new std::vector<VORN_HOST_PARAM*>();
    return host_params;
}

bool Engine_FX_Chain::Load_ZOLT_Preset(char*, char*) { return false; }

bool Engine_FX_Chain::take_resync_request()
{
    const bool requested = resync_request;
    resync_request = false;
    return requested;
}

/*
 * Builds a root chain over SG_INPUT_COUNT placeholder knobs that share one Bezier table; teardown
 * frees the chain before the knobs it was given.
 */
#include "plugin/BuiltInChain.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_HOST_PARAM.h"
#include "shapes/SG_Processor.h"

BuiltInChain::BuiltInChain()
{
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
        knobs.push_back(new SG_Processor(nullptr, &bezier));
    chain = std::make_unique<Engine_FX_Chain>(0, 0, -1, &bezier, &knobs, nullptr);
    chain->prepareToPlay(44100.0);
    chain->Load_Vorn_FX_and_send_to_GUI_BINARY(&knobs);
}

BuiltInChain::~BuiltInChain()
{
    // The vector is fetched while the chain still exists, since it comes from the chain.
    std::vector<VORN_HOST_PARAM*>* params = chain->HOST_PARAM_create_vector();
    chain.reset();
    for (VORN_HOST_PARAM* param : *params)
    {
        if (param != nullptr)
            delete param->parameter();
        delete param;
    }
    delete params;
    for (SG_Processor* knob : knobs)
        delete knob;
}

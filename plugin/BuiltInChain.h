#pragma once

#include "shapes/fast_Bezier.h"

#include <memory>
#include <vector>

class Engine_FX_Chain;
class SG_Processor;

// A root chain as the processor makes it, with the built-in structure, for
// the tools that write presets from it.
class BuiltInChain
{
public:
    BuiltInChain();
    // Nothing registered the host parameters, so their objects go with the records.
    ~BuiltInChain();
    BuiltInChain(const BuiltInChain&) = delete;
    BuiltInChain& operator=(const BuiltInChain&) = delete;

    Engine_FX_Chain& root() { return *chain; }

private:
    fast_Bezier bezier;
    std::vector<SG_Processor*> knobs;
    std::unique_ptr<Engine_FX_Chain> chain;
};

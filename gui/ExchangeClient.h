#pragma once

#include "engine/COMMAND_POST.h"

#include <vector>

// What the exchange needs of the editor's root component: it delivers the
// engine's records, collects the components' requests and tells them
// whether the engine is running.
class ExchangeClient
{
public:
    virtual ~ExchangeClient() = default;
    virtual void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) = 0;
    virtual void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) = 0;
    virtual void set_engine_running(bool running) = 0;
};

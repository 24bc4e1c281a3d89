// One timestamped event of a processing block.
#pragma once

#include "mfx/piapi/ParamCateg.h"

namespace mfx
{
namespace piapi
{

enum EventType : int
{
    EventType_PARAM = 2,
    EventType_RESET = 4
};

struct EventParam
{
    ParamCateg _categ;
    int _index;  // Parameter index within the category
    float _val;  // New normalised value, 0 to 1
};

struct EventReset
{
    bool _no_ramp;    // Every parameter jumps to its target at the block start
    bool _clear_buf;  // Clear delay lines and filter states before processing
};

union EventData
{
    EventParam _param;
    EventReset _reset;
};

class EventTs
{
public:
    int _timestamp = 0;  // Sample position inside the block
    int _type = EventType_PARAM;
    EventData _evt = { { ParamCateg_GLOBAL, 0, 0.0f } };
};

} // namespace piapi
} // namespace mfx

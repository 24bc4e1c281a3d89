#pragma once

#include "engine/FX_Kind.h"

#include <memory>

class fast_Bezier;
struct NV_KindConfig;

// The one place that knows which class runs each effect kind.
class FX_Kinds
{
public:
    // The state of kind type at sample_rate: an own effect (0 to 11) or,
    // for a library type with library set, its adapter. Null for the empty
    // kinds (12 to 59) and types outside the catalogue: their slots pass the
    // audio through. bezier is the shared curve table, for kinds
    // that draw waves with it.
    static std::unique_ptr<FX_Kind> make(int type, double sample_rate, const NV_KindConfig* library,
                                         const fast_Bezier* bezier);
};

#pragma once

#include "mfx/dsp/mix/Fpu.h"
#include "mfx/dsp/mix/KernelList.h"

namespace mfx
{
namespace dsp
{
namespace mix
{

// Kernel table for buffers of any alignment: always the scalar kernels.
// Call setup() before the first kernel call.
class Generic
{
public:
    static void setup();
    static void setup_fpu();

#define MFX_DSP_MIX_DECLARE_PTR(name) static decltype(&Fpu::name) name;
    MFX_DSP_MIX_KERNEL_LIST(MFX_DSP_MIX_DECLARE_PTR)
#undef MFX_DSP_MIX_DECLARE_PTR

private:
    Generic();
    static Generic& use_instance();

    bool _ready = false;
};

}  // namespace mix
}  // namespace dsp
}  // namespace mfx

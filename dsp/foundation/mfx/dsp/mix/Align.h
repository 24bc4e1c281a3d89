#pragma once

#include "mfx/dsp/mix/Fpu.h"
#include "mfx/dsp/mix/KernelList.h"

namespace mfx
{
namespace dsp
{
namespace mix
{

// Kernel table for buffers starting on 16-byte boundaries: the scalar
// kernels, with 25 entries replaced by SSE kernels when the processor has
// SSE. Call setup() before the first kernel call.
class Align
{
public:
    static void setup();
    static void setup_unaligned();

#define MFX_DSP_MIX_DECLARE_PTR(name) static decltype(&Fpu::name) name;
    MFX_DSP_MIX_KERNEL_LIST(MFX_DSP_MIX_DECLARE_PTR)
#undef MFX_DSP_MIX_DECLARE_PTR

private:
    Align();
    static Align& use_instance();
    static void setup_simd();

    bool _ready = false;
};

}  // namespace mix
}  // namespace dsp
}  // namespace mfx

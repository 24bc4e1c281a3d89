// Processor features read with the CPUID instruction.
#pragma once

namespace fstb
{

// All flags are read by the constructor; build one where the answer is
// needed and read it at once.
class CpuId
{
public:
    CpuId();

    bool _mmx_flag = false;
    bool _ext_ecx31_flag = false;
    bool _isse_flag = false;
    bool _sse_flag = false;
    bool _sse2_flag = false;
    bool _sse3_flag = false;
    bool _ssse3_flag = false;
    bool _sse41_flag = false;
    bool _sse42_flag = false;
    bool _sse4a_flag = false;
    bool _ecx16_flag = false;
    bool _fma4_flag = false;
    bool _avx_flag = false;
    bool _avx2_flag = false;
    bool _avx512f_flag = false;
    bool _f16c_flag = false;
    bool _cx16_flag = false;
    bool _popcnt_flag = false;
    bool _bmi1_flag = false;
    bool _bmi2_flag = false;
};

} // namespace fstb

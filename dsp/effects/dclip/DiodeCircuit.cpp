#include "dsp/effects/dclip/DiodeCircuit.h"

#include "fstb/Approx.h"

namespace mfx
{
namespace pi
{
namespace dclip
{

namespace
{

constexpr float kTwoPi = 6.2831855f;
constexpr float kLn2 = 0.6931472f;
constexpr float kLog2E = 1.442695f;

// Where the cubic guess of omega hands over to 0 and to z - ln z
constexpr float kOmegaLow = -3.3414595f;
constexpr float kOmegaHigh = 8;

} // namespace

void DiodeCircuit::set_sample_freq(float fs)
{
    _fo = fs;
    _dirty = true;
}

void DiodeCircuit::set_cutoff(float freq)
{
    _c = 1 / (R * kTwoPi * freq);
    _dirty = true;
}

void DiodeCircuit::set_diodes(const Diodes& diodes)
{
    _diodes = diodes;
    _dirty = true;
}

float DiodeCircuit::fast_ln(float x)
{
    return kLn2 * fstb::Approx::log2(x);
}

float DiodeCircuit::omega(float z)
{
    float w0;
    if (z <= kOmegaLow)
    {
        w0 = 0;
    }
    else if (z >= kOmegaHigh)
    {
        w0 = z - fast_ln(z);
    }
    else
    {
        w0 = ((-0.0013142931f * z + 0.047759313f) * z + 0.36319527f) * z + 0.63131833f;
    }
    const float e = fstb::Approx::exp2((z - w0) * kLog2E);
    return w0 - (w0 - e) / (w0 + 1);
}

void DiodeCircuit::update_coefs()
{
    const float rc = R * _c;
    const float k = 1 / (1 + 2 * _fo * rc);
    _a = 1 / rc;
    _b = rc * k;

    _pos._p = _diodes._is_pos * R * k;
    _neg._p = -(_diodes._is_neg * R * k);
    _pos._q = 1 / (_diodes._n_pos * VT);
    _neg._q = -1 / (_diodes._n_neg * VT);
    _pos._g = fast_ln(_pos._q * _pos._p);
    _neg._g = fast_ln(_neg._q * _neg._p);
    _pos._w = _diodes._n_pos * VT;
    _neg._w = -(_diodes._n_neg * VT);

    _dirty = false;
}

void DiodeCircuit::process_block(float buf[], int nbr_spl)
{
    if (_dirty)
    {
        update_coefs();
    }
    const float s_mul = -4 * _fo;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float u = buf[pos] * _a - _s;
        const Side& side = (u < 0) ? _neg : _pos;
        const float p = u * _b + side._p;
        const float w = omega(side._q * p + side._g);
        const float v = p - side._w * w;
        _s = s_mul * v - _s;
        buf[pos] = v;
    }
}

} // namespace dclip
} // namespace pi
} // namespace mfx

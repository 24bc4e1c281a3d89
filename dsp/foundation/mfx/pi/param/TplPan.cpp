/*
 * Describes a stereo pan parameter with natural values from -1 (left) to 1 (right). Its label
 * comes from Tools, its text converts both ways between values and forms like "L 50", "Mid" or
 * "R100", and two piecewise-linear maps link the normalised 0..1 range to the natural one. The two
 * maps are exact inverses piece by piece, so a value survives a round trip: natural 0.25 gives
 * normalised 0.5625, which maps back to 0.25.
 */
#include "mfx/pi/param/TplPan.h"

#include "fstb/fnc.h"
#include "fstb/snprintf4all.h"
#include "mfx/pi/param/Tools.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

namespace
{

bool is_white(char c)
{
    // Space plus the ASCII control codes from tab through carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trim_lower(const std::string& txt)
{
    std::size_t beg = 0;
    std::size_t end = txt.size();
    while (beg < end && is_white(txt[beg]))
    {
        ++beg;
    }
    while (end > beg && is_white(txt[end - 1]))
    {
        --end;
    }
    std::string res = txt.substr(beg, end - beg);
    // Only ASCII capitals are lowered; every other byte, including UTF-8 sequences, passes
    // unchanged.
    for (char& c : res)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = char(c - 'A' + 'a');
        }
    }
    return res;
}

} // namespace

TplPan::TplPan(const char* name, int index)
: _name(Tools::complete_name(name, index))
{
}

void TplPan::set_flags(int flags)
{
    _flags = flags;
}

std::string TplPan::do_get_name(int len) const
{
    return Tools::get_label(_name, len);
}

std::string TplPan::do_get_unit(int) const
{
    return "%";
}

piapi::ParamDescInterface::Range TplPan::do_get_range() const
{
    return Range_CONTINUOUS;
}

int TplPan::do_get_categ() const
{
    return 0;
}

int TplPan::do_get_flags() const
{
    return _flags;
}

double TplPan::do_get_nat_min() const
{
    return -1;
}

double TplPan::do_get_nat_max() const
{
    return 1;
}

std::string TplPan::do_conv_nat_to_str(double nat, int len) const
{
    char buf[Tools::TXT_BUF_SIZE];
    // Rounded percentage of the distance from the centre: -0.504 gives "L 50", because %3d pads to
    // three places, and anything under 0.005 either way rounds to 0 and shows "Mid".
    const int p = fstb::conv_int_nearest(float(std::fabs(nat) * 100));
    if (p == 0)
    {
        fstb::snprintf4all(buf, sizeof(buf), "Mid");
    }
    else
    {
        fstb::snprintf4all(buf, sizeof(buf), "%s%3d", (nat < 0) ? "L" : "R", p);
    }
    std::string txt = buf;
    const std::size_t max_len = (len >= 1 && len < Tools::TXT_BUF_SIZE) ? std::size_t(len) : 1023;
    return txt.substr(0, max_len);
}

bool TplPan::do_conv_str_to_nat(double& nat, const std::string& txt) const
{
    // Accepted forms are an "l" or "r" prefix followed by a percentage, a bare signed percentage,
    // or "mid"; for example "R100" gives 1 and "-30" gives -0.3.
    const std::string t = trim_lower(txt);
    if (t.empty())
    {
        return false;
    }

    double val = 0;
    const char* end = nullptr;
    const char c = t[0];
    if (c == 'l' || c == 'r')
    {
        if (!Tools::read_double(t.c_str() + 1, val, end))
        {
            return false;
        }
        val = (c == 'l') ? -val / 100 : val / 100;
    }
    else if (c == '-' || (c >= '0' && c <= '9'))
    {
        if (!Tools::read_double(t.c_str(), val, end))
        {
            return false;
        }
        val /= 100;
    }
    else if (t == "mid")
    {
        val = 0;
    }
    else
    {
        return false;
    }
    if (!std::isfinite(val))
    {
        return false;
    }

    // Out-of-range percentages are accepted but clamped, so "150" gives 1.
    nat = fstb::limit(val, -1.0, 1.0);
    return true;
}

// Five linear pieces: steep over the centre, flat over the last sixth of
// travel on each side.
double TplPan::do_conv_nrm_to_nat(double nrm) const
{
    // Each boundary value gives the same result from both neighbouring pieces: at 1/6 both give
    // -11/12, at 0.375 both give -0.5.
    if (nrm < 1.0 / 6)
    {
        return 0.5 * nrm - 1;
    }
    if (nrm < 0.375)
    {
        return 2 * nrm - 1.25;
    }
    if (nrm <= 0.625)
    {
        return 4 * nrm - 2;
    }
    if (nrm <= 5.0 / 6)
    {
        return 2 * nrm - 0.75;
    }
    return 0.5 * nrm + 0.5;
}

double TplPan::do_conv_nat_to_nrm(double nat) const
{
    if (nat < -11.0 / 12)
    {
        return 2 * nat + 2;
    }
    if (nat < -0.5)
    {
        return 0.5 * nat + 0.625;
    }
    if (nat <= 0.5)
    {
        return 0.25 * nat + 0.5;
    }
    if (nat <= 11.0 / 12)
    {
        return 0.5 * nat + 0.375;
    }
    return 2 * nat - 1;
}

} // namespace param
} // namespace pi
} // namespace mfx

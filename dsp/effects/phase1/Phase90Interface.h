// A network splitting one signal into two outputs 90 degrees apart over
// most of the band (a Hilbert pair), from two cascades of all-pass sections.
#pragma once

namespace mfx
{
namespace pi
{
namespace phase1
{

class Phase90Interface
{
public:
    virtual ~Phase90Interface() = default;
    virtual Phase90Interface& operator=(const Phase90Interface&) { return *this; }
    virtual Phase90Interface& operator=(Phase90Interface&&) { return *this; }

    int get_nbr_coefs() const { return do_get_nbr_coefs(); }
    // Reads get_nbr_coefs() coefficients; the memories are kept.
    void set_coefs(const double* coef_arr) { do_set_coefs(coef_arr); }
    // Zeroes the memories; the previous input and the bank alternation stay.
    void clear_buffers() { do_clear_buffers(); }
    // The outputs must not overlap the input.
    void process_block(float* out_0, float* out_1, const float* in, int nbr_spl)
    {
        do_process_block(out_0, out_1, in, nbr_spl);
    }
    void process_sample(float& out_0, float& out_1, float in) { do_process_sample(out_0, out_1, in); }

protected:
    Phase90Interface() = default;
    Phase90Interface(const Phase90Interface&) = default;
    Phase90Interface(Phase90Interface&&) = default;

    virtual int do_get_nbr_coefs() const = 0;
    virtual void do_set_coefs(const double* coef_arr) = 0;
    virtual void do_clear_buffers() = 0;
    virtual void do_process_block(float* out_0, float* out_1, const float* in, int nbr_spl) = 0;
    virtual void do_process_sample(float& out_0, float& out_1, float in) = 0;
};

} // namespace phase1
} // namespace pi
} // namespace mfx

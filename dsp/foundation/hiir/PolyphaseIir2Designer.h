#pragma once

namespace hiir
{

// Coefficients of the all-pass sections of a polyphase half-band IIR
// filter (two paths of first-order all-passes in z^-2), designed as an
// elliptic filter from its order and transition bandwidth.
class PolyphaseIir2Designer
{
public:
    // Fills coef_arr[0 .. nbr_coefs - 1] in ascending order. transition is
    // the normalised transition bandwidth, in ]0, 0.5[.
    static void compute_coefs_spec_order_tbw(double coef_arr[], int nbr_coefs, double transition);

private:
    static double compute_coef(int index, double k, double q, int order);
    static double compute_acc_num(double q, int order, int c);
    static double compute_acc_den(double q, int order, int c);
    static double ipowp(double x, long n);
};

} // namespace hiir

// Four peaking filters in series, one per lane of a 4-lane vector: each is
// a trapezoidal state-variable filter in its sine form whose band output
// is added to its input. The lanes work as a pipeline, stage i on sample
// n - i, filled at the start of each block and drained at its end, so a
// block gives exactly the series cascade with no added delay.
#pragma once

namespace mfx
{
namespace pi
{
namespace colorme
{

class alignas(16) FormantBank
{
public:
    static constexpr int NBR_STAGES = 4;

    // g0, g1, g2: the filter's coefficients; b: gain of its band output.
    void set_stage(int stage, float g0, float g1, float g2, float b);
    // The stage passes its input; its filter keeps running.
    void set_pass(int stage);
    // Every stage passes its input, with its coefficients at 0.
    void set_all_pass();
    void clear_buffers();

    // dst may equal src.
    void process_block(float dst[], const float src[], int nbr_spl);

private:
    alignas(16) float _g0[NBR_STAGES] = {};
    alignas(16) float _g1[NBR_STAGES] = {};
    alignas(16) float _g2[NBR_STAGES] = {};
    alignas(16) float _b[NBR_STAGES] = {};
    alignas(16) float _ic1[NBR_STAGES] = {};  // Integrator states
    alignas(16) float _ic2[NBR_STAGES] = {};
};

} // namespace colorme
} // namespace pi
} // namespace mfx

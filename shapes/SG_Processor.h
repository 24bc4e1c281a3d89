#pragma once

class SG;
class fast_Bezier;

// One node of the modulation graph. A node never owns the nodes it links to.
class SG_Processor
{
public:
    static constexpr int kOutputSize = 65;

    SG_Processor(SG* shape_generator, fast_Bezier* table) : sg(shape_generator), bezier(table) {}

    SG* sg;
    fast_Bezier* bezier;
    float output[kOutputSize] = {};
    int output_per_sample = 0;
    float pos_in = 0.0f;
    float pos_out = 0.0f;
    float pos_follow = 0.0f;
    double sample_rate = 44100.0;
};

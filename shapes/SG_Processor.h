#pragma once

class SG;
class fast_Bezier;

// One node of the modulation graph. A node never owns the nodes it links to.
class SG_Processor
{
public:
    static constexpr int kOutputSize = 65;

    SG_Processor(SG* shape_generator, fast_Bezier* table) : sg(shape_generator), bezier(table) {}

    // Sync types of a rate: 0 and 1 seconds, 2 tempo, 3 Hz, 4 note; any other
    // type reads as seconds. The tempo type uses the generator's seconds per bar.
    double SYNC_Translate_01_to_Real_Second(float value, int type) const;
    float SYNC_Translate_Real_Second_to_01(double seconds, int type) const;

    SG* sg;
    fast_Bezier* bezier;
    float output[kOutputSize] = {};
    int output_per_sample = 0;
    float pos_in = 0.0f;
    float prev_in = 0.0f;
    float pos_out = 0.0f;
    float prev_out = 0.0f;
    float pos_follow = 0.0f;
    float prev_follow = 0.0f;
    double sample_rate = 44100.0;

private:
    // Seconds per bar of the node's generator; a knob node has none and reads 4.
    double sg_bar_in_seconds() const;
};

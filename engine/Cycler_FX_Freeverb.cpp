/*
 * Each channel passes the shared colour filter, with its own filter state, and then its own
 * Freeverb room in mono. The room's wet output stays in the buffer, and FX_DryWet mixes it with
 * the dry copy saved at the start. Colour and Size are block values, applied only when they
 * change.
 */
#include "engine/Cycler_FX_Freeverb.h"

namespace
{

constexpr float kDamping = 0.2f;
constexpr float kWet = 3.0f;

}   // namespace

Cycler_FX_Freeverb::Cycler_FX_Freeverb(double rate)
    : sample_rate(rate)
{
    left_model.setdamp(kDamping);
    right_model.setdamp(kDamping);
    colour.set_color(remembered_colour, sample_rate);
}

void Cycler_FX_Freeverb::set_Samplerate(double rate)
{
    sample_rate = rate;
    colour.set_color(remembered_colour, sample_rate);
    left_model.mute();
    right_model.mute();
}

void Cycler_FX_Freeverb::Clear_Buffers()
{
    left_model.mute();
    right_model.mute();
}

void Cycler_FX_Freeverb::apply_size(float size)
{
    // Example: Size 0.5 gives room size 0.28 x 0.5 + 0.7 = 0.84; the same value also sets the
    // width, which is tracked separately.
    if (size != remembered_size)
    {
        left_model.setroomsize(0.28f * size + 0.7f);
        right_model.setroomsize(0.28f * size + 0.7f);
        remembered_size = size;
    }
    if (size != remembered_width)
    {
        left_model.setwidth(size);
        right_model.setwidth(size);
        remembered_width = size;
    }
}

void Cycler_FX_Freeverb::process(float* left, float* right, const FX_Param* params, bool on, int count)
{
    if (!fade.start(on))
        return;
    dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);

    const float c = params[kColor].block();
    if (c != remembered_colour)
    {
        colour.set_color(c, sample_rate);
        remembered_colour = c;
    }
    apply_size(params[kSize].block());
    for (revmodel* model : { &left_model, &right_model })
    {
        model->setwet(kWet);
        model->setdry(0.0f);
    }

    colour.run(left, colour_left, count);
    left_model.processmono(left, unsigned(count));
    colour.run(right, colour_right, count);
    right_model.processmono(right, unsigned(count));

    dry.mix(left, right, params[kDryWet], count);
    fade.blend(left, right, on, count);
}

#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

// A stereo peak meter: the left channel in the upper half, the right one in
// the lower half. Peaks reported by the engine become bars that rise at once
// and fall linearly, a red clip warning that fades, and a held peak in dB
// that shows with a dB scale while hovered or pinned.
class VORN_VUMETER : public juce::Component, public POST_COMMAND, public DrawingTimer
{
public:
    enum Kind
    {
        Input = 0,
        Output = 1,
    };
    static constexpr int kInputClicked = 5185;
    static constexpr int kOutputClicked = 5186;
    static constexpr int kTickMs = 30;

    struct Channel
    {
        float peak = 0.0f;      // latest reported peak, linear
        float level = 0.0f;     // displayed, linear
        float clip = 0.0f;      // 1 right after the level passed 0.99, then fading
        float hold = -180.0f;   // dB
    };

    explicit VORN_VUMETER(int kind);
    ~VORN_VUMETER() override;

    // The latest peaks of the engine's records, each limited to 0..1.
    void set_peaks(float left, float right);
    // "-inf." at -60 dB and below, else the value with one decimal and " dB".
    static juce::String hold_text(float hold_db);

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;
    // Moves the bars, the clip warnings, the holds and the texts' fade on
    // by `dt` seconds; true when what the meter shows changed.
    bool advance(float dt);

    const int kind;
    Channel left, right;
    float hold_timer = 0.0f;   // shared by both channels
    bool hover = false;
    bool pinned = false;
    float detail = 0.0f;       // how strongly texts and scale show
    uint32_t tick_time;

private:
    void step(Channel& channel, float dt);
    // Every value paint draws from.
    std::array<float, 7> shown() const;
    juce::Colour bar_colour(const Channel& channel) const;
    void paint_texts(juce::Graphics& g);
    void paint_scale(juce::Graphics& g);
};

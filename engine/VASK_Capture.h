#pragma once

#include <cstdint>
#include <memory>

// The loop recorder shared by VASK_for_ring and VASK_for_vask. It keeps the
// last 65,536 stereo input samples in a history ring and two loop slots. A
// capture copies one period of half the note frequency from the history into
// the silent slot, crossfades the stretch's end into the audio that preceded
// its start so the loop joins without a click, and fades playback over to it
// in 20 ms. A blend mixes fresh history into the playing slot a little at a
// time. Playback loops the slot with linear interpolation, transposed by the
// current note against the note at capture time.
//
// All memory is allocated on construction; the audio-thread operations
// (write_history, VASK_Trig of the derived classes, play_slots) never allocate.
class VASK_Capture
{
public:
    static constexpr int kRingSize = 65536;
    static constexpr int64_t kRingMask = kRingSize - 1;
    static constexpr int kSlotCount = 2;
    static constexpr int kChannelCount = 2;
    static constexpr int64_t kMinLength = 32;
    static constexpr int64_t kMinJoinLength = 4;   // crossfade at the loop's end, in samples
    static constexpr float kSlotFadeRate = 50.0f;   // slot changes fade in 1/50 s
    // The largest share of fresh input one blend mixes into the loop.
    static constexpr float kMaxBlend = 0.25f;

    // Appends count input samples of both channels to the history ring.
    void write_history(const float* left, const float* right, int count);

    // Writes count output samples looping the slots at half_frequency (half
    // the current note frequency), each channel's speed scaled by its ratio.
    void play_slots(float* left, float* right, double half_frequency, double ratio_left, double ratio_right,
                    int count);

    int get_active_slot() const { return active_slot; }
    // 0 while slot 0 is heard, 1 while slot 1 is heard, between while fading.
    float get_crossfade() const { return crossfade; }
    bool is_slot_valid(int slot) const { return valid[slot]; }
    int64_t get_length(int slot) const { return length[slot]; }
    double get_capture_half_frequency(int slot) const { return capture_half_frequency[slot]; }
    // How often per second the slot repeats at unchanged speed.
    double get_loop_rate(int slot) const { return loop_rate[slot]; }
    double get_read_position(int slot, int channel) const { return read_position[slot][channel]; }
    float get_slot_sample(int slot, int channel, int index) const { return slot_data(slot, channel)[index]; }
    int64_t get_write_position() const { return write_position; }

protected:
    // What a trigger writes: which slot, how many samples, and whether it is
    // a capture (replaces the slot) or a blend (mixes into it).
    struct Target
    {
        int slot = 0;
        int64_t length = 0;
        double half_frequency = 0.0;
        bool capture = false;
    };

    explicit VASK_Capture(double sample_rate);
    ~VASK_Capture() = default;
    VASK_Capture(const VASK_Capture&) = delete;
    VASK_Capture& operator=(const VASK_Capture&) = delete;

    // Forgets every slot and the write position for a new sample rate; the
    // samples stay but play no more until the next capture.
    void reset_slots(double sample_rate);

    // Chooses the slot and length for a trigger; false when the trigger does
    // nothing (half-frequency below 1 Hz, or a capture while a slot change
    // is still fading). A capture makes the other slot active first.
    bool choose_target(double frequency, float amount, Target& target);
    // History index of the first sample to copy, before any alignment: two
    // lengths before the sample after the trigger, offset being the
    // trigger's sample within the latest write_history.
    int64_t get_start(int64_t target_length, int offset) const;
    // Writes the stretch at start into the target slot (mixed by amount for a
    // blend) and returns the largest absolute value written, -1 for none.
    float write_slot(const Target& target, int64_t start, float amount);
    // Makes a captured slot playable from its start.
    void finish_capture(const Target& target);

    float history_at(int channel, int64_t index) const { return history_data(channel)[index & kRingMask]; }

private:
    static int64_t slot_offset(int slot, int channel) { return (slot * kChannelCount + channel) * int64_t{kRingSize}; }
    float* slot_data(int slot, int channel) { return slot_samples.get() + slot_offset(slot, channel); }
    const float* slot_data(int slot, int channel) const { return slot_samples.get() + slot_offset(slot, channel); }
    float* history_data(int channel) { return history.get() + channel * kRingSize; }
    const float* history_data(int channel) const { return history.get() + channel * kRingSize; }
    float read_slot(int slot, int channel, double increment);
    void play_one_slot(int slot, float* left, float* right, double increment_left, double increment_right,
                       int count);
    double get_increment(int slot, double half_frequency, double ratio) const;

    // loop slots
    std::unique_ptr<float[]> slot_samples;   // slot s, channel c at slot_data(s, c)
    bool valid[kSlotCount] = {};
    int64_t length[kSlotCount] = {};
    double capture_half_frequency[kSlotCount] = {};
    double loop_rate[kSlotCount] = {};
    double read_position[kSlotCount][kChannelCount] = {};

    // playback
    int active_slot = 0;
    float crossfade = 0.0f;
    float crossfade_step = 0.0f;

    // history
    std::unique_ptr<float[]> history;   // channel c at c * kRingSize
    int64_t write_position = 0;
    int last_write_count = 0;   // samples of the latest write_history, the current sub-block

    double rate_constant = 0.0;   // the sample rate
};

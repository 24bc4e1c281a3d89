/*
 * Derives the whole transport position from the block's start sample and the public tempo,
 * signature and play window. Setting the block start is all that advances it.
 */
#include "HostPlayHead.h"

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    const double seconds = (double) block_start / sample_rate;
    const bool playing = seconds >= play_from_seconds && (stop_at_seconds < 0.0 || seconds < stop_at_seconds);
    const double ppq = seconds * bpm / 60.0;
    const double quarters_per_bar = numerator * 4.0 / denominator;

    PositionInfo info;
    info.setBpm(bpm);
    info.setTimeSignature(TimeSignature { numerator, denominator });
    info.setTimeInSamples(block_start);
    info.setTimeInSeconds(seconds);
    info.setPpqPosition(ppq);
    // 4/4 gives 4 quarters per bar, so ppq 9.5 has its last bar start at 8; 6/8 gives 3 quarters
    // per bar.
    info.setPpqPositionOfLastBarStart(std::floor(ppq / quarters_per_bar) * quarters_per_bar);
    info.setIsPlaying(playing);
    return info;
}

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <mutex>

// An image painted on the message thread and drawn over each OpenGL frame
// by the render thread; an invalid image draws nothing.
class GlImageLayer
{
public:
    // Message thread.
    void publish(const juce::Image& image);
    // Render thread: the latest image at the context's rendering scale.
    void draw(juce::LowLevelGraphicsContext& g, double scale) const;

private:
    mutable std::mutex lock;
    juce::Image latest;
};

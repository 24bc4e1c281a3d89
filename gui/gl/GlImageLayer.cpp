/*
 * Hands the newest image from a publishing thread to the drawing thread under a mutex. draw copies
 * the image handle under the lock, then paints it scaled, outside the lock.
 */
#include "gui/gl/GlImageLayer.h"

void GlImageLayer::publish(const juce::Image& image)
{
    const std::lock_guard<std::mutex> hold(lock);
    latest = image;
}

void GlImageLayer::draw(juce::LowLevelGraphicsContext& g, double scale) const
{
    juce::Image image;
    {
        const std::lock_guard<std::mutex> hold(lock);
        image = latest;
    }
    // Before the first publish, or after an empty image is published, nothing is drawn.
    if (! image.isValid())
        return;
    juce::Graphics graphics(g);
    graphics.drawImageTransformed(image, juce::AffineTransform::scale(static_cast<float>(scale)));
}

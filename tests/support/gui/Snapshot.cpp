/*
 * Saves test images as PNG files in the screenshots folder and takes a component's snapshot at
 * scale 1.
 */
#include "support/gui/Snapshot.h"

#include "OutputFile.h"
#include "ScreenGrab.h"

juce::File screenshots_folder() { return juce::File(ONDRIX_SCREENSHOTS_DIR); }

bool save_png(const juce::Image& image, const juce::String& name)
{
    OutputFile file("screenshot", screenshots_folder().getChildFile(name + ".png").getFullPathName());
    // True only when write returns empty text.
    return file.write([&image](std::unique_ptr<juce::OutputStream> stream) {
        return ScreenGrab::write_png(image, *stream);
    }).isEmpty();
}

juce::Image snapshot(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

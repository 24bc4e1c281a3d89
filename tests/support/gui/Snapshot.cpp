#include "support/gui/Snapshot.h"

#include "ScreenGrab.h"

juce::File screenshots_folder() { return juce::File(ONDRIX_SCREENSHOTS_DIR); }

bool save_png(const juce::Image& image, const juce::String& name)
{
    return ScreenGrab::write_png(image, screenshots_folder().getChildFile(name + ".png"));
}

juce::Image snapshot(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

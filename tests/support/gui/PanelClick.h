#pragma once

#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_Interaction.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

// A left click on the middle of the first front-panel element whose label
// holds `label`, as the view's mouse code receives it; false when the panel
// shows no such element.
inline bool click_panel_element(VORN_OPENGL_FINAL_FX& panel, const juce::String& label)
{
    for (int i = 0; i < panel.FFX_Element_count(); ++i)
    {
        const FFX_Element& e = *panel.element(i);
        if (! juce::String(e.label).contains(label))
            continue;
        FFX_Pointer click;
        click.position = click.down_position = { (e.x + 0.5f * e.w) * (float) panel.getWidth(),
                                                 (e.y + 0.5f * e.h) * (float) panel.getHeight() };
        click.modifiers = juce::ModifierKeys::leftButtonModifier;
        panel.pointer_down(click);
        panel.pointer_up(click);
        return true;
    }
    return false;
}

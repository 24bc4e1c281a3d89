#pragma once

#include "gui/shape_editor/ShapeEditorReceiver.h"
#include "plugin/POST_COMMAND.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Stands in for the shape-editor window until it is built: it covers the
// editor while the engine has a shape generator open, names it, and a click
// or Escape closes it (5000 to the root).
class ShapeEditorPlaceholder : public juce::Component, public ShapeEditorReceiver, public POST_COMMAND
{
public:
    static constexpr int kClose = 5000;

    ShapeEditorPlaceholder();

    CurveEditorReceiver* curve_editor() override { return nullptr; }
    SidePanelReceiver* side_panel() override { return nullptr; }
    ShapeLibraryReceiver* shape_library() override { return nullptr; }
    bool library_shown() const override { return false; }
    void set_SG(SG* sg, int rk, int lv, int fx, int sg_index) override;
    void set_screen_division(float) override {}
    bool is_shown() const override { return isVisible(); }
    void show_editor(bool shown) override;
    POST_COMMAND& posts() override { return *this; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void close();

    juce::String identity;
};

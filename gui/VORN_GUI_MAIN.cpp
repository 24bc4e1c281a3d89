#include "gui/VORN_GUI_MAIN.h"

#include "gui/PresetBarReceiver.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/shape_editor/ShapeEditorReceiver.h"
#include "shapes/SG.h"

VORN_GUI_MAIN::VORN_GUI_MAIN() : main_panel(std::make_unique<VORN_OPENGL_FINAL_FX>())
{
    setOpaque(true);
    main_panel->setBounds({});
    addChildComponent(*main_panel);
    main_view = main_panel.get();
}

VORN_GUI_MAIN::~VORN_GUI_MAIN() = default;

void VORN_GUI_MAIN::attach(MainViewReceiver* view, ShapeEditorReceiver* editor, PresetBarReceiver* bar)
{
    main_view = view;
    shape_editor = editor;
    preset_bar = bar;
}

void VORN_GUI_MAIN::resized()
{
    if (window_proportion <= 0.0f)
        return;
    const int height = std::min(getHeight(), juce::roundToInt(static_cast<float>(getWidth()) / window_proportion));
    main_panel->setBounds(0, getHeight() - height, getWidth(), height);
}

void VORN_GUI_MAIN::mirror_host_params(std::vector<VORN_HOST_PARAM*>* host_params)
{
    main_panel->mirror_host_params(host_params);
}

void VORN_GUI_MAIN::COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests)
{
    if (requests == nullptr)
        return;
    fill_all_posts(requests);
    if (shape_editor != nullptr)
    {
        shape_editor->posts().fill_all_posts(requests);
        if (SidePanelReceiver* panel = shape_editor->side_panel())
            panel->posts().fill_all_posts(requests);
        if (ShapeLibraryReceiver* library = shape_editor->shape_library())
            library->posts().fill_all_posts(requests);
    }
    if (main_view != nullptr)
        main_view->posts().fill_all_posts(requests);
    if (preset_bar != nullptr)
    {
        preset_bar->posts().fill_all_posts(requests);
        if (POST_COMMAND* settings = preset_bar->settings_posts())
            settings->fill_all_posts(requests);
    }
}

void VORN_GUI_MAIN::set_engine_running(bool running)
{
    if (preset_bar != nullptr)
        preset_bar->set_engine_running(running);
    if (main_view != nullptr)
        main_view->set_engine_running(running);
    if (running == engine_running)
        return;
    engine_running = running;
    repaint();
}

void VORN_GUI_MAIN::set_paint_paused(bool paused)
{
    paint_paused = paused;
    if (main_view != nullptr)
        main_view->set_paint_paused(paused);
    if (shape_editor != nullptr)
        if (CurveEditorReceiver* curve = shape_editor->curve_editor())
            curve->set_paint_paused(paused);
}

void VORN_GUI_MAIN::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff15171c));
    g.setColour(juce::Colour(0xffd8dce4));
    g.setFont(28.0f);
    g.drawText("ZOLT Ondrix", getLocalBounds().removeFromTop(getHeight() / 2), juce::Justification::centredBottom);
    if (! engine_running)
    {
        g.setFont(16.0f);
        g.setColour(juce::Colour(0xffe0a040));
        g.drawText("Engine stopped: start the host's audio", getLocalBounds().removeFromBottom(getHeight() / 2),
                   juce::Justification::centredTop);
    }
}

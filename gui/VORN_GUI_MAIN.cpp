/*
 * The root component creates its three children hidden, makes them the receivers of records and
 * messages, and runs a 5 ms timer that rechecks the layout and lowers the black veil. Child
 * messages become engine requests in handleCommandMessage, and COMMAND_get_GUI_POST gathers every
 * outbox in a fixed order. Window visibility and paint pauses pass down to the OpenGL views.
 */
#include "gui/VORN_GUI_MAIN.h"

#include "gui/EditorSizing.h"
#include "gui/gl/DrawMath.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/platform/UiClock.h"
#include "gui/platform/UiServices.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/preset_bar/VORN_GUI_PRESET.h"
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"
#include "shapes/SG.h"

namespace
{
// handleCommandMessage tests FirstLock..LastLock and OptionHelpOff..LastOptionHelp as ranges
// before its switch, so a new value inside either range is handled by that range.
enum MainMessage
{
    CloseShapeEditor = 5000,
    OtherEnvelope = 5001,
    FrontPanelEdited = 5071,
    ShapeOpened = 5072,
    HelpChanged = 5073,
    MakerPage = 5074,
    PartnerPage = 5075,
    AboutPanel = 5078,
    FirstLock = 5100,
    LastLock = 5103,
    EngineStopped = 5111,
    OptionHelpOff = 5112,
    FirstOptionHelp = 5113,
    LastOptionHelp = 5119,
};

// The web pages the preset menu's two links open.
struct WebPage
{
    int message;
    const char* address;
};
// open_web_page launches every entry whose message matches, so a message listed twice opens two
// pages.
constexpr WebPage kWebPages[] = {
    { MakerPage, "https://zolt.example/" },
    { PartnerPage, "https://zolt.example/partners/" },
};

// The two envelope levels of an effect slot: 5001 opens the other one.
constexpr int kEnvelopeLevel = 26;
// OtherEnvelope swaps between these: a shape generator whose block is at level 26 asks for 25, and
// any other level asks for 26.
constexpr int kOtherEnvelopeLevel = 25;
constexpr int kLayoutCheckEvery = 5;

// Adds the child invisible at empty bounds; resized later shows the front panel and bar. Only the
// front panel starts enabled.
template <typename Child>
void add_hidden(juce::Component& parent, Child& child, bool enabled)
{
    parent.addAndMakeVisible(child);
    child.setBounds({});
    child.setVisible(false);
    child.setEnabled(enabled);
}
}

// last_tick starts at now so the first fade step sees a small dt. placeholder_sg is built before
// shape_window, which is handed its pointer.
VORN_GUI_MAIN::VORN_GUI_MAIN()
    : last_tick(UiClock::now()),
      placeholder_sg(std::make_unique<SG>()),
      shape_window(std::make_unique<VORN_SG_EDITOR_COMMON>(placeholder_sg.get())),
      main_panel(std::make_unique<VORN_OPENGL_FINAL_FX>()),
      bar(std::make_unique<VORN_GUI_PRESET>())
{
    setOpaque(false);
    add_hidden(*this, *shape_window, false);
    add_hidden(*this, *main_panel, true);
    add_hidden(*this, *bar, false);
    attach(main_panel.get(), shape_window.get(), bar.get());
    startTimer(kTickMs);
    setOpaque(true);
}

// The timer stops first so no tick reaches a receiver being destroyed. The shape editor goes
// before the shape generators it may point to.
VORN_GUI_MAIN::~VORN_GUI_MAIN()
{
    stopTimer();
    shape_window.reset();
    main_panel.reset();
    sg_copy.reset();
    placeholder_sg.reset();
    bar.reset();
}

void VORN_GUI_MAIN::attach(MainViewReceiver* view, ShapeEditorReceiver* editor, PresetBarReceiver* presets)
{
    main_view = view;
    shape_editor = editor;
    preset_bar = presets;
}

// Only the shape editor attached at this moment gets the table; one attached later does not.
void VORN_GUI_MAIN::set_bezier(fast_Bezier* table)
{
    bezier = table;
    if (shape_editor != nullptr)
        shape_editor->set_bezier(table);
}

void VORN_GUI_MAIN::mirror_host_params(std::vector<VORN_HOST_PARAM*>* host_params)
{
    main_panel->mirror_host_params(host_params);
}

// Nothing is laid out at zero size or while layout_ready is false. The panel takes the bottom f
// rows, f set by width and window_proportion, and the bar takes the rest: with h 200 and f 154 the
// bar is 46 high and the panel starts at y 46.
void VORN_GUI_MAIN::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0 || ! layout_ready)
        return;
    const bool editing = shape_editor != nullptr && shape_editor->is_shown();
    shape_window->setEnabled(editing);
    for (juce::Component* child : { (juce::Component*) main_panel.get(), (juce::Component*) bar.get() })
    {
        child->setVisible(! editing);
        child->setEnabled(! editing);
    }
    shape_window->setBounds(getLocalBounds());
    const int f = EditorSizing::main_view_height(w, window_proportion);
    main_panel->setBounds(0, h - f, w, f);
    bar->setBounds(0, 0, w, h - f);
}

bool VORN_GUI_MAIN::layout_differs() const
{
    const int w = getWidth();
    const int h = getHeight();
    const int f = EditorSizing::main_view_height(w, window_proportion);
    return main_panel->getBounds() != juce::Rectangle<int>(0, h - f, w, f)
           || bar->getBounds() != juce::Rectangle<int>(0, 0, w, h - f);
}

// Unsigned subtraction keeps dt right across a wrap of the millisecond clock. tick_counter starts
// at 3, so the first layout check runs on the third tick and then every fifth (25 ms).
void VORN_GUI_MAIN::timerCallback()
{
    const uint32_t now = UiClock::now();
    const uint32_t dt = now - last_tick;
    last_tick = now;
    if (tick_counter++ % kLayoutCheckEvery == 0 && layout_differs())
        resized();
    if (fade_level > 0.0f)
        step_fade(dt);
}

// fade_level falls 3 per second within 0..kOpeningFade, but the receivers see it clamped to 0..1:
// from 10 they get 1 for 3 s, then it reaches 0 a third of a second later.
void VORN_GUI_MAIN::step_fade(uint32_t dt_ms)
{
    fade_level = juce::jlimit(0.0f, kOpeningFade, fade_level - kFadePerSecond * (float) dt_ms / 1000.0f);
    const float level = juce::jlimit(0.0f, 1.0f, fade_level);
    if (main_view != nullptr)
        main_view->set_fade_level(level);
    if (preset_bar != nullptr)
        preset_bar->set_fade_level(level);
    if (shape_editor != nullptr)
        shape_editor->set_veil(level);
    repaint();
}

// The shape editor's veil changes at once; the front panel and bar get the level on the next timer
// step, which also starts lowering it.
void VORN_GUI_MAIN::kick_fade(float level)
{
    fade_level = level;
    if (shape_editor != nullptr)
        shape_editor->set_veil(juce::jlimit(0.0f, 1.0f, level));
    repaint();
}

void VORN_GUI_MAIN::paint(juce::Graphics& g)
{
    if (getWidth() >= 1 && getHeight() >= 1)
        g.fillAll(juce::Colours::black);
}

void VORN_GUI_MAIN::paintOverChildren(juce::Graphics& g)
{
    if (fade_level > 0.0f)
        g.fillAll(juce::Colours::black.withAlpha(veil_alpha(fade_level)));
}

void VORN_GUI_MAIN::post_request(int command, int keys, int lv, int value)
{
    ___POST(command, false, keys, lv, keys, keys, 0.0f, 0.0f, 0.0f, value, 0, 0, nullptr, nullptr);
}

void VORN_GUI_MAIN::handleCommandMessage(int message)
{
    if (message >= FirstLock && message <= LastLock)
        return set_load_mode(message);
    // Option help maps to message - FirstOptionHelp: OptionHelpOff gives -1, and 5113..5119 give
    // 0..6.
    if (message >= OptionHelpOff && message <= LastOptionHelp)
    {
        if (main_view != nullptr)
            main_view->set_option_help(message - FirstOptionHelp);
        return;
    }
    switch (message)
    {
        case CloseShapeEditor:
            post_request(kCloseShapeEditorCommand, -1, -1, 0);
            // A full veil follows and clears in a third of a second.
            kick_fade(1.0f);
            break;
        case OtherEnvelope:
            // Before the first shape generator arrives, sg_copy is null and nothing is posted.
            if (sg_copy != nullptr)
                post_request(kOpenShapeEditorCommand, 0, sg_copy->block->ID_LV == kEnvelopeLevel ? kOtherEnvelopeLevel : kEnvelopeLevel, 0);
            break;
        case FrontPanelEdited:
            if (preset_bar != nullptr)
                preset_bar->mark_modified();
            post_request(kModifiedCommand, 0, 0, 1);
            break;
        case ShapeOpened: kick_fade(1.0f); break;
        case HelpChanged:
            if (preset_bar != nullptr && main_view != nullptr)
                preset_bar->set_Current_Help(main_view->current_help_text(), main_view->current_help_kind());
            break;
        case MakerPage:
        case PartnerPage: open_web_page(message); break;
        case AboutPanel:
            if (main_view != nullptr)
                main_view->toggle_about();
            break;
        case EngineStopped:
            if (main_view != nullptr)
                main_view->show_audio_off_notice();
            break;
        default: break;
    }
}

// The padlock's state 0..3 becomes the load mode -1..2 of the next preset load.
void VORN_GUI_MAIN::set_load_mode(int message)
{
    // 5100 sends -1, 5101 sends 0, 5102 sends 1 and 5103 sends 2; 5100 clears all three lock flags
    // and each other state raises exactly one.
    post_request(kLoadModeCommand, 0, 0, message - (FirstLock + 1));
    if (main_view != nullptr)
        main_view->set_lock_flags(message == FirstLock + 1, message == FirstLock + 2, message == FirstLock + 3);
}

void VORN_GUI_MAIN::open_web_page(int message)
{
    for (const WebPage& page : kWebPages)
        if (page.message == message)
            UiServices::current().launch_url(juce::URL(page.address));
}

void VORN_GUI_MAIN::COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests)
{
    // A null list gathers nothing. The order below is root, shape editor, its side panel and
    // library, front panel, preset bar, then preferences panel; any component that does not exist
    // is skipped.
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
}

void VORN_GUI_MAIN::set_window_shown(bool shown)
{
    // The flag is kept and passed to the front panel and curve editor, and then the root's drawing
    // timers follow it.
    window_shown = shown;
    if (main_view != nullptr)
        main_view->set_window_shown(shown);
    if (shape_editor != nullptr)
        if (CurveEditorReceiver* curve = shape_editor->curve_editor())
            curve->set_window_shown(shown);
    DrawingTimer::follow_window(*this, shown);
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

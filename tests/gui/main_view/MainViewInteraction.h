// A front panel of eight elements in a window, a fake host for its
// parameters and the pointer helpers that the main view's interaction tests
// and its stress test share.
#pragma once

#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "chain/VORN_HOST_PARAM.h"
#include "engine/COMMAND_POST.h"
#include "engine/FFX_Element.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/GestureLog.h"
#include "support/gui/ParameterHolder.h"
#include "support/gui/ParentSpy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline constexpr int kPanelW = 650, kPanelH = 100;

// The host's side: one float parameter per element of the panel below.
struct Host : ParameterHolder
{
    Host()
    {
        for (int i = 0; i < kCount; ++i)
        {
            auto* p = new juce::AudioParameterFloat({ juce::String(i + 1), 1 }, "P" + juce::String(i),
                                                    juce::NormalisableRange<float>(0.0f, 1.0f), 0.0f);
            addParameter(p);
            params[i].float_param = p;
            params[i].sg_index = i;
            list.push_back(&params[i]);
            p->addListener(&logs[i]);
        }
    }
    ~Host() override
    {
        for (int i = 0; i < kCount; ++i)
            params[i].float_param->removeListener(&logs[i]);
    }
    float value(int i) const { return params[i].float_param->convertTo0to1(params[i].float_param->get()); }

    static constexpr int kCount = 8;
    VORN_HOST_PARAM params[kCount];
    std::vector<VORN_HOST_PARAM*> list;
    GestureLog logs[kCount];
};

// The panel of these tests, on a 650 x 100 view: element i is at x = i/10.
enum Element
{
    kKnob,          // "+Rate" with help, default 0.3
    kStepped,       // 5 steps
    kNote,          // a note knob
    kMorphKnob,     // offers the morph capture menu
    kMorphDisplay,  // the morph mix it captures, 4 shapes
    kDisplay,       // a shape display
    kGrid,          // two columns
    kButton,        // a momentary button
    kElementCount
};

inline FFX_Element* make(int i, int kind, const char* label)
{
    auto* e = new FFX_Element;
    e->level = 10 + i;
    e->number = 20 + i;
    e->kind = kind;
    e->host_param_index = i;
    e->x = 0.1f * (float) i;
    e->y = 0.0f;
    e->w = 0.1f;
    e->h = 1.0f;
    e->proportion = 6.5f;
    std::strcpy(e->label, label);
    return e;
}

inline std::unique_ptr<std::vector<FFX_Element*>> panel(int morph_shapes = 4)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    list->push_back(make(kKnob, FFX_KIND_KNOB, "+Rate::Speed of the shape"));
    list->back()->value_in = 0.2f;
    list->back()->value_default = 0.3f;
    list->push_back(make(kStepped, FFX_KIND_KNOB, "Steps"));
    list->back()->style[48] = 0.05f;
    list->push_back(make(kNote, FFX_KIND_KNOB, "Center Note:NOTE"));
    list->back()->value_in = 60.0f / 127.0f;
    list->push_back(make(kMorphKnob, FFX_KIND_KNOB, "Morph:MORPHMENUSRC1"));
    list->back()->value_in = 0.4f;
    list->push_back(make(kMorphDisplay, FFX_KIND_MORPH_SHAPE, "-Mix:MORPHMENUDST1"));
    list->back()->shape_count = morph_shapes;
    list->back()->shape = VORN_SHAPE_Store::create_default().release();
    list->push_back(make(kDisplay, FFX_KIND_SHAPE, "Shape::Click to edit"));
    list->back()->shape = VORN_SHAPE_Store::create_default().release();
    list->push_back(make(kGrid, FFX_KIND_BUTTONS, "Mode"));
    list->back()->style[16] = 1.0f / 9.0f;
    list->push_back(make(kButton, FFX_KIND_BUTTONS, "Trig"));
    return list;
}

// The centre of element i, in the view's pixels.
inline juce::Point<float> centre(int i) { return { (0.1f * (float) i + 0.05f) * kPanelW, 0.5f * kPanelH }; }

inline FFX_Pointer pointer(juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    FFX_Pointer p;
    p.position = p.down_position = at;
    p.down_screen = p.screen = at.roundToInt() + juce::Point<int>(1000, 500);
    p.modifiers = mods;
    return p;
}

struct MainViewInteraction : ::testing::Test
{
    MainViewInteraction()
    {
        view.setSize(kPanelW, kPanelH);
        view.take_FFX_Elements(panel());
        for (int i = 0; i < Host::kCount; ++i)
            host.params[i].float_param->setValueNotifyingHost(view.element(i)->value_in);
        view.mirror_host_params(&host.list);
        for (auto& log : host.logs)
        {
            log.values.clear();
            log.gestures.clear();
        }
    }
    ~MainViewInteraction() override
    {
        root.removeChildComponent(&view);   // the view's context watches its parents
        view.mirror_host_params(nullptr);
        for (COMMAND_POST* r : take_posts())
            COMMAND_POST_release(r);
    }

    std::vector<COMMAND_POST*> take_posts()
    {
        std::vector<COMMAND_POST*> posts;
        view.fill_all_posts(&posts);
        return posts;
    }
    std::vector<int> root_messages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        return std::exchange(root.messages, {});
    }
    void drag(int i, float dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        FFX_Pointer p = pointer(centre(i), mods);
        view.pointer_down(p);
        p.position.y += dy;
        view.pointer_dragged(p);
        view.pointer_up(p);
    }
    // A quiet right-click on the morph knob: the menu opens at the next tick.
    void request_morph_menu()
    {
        const size_t menus = ui.menus.size();
        drag(kMorphKnob, 0.0f, juce::ModifierKeys::rightButtonModifier);
        ASSERT_TRUE(view.state().morph_menu_pending);
        view.tick();
        ASSERT_EQ(ui.menus.size(), menus + 1);
    }
    void free_posts(std::vector<COMMAND_POST*>& posts)
    {
        for (COMMAND_POST* r : posts)
            COMMAND_POST_release(r);
        posts.clear();
    }

    FakeClock clock;
    FakeInput input;
    FakeUiServices ui;
    Host host;
    VORN_OPENGL_FINAL_FX view;
    ParentSpy root { view };
};

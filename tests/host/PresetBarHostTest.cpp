// The preset bar in the host's editor mode: the editor at its screen size, a
// preset saved under a typed name and brought back from the preset menu with
// keys, as a user does it in a DAW.
#include "EditorSession.h"
#include "MessagePump.h"
#include "support/gui/Snapshot.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace
{
// Where the bar's parts lie in a 1572 x 630 editor (a bar 54 high).
const juce::Point<int> kPlusButton(654, 27);
const juce::Point<int> kSelectorText(471, 27);

juce::File presets_folder()
{
    return juce::File(juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {}))
        .getChildFile("ZOLT/ZOLT Ondrix/Presets");
}

void type_text(EditorSession& session, const char* text)
{
    for (const char* c = text; *c != 0; ++c)
        session.type_key((unsigned long) *c);
}
}

TEST(EditorMode, TheEditorOpensAtItsScreenSizeWithThePresetBarOnTop)
{
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(session->editor().getWidth(), 1572);
    // The built-in structure's front panel is 2.7253 times as wide as high.
    EXPECT_EQ(session->editor().getHeight(), 630);
    // The bar's dark grey once the veil has cleared.
    const auto bar_shows = [&session] {
        const juce::Image shown = session->grab();
        return shown.isValid() && shown.getPixelAt(290, 50) == juce::Colour(0xFF111111);
    };
    EXPECT_TRUE(pump_until(bar_shows, 6000));
    pump_for(1000);
    save_png(session->grab(), "editor_mode_preset_bar");
    EXPECT_GT(session->blocks(), 0);
}

TEST(EditorMode, ANamedPresetIsSavedAndTheMenuBringsItBackAfterTheHostChangedAParameter)
{
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    const juce::File saved = presets_folder().getChildFile("hostsaved.txt");
    saved.deleteFile();
    pump_for(300);

    session->click(kPlusButton);
    type_text(*session, "hostsaved");
    session->type_key(XK_Return);
    ASSERT_TRUE(pump_until([&] { return saved.existsAsFile(); }, 3000)) << "the typed name was not saved";

    juce::AudioProcessorParameter* parameter = nullptr;
    for (auto* p : session->plugin().getParameters())
        if (p->getName(64) == "Low Pass")
            parameter = p;
    ASSERT_NE(parameter, nullptr);
    const float kept = parameter->getValue();
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(kept < 0.5f ? 0.9f : 0.1f);
    parameter->endChangeGesture();
    ASSERT_TRUE(pump_until([&] { return std::abs(parameter->getValue() - kept) > 0.3f; }, 1000));

    // The menu: "All Presets", then "User", which holds only the new preset.
    session->click(kSelectorText);
    pump_for(200);
    for (unsigned long key : { (unsigned long) XK_Down, (unsigned long) XK_Down, (unsigned long) XK_Right,
                               (unsigned long) XK_Return })
    {
        session->type_key(key);
        pump_for(100);
    }
    pump_for(500);
    save_png(session->grab(), "editor_mode_preset_loaded");
    // The host reads the loaded value back from the plug-in's state, as a DAW
    // does when it saves the project.
    session->restore_state(session->save_state());
    EXPECT_TRUE(pump_until([&] { return std::abs(parameter->getValue() - kept) < 1e-3f; }, 3000))
        << parameter->getValue() << " instead of " << kept;
    saved.deleteFile();
}


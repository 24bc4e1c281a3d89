// The preset bar in the host's editor mode: the editor at its screen size, a
// preset saved under a typed name and brought back from the preset menu with
// keys, as a user does it in a DAW.
#include "EditorSessionSteps.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

using namespace editor_steps;

TEST(EditorMode, TheEditorOpensAtItsScreenSizeWithThePresetBarOnTop)
{
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(session->editor().getWidth(), 1572);
    // The built-in structure's front panel is 2.7253 times as wide as high.
    EXPECT_EQ(session->editor().getHeight(), 630);
    EXPECT_TRUE(pump_until([&session] { return shows_preset_bar(session->grab()); }, kScreenWaitMs));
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

    ASSERT_TRUE(save_preset(*session, "hostsaved")) << "the typed name was not saved";

    juce::AudioProcessorParameter* parameter = nullptr;
    for (auto* p : session->plugin().getParameters())
        if (p->getName(64) == "Low Pass")
            parameter = p;
    ASSERT_NE(parameter, nullptr);
    const float kept = parameter->getValue();
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(kept < 0.5f ? 0.9f : 0.1f);
    parameter->endChangeGesture();
    ASSERT_TRUE(pump_until([&] { return std::abs(parameter->getValue() - kept) > 0.3f; }, kScreenWaitMs));

    // "User" holds only the new preset.
    ASSERT_TRUE(load_first_user_preset(*session));
    pump_for(500);
    save_png(session->grab(), "editor_mode_preset_loaded");
    EXPECT_TRUE(pump_until([&] { return std::abs(parameter->getValue() - kept) < 1e-3f; }, kScreenWaitMs))
        << parameter->getValue() << " instead of " << kept;
    saved.deleteFile();
}


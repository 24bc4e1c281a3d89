#include "EditorWindow.h"

EditorWindow::EditorWindow(juce::AudioProcessorEditor& editor, juce::Point<int> top_left) : hosted(editor)
{
    setOpaque(true);
    addAndMakeVisible(hosted);
    hosted.setTopLeftPosition(0, 0);
    setBounds(top_left.x, top_left.y, hosted.getWidth(), hosted.getHeight());
    hosted.addComponentListener(this);
    setWantsKeyboardFocus(true);
    addToDesktop(0);
    setVisible(true);
}

EditorWindow::~EditorWindow()
{
    hosted.removeComponentListener(this);
    removeChildComponent(&hosted);
    removeFromDesktop();
}

void EditorWindow::componentMovedOrResized(juce::Component&, bool, bool resized)
{
    if (resized)
        setSize(hosted.getWidth(), hosted.getHeight());
}

/*
 * Redirects HOME and XDG_CONFIG_HOME to a new temporary folder while the object lives and sets
 * back the values captured at construction when it goes. It also lets tests wipe that folder and
 * locate the plug-in's folder under its .config.
 */
#include "support/TempUserFolder.h"

#include <cstdlib>

namespace
{
juce::String get_env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? juce::String::fromUTF8(value) : juce::String();
}
}

TempUserFolder::TempUserFolder()
    : folder(juce::File::createTempFile("ondrix-user")),
      previous_config(get_env("XDG_CONFIG_HOME")),
      previous_home(get_env("HOME"))
{
    // createTempFile only chooses a name that does not exist yet; the folder itself is made here,
    // before the variables point into it.
    folder.createDirectory();
    setenv("XDG_CONFIG_HOME", folder.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

TempUserFolder::~TempUserFolder()
{
    setenv("XDG_CONFIG_HOME", previous_config.toRawUTF8(), 1);
    setenv("HOME", previous_home.toRawUTF8(), 1);
    folder.deleteRecursively();
}

void TempUserFolder::empty() const
{
    for (const auto& child : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        child.deleteRecursively();
}

juce::File TempUserFolder::plugin_folder() const
{
    return folder.getChildFile(".config").getChildFile("ZOLT").getChildFile("ZOLT Ondrix");
}

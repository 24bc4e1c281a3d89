/*
 * Builds the user's folder paths from a configuration root by appending a name and a "/", creating
 * each missing folder along the way. Each sub-folder helper calls its parent helper first, so one
 * call fills in and creates the whole chain of folders. The presets folder is the exception: _find
 * only builds its path and checks it, while _get also creates it. is_regular_file asks stat
 * directly about the file at a path.
 */
#include "shapes/UserFolders.h"

#include <cstdlib>
#include <sys/stat.h>

namespace
{
// JUCE's application-data folder on Linux ignores $XDG_CONFIG_HOME.
juce::File config_folder()
{
    // Only an absolute value is used; a relative or empty XDG_CONFIG_HOME, such as "cfg", falls
    // back to ~/.config.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return juce::File(juce::String::fromUTF8(xdg));
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
}

bool ensure_folder(const juce::String& path)
{
    const juce::File folder(path);
    // True only when the folder already existed; a newly created folder, or a failed attempt,
    // gives false.
    if (folder.isDirectory())
        return true;
    folder.createDirectory();
    return false;
}

void sub_folder(juce::String& path, void (*parent)(juce::String&), const char* name)
{
    // The parent path ends in "/", so the name goes straight after it: the LFO helper yields
    // <config>/ZOLT/Shapes/LFO/.
    parent(path);
    path << juce::translate(name) << juce::translate("/");
    ensure_folder(path);
}
}

void _get_path_ZOLT(juce::String& path)
{
    path = config_folder().getFullPathName();
    path << juce::translate("/") << juce::translate("ZOLT") << juce::translate("/");
    ensure_folder(path);
}

void _get_path_ZOLT_CURRENT_PLUGIN(juce::String& path) { sub_folder(path, _get_path_ZOLT, "ZOLT Ondrix"); }
void _get_path_ZOLT_SHAPES(juce::String& path) { sub_folder(path, _get_path_ZOLT, "Shapes"); }
void _get_path_ZOLT_SHAPES_LFO(juce::String& path) { sub_folder(path, _get_path_ZOLT_SHAPES, "LFO"); }
void _get_path_ZOLT_SHAPES_SEQ(juce::String& path) { sub_folder(path, _get_path_ZOLT_SHAPES, "SEQ"); }
void _get_path_ZOLT_SHAPES_ENV(juce::String& path) { sub_folder(path, _get_path_ZOLT_SHAPES, "ENV"); }

void _get_path_ZOLT_SHAPES_Clipboard(juce::String& path)
{
    _get_path_ZOLT_SHAPES(path);
    // No separator is added because the Shapes path already ends in "/"; the file itself is not
    // created.
    path += "Clipboard.xml";
}

bool _get_path_ZOLT_SHAPES_of_Mode(int mode, juce::String& path)
{
    switch (mode)
    {
        case 0:
        case 1:
        case 4:
        case 5: _get_path_ZOLT_SHAPES_LFO(path); return true;
        case 2: _get_path_ZOLT_SHAPES_SEQ(path); return true;
        case 3: _get_path_ZOLT_SHAPES_ENV(path); return true;
        default: return false;
    }
}

void _get_path_ZOLT_CURRENT_PLUGIN_Preferences(juce::String& path)
{
    sub_folder(path, _get_path_ZOLT_CURRENT_PLUGIN, "Preferences");
}

bool _get_path_ZOLT_CURRENT_PLUGIN_Presets(juce::String& path, juce::String&)
{
    // The path is built without creating anything, and ensure_folder then creates the folder when
    // it is missing.
    _find_path_ZOLT_CURRENT_PLUGIN_Presets(path);
    return ensure_folder(path);
}

bool _find_path_ZOLT_CURRENT_PLUGIN_Presets(juce::String& path)
{
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    path << juce::translate("Presets") << juce::translate("/");
    return juce::File(path).isDirectory();
}

bool is_regular_file(const juce::File& file)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts; a failed stat gives false.
    return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG(info.st_mode);
}

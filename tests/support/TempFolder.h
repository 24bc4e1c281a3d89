#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>

// A fresh temporary folder for the lifetime of the object, with what a test
// of files written into it asks: the names it holds and the type of a node.
class TempFolder
{
public:
    TempFolder() { root.createDirectory(); }
    ~TempFolder() { root.deleteRecursively(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    juce::File file(const juce::String& name) const { return root.getChildFile(name); }
    juce::String path(const juce::String& name) const { return file(name).getFullPathName(); }

    // The names in the folder, hidden ones too, sorted.
    juce::StringArray listing() const
    {
        juce::StringArray names;
        for (const juce::File& child : root.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(child.getFileName());
        names.sort(false);
        return names;
    }

    // The type of the node of that name (S_IFREG, S_IFCHR, S_IFLNK…), links
    // not followed; 0 when there is none.
    mode_t type_of(const juce::String& name) const
    {
        struct stat status {};
        return ::lstat(path(name).toRawUTF8(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
    }

    const juce::File root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getNonexistentChildFile("ondrix-test-folder", "", false);
};

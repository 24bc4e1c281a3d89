#include "OutputFile.h"

std::unique_ptr<juce::FileOutputStream> open_output_file(const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return nullptr;
    file.deleteFile();
    return file.createOutputStream();
}

namespace
{
// The folder above `file` that is there already: where its missing folders
// are to be made.
juce::File nearest_existing_folder(const juce::File& file)
{
    juce::File folder = file.getParentDirectory();
    while (! folder.exists())
        folder = folder.getParentDirectory();
    return folder;
}

// Permission bits neither stop root nor tell of a file system that takes no
// files (read-only, /proc): a file made and removed again does.
bool can_write_in(const juce::File& folder)
{
    const juce::File probe = folder.getNonexistentChildFile(".ondrix-host-probe", ".tmp", false);
    if (probe.create().failed())
        return false;
    probe.deleteFile();
    return true;
}
}   // namespace

juce::String output_file_problem(const juce::File& file)
{
    if (file.isDirectory())
        return "the path is a folder";
    const juce::File folder = nearest_existing_folder(file);
    if (! folder.isDirectory())
        return "the folder cannot be made: " + folder.getFullPathName() + " is a file";
    if (! can_write_in(folder))
        return "the folder " + folder.getFullPathName() + " cannot be written in";
    return {};
}

#include "OutputFile.h"

std::unique_ptr<juce::FileOutputStream> open_output_file(const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return nullptr;
    file.deleteFile();
    return file.createOutputStream();
}

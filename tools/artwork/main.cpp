// ondrix-artwork RESOURCES_DIR: draws every image of the editor and writes it
// as PNG into the resources folder.
#include "tools/artwork/Artwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ondrix-artwork RESOURCES_DIR\n";
        return 2;
    }
    // JUCE's GUI side stays initialised for the whole loop, while every picture is drawn and
    // encoded.
    const juce::ScopedJuceInitialiser_GUI juce_init;
    // A relative argument is taken from the working folder, and an absolute one stands as given.
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    juce::PNGImageFormat png;
    for (const auto& picture : Artwork::pictures())
    {
        const juce::File file = folder.getChildFile(picture.file_name);
        // Deleted first because juce::FileOutputStream appends to a file that is already there
        // instead of truncating it.
        file.deleteFile();
        juce::FileOutputStream out(file);
        // The first picture that fails ends the run with status 1, and the pictures before it stay
        // written; a wrong argument count gives status 2.
        if (! out.openedOk() || ! png.writeImageToStream(picture.draw(), out))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "wrote " << file.getFullPathName() << "\n";
    }
    return 0;
}

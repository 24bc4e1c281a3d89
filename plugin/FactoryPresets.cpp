#include "plugin/FactoryPresets.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "chain/VORN_HOST_PARAM.h"
#include "plugin/PresetBundle.h"
#include "shapes/SG_Processor.h"
#include "shapes/fast_Bezier.h"

#include <memory>
#include <vector>

namespace
{
constexpr const char* kEndMark = ":END";
constexpr const char* kTextExtension = ".txt";

// The archive entry's date is fixed so that regenerating the table gives
// the same bytes.
juce::Time entry_time() { return juce::Time(2024, 0, 1, 0, 0, 0, 0, true); }

// A root chain as the processor makes it, with the built-in structure.
class BuiltInChain
{
public:
    BuiltInChain()
    {
        for (int i = 0; i < SG_INPUT_COUNT; ++i)
            knobs.push_back(new SG_Processor(nullptr, &bezier));
        chain = std::make_unique<Engine_FX_Chain>(0, 0, -1, &bezier, &knobs, nullptr);
        chain->prepareToPlay(44100.0);
        chain->Load_Vorn_FX_and_send_to_GUI_BINARY(&knobs);
    }

    // Nothing registered the host parameters, so their objects go with the records.
    ~BuiltInChain()
    {
        std::vector<VORN_HOST_PARAM*>* params = chain->HOST_PARAM_create_vector();
        chain.reset();
        for (VORN_HOST_PARAM* param : *params)
        {
            if (param != nullptr)
                delete param->parameter();
            delete param;
        }
        delete params;
        for (SG_Processor* knob : knobs)
            delete knob;
    }
    BuiltInChain(const BuiltInChain&) = delete;
    BuiltInChain& operator=(const BuiltInChain&) = delete;

    Engine_FX_Chain& root() { return *chain; }

private:
    fast_Bezier bezier;
    std::vector<SG_Processor*> knobs;
    std::unique_ptr<Engine_FX_Chain> chain;
};
}   // namespace

juce::String FactoryPresets::stem_of(const juce::String& entry)
{
    const juce::String name = entry.fromLastOccurrenceOf(kEndMark, false, false);
    const int tag = name.lastIndexOfChar('(');
    return (tag >= 0 ? name.substring(0, tag) : name).trimEnd();
}

int FactoryPresets::install(const juce::String& presets_folder)
{
    const juce::File folder(presets_folder);
    int written = 0;
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
    {
        const juce::String text = juce::String::fromUTF8(*entry);
        const juce::String path = folder.getFullPathName() + "/" + stem_of(text) + kTextExtension;
        if (! PresetFile::is_preset_path(path, folder))
            continue;
        const juce::File file(path);
        const juce::File pack = file.getParentDirectory();
        if (! pack.isDirectory() && pack.createDirectory().failed())
            continue;
        if (file.replaceWithText(text, false, false, nullptr))
            ++written;
    }
    return written;
}

juce::String FactoryPresets::make_init_text()
{
    BuiltInChain chain;
    juce::XmlElement root("PRESET");
    chain.root().fill_XML_VORN_PRESET(&root, 0, false);
    const juce::String name(kInitName);
    return PresetFile::encode(PresetFile::document_block(root),
                              PresetFile::owner_tag(juce::String::fromUTF8(chain.root().preset_owner)), name,
                              name + ".xml", entry_time());
}

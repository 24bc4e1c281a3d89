/*
 * Reaches the VST3 component behind a JUCE-hosted instance through an extensions visitor, asks it
 * for IUnitInfo and lists every program name of every program list, in list order; a non-VST3
 * instance or one without unit info gives an empty list.
 */
#include "ProgramList.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
// The VST3 component behind a hosted instance; none for other formats.
struct ComponentOf : juce::ExtensionsVisitor
{
    void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }
    Steinberg::Vst::IComponent* component = nullptr;
};
}

juce::StringArray read_program_names(juce::AudioPluginInstance& instance)
{
    juce::StringArray names;
    ComponentOf visitor;
    instance.getExtensions(visitor);
    Steinberg::Vst::IComponent* component = visitor.component;
    if (component == nullptr)
        return names;
    Steinberg::Vst::IUnitInfo* units = nullptr;
    // queryInterface adds a reference, released once the names are read.
    if (component->queryInterface(Steinberg::Vst::IUnitInfo::iid, (void**) &units) != Steinberg::kResultOk
        || units == nullptr)
        return names;

    for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info {};
        if (units->getProgramListInfo(list, info) != Steinberg::kResultOk)
            continue;
        for (Steinberg::int32 k = 0; k < info.programCount; ++k)
        {
            // Zeroed first, so a name the plug-in does not fill reads as empty.
            Steinberg::Vst::String128 name {};
            units->getProgramName(info.id, k, name);
            names.add(juce::String(juce::CharPointer_UTF16((const juce::CharPointer_UTF16::CharType*) name)));
        }
    }
    units->release();
    return names;
}

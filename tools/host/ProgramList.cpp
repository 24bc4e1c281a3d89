#include "ProgramList.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

juce::StringArray read_program_names(juce::AudioPluginInstance& instance)
{
    juce::StringArray names;
    auto* component = static_cast<Steinberg::Vst::IComponent*>(instance.getPlatformSpecificData());
    if (component == nullptr)
        return names;
    Steinberg::Vst::IUnitInfo* units = nullptr;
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
            Steinberg::Vst::String128 name {};
            units->getProgramName(info.id, k, name);
            names.add(juce::String(juce::CharPointer_UTF16((const juce::CharPointer_UTF16::CharType*) name)));
        }
    }
    units->release();
    return names;
}

/*
 * Loads a VST3 module with dlopen, calls its ModuleEntry if it has one, asks GetPluginFactory for
 * the factory and writes each class's details into `info`, then calls ModuleExit and closes the
 * module. Each class gets one line from IPluginFactory, and a second one when the factory also
 * answers for IPluginFactory2. Both interfaces are released once they have been read.
 */
#include "ModuleFactoryInfo.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

namespace
{
using GetFactory = Steinberg::IPluginFactory* (*)();
using ModuleEntry = bool (*)(void*);
using ModuleExit = bool (*)();

juce::String module_path(const juce::String& bundle_path)
{
    const juce::File bundle(bundle_path);
    if (bundle.existsAsFile())
        return bundle.getFullPathName();
    return bundle.getChildFile("Contents/x86_64-linux").getChildFile(bundle.getFileNameWithoutExtension() + ".so").getFullPathName();
}

// The class id holds four 32-bit words; the last two carry the maker and
// plug-in codes as four characters each.
juce::String cid_text(const Steinberg::TUID cid)
{
    juce::String text;
    // 16 bytes at two uppercase hex digits each give 32 characters, with byte 0x0a written as
    // "0A".
    for (int i = 0; i < 16; ++i)
        text << juce::String::toHexString((int) (unsigned char) cid[i]).paddedLeft('0', 2).toUpperCase();
    return text;
}

juce::String code_text(const Steinberg::TUID cid, int word)
{
    juce::String text;
    // Word 2 is bytes 8 to 11 and word 3 is bytes 12 to 15, each byte taken as a character as it
    // stands.
    for (int i = 0; i < 4; ++i)
        text << (char) cid[word * 4 + i];
    return text;
}

void describe_classes(Steinberg::IPluginFactory* factory, juce::String& info)
{
    Steinberg::PFactoryInfo factory_info;
    if (factory->getFactoryInfo(&factory_info) == Steinberg::kResultOk)
        info << "factory vendor: " << factory_info.vendor << "\n";

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // factory2 starts null and is used only if this query set it; the query's result is not
    // checked.
    factory->queryInterface(Steinberg::IPluginFactory2::iid, (void**) &factory2);
    const int count = factory->countClasses();
    info << "classes: " << count << "\n";
    for (int i = 0; i < count; ++i)
    {
        Steinberg::PClassInfo plain;
        // A class whose info cannot be read is skipped, though its index still counts.
        if (factory->getClassInfo(i, &plain) != Steinberg::kResultOk)
            continue;
        info << "class " << i << ": name=\"" << plain.name << "\" category=\"" << plain.category << "\""
             << " cid=" << cid_text(plain.cid)
             << " codes=" << code_text(plain.cid, 2) << "/" << code_text(plain.cid, 3) << "\n";
        Steinberg::PClassInfo2 extended;
        if (factory2 != nullptr && factory2->getClassInfo2(i, &extended) == Steinberg::kResultOk)
            info << "class " << i << ": subcategories=\"" << extended.subCategories << "\" vendor=\"" << extended.vendor
                 << "\" version=\"" << extended.version << "\" sdk=\"" << extended.sdkVersion << "\"\n";
    }
    if (factory2 != nullptr)
        factory2->release();
}
}

bool read_module_factory(const juce::String& bundle_path, juce::String& info, juce::String& error)
{
    // RTLD_LOCAL keeps the module's symbols out of the global namespace, away from libraries
    // loaded later.
    void* module = dlopen(module_path(bundle_path).toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        error = dlerror();
        return false;
    }
    auto entry = reinterpret_cast<ModuleEntry>(dlsym(module, "ModuleEntry"));
    auto exit = reinterpret_cast<ModuleExit>(dlsym(module, "ModuleExit"));
    auto get_factory = reinterpret_cast<GetFactory>(dlsym(module, "GetPluginFactory"));
    // A missing ModuleEntry is allowed, while one that returns false fails the read; the module is
    // then closed without calling ModuleExit.
    if (get_factory == nullptr || (entry != nullptr && ! entry(module)))
    {
        error = "the module exports no usable GetPluginFactory";
        dlclose(module);
        return false;
    }
    // A null factory still returns true, with `info` left as it was.
    if (Steinberg::IPluginFactory* factory = get_factory())
    {
        describe_classes(factory, info);
        factory->release();
    }
    // ModuleExit runs only after the factory has been released, and before the module is closed.
    if (exit != nullptr)
        exit();
    dlclose(module);
    return true;
}

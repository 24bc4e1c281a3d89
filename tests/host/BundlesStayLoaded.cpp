// Keeps both bundles' libraries mapped for the whole test process. A bundle
// unloaded while its thread-local storage is still listed for the main
// thread leaves LeakSanitizer a stale entry to scan at exit, and its scanner
// then crashes (depending on what the freed memory holds).
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <dlfcn.h>

namespace
{
void keep_loaded(const char* bundle)
{
    const juce::File folder = juce::File(bundle).getChildFile("Contents").getChildFile("x86_64-linux");
    for (const juce::File& library : folder.findChildFiles(juce::File::findFiles, false, "*.so"))
        dlopen(library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NODELETE);
}

struct BundlesStayLoaded : ::testing::Environment
{
    void SetUp() override
    {
        keep_loaded(ONDRIX_BUNDLE_PATH);
        keep_loaded(ONDRIX_KINDS_BUNDLE_PATH);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new BundlesStayLoaded);
}

#pragma once

#include <cstdint>

// The name and plug-in code under which a VST3 bundle registers its classes.
// The framework's VST3 client is compiled once for every bundle with its name
// and code macros naming these; each bundle links its own BundleIdentity.cpp,
// so the test bundle never passes for the product.
extern const char _BUNDLE_PLUGIN_NAME[];
extern const int32_t _BUNDLE_PLUGIN_CODE;

// Compiled into each bundle with ONDRIX_BUNDLE_NAME and ONDRIX_BUNDLE_CODE.
#include "plugin/client/BundleIdentity.h"

const char _BUNDLE_PLUGIN_NAME[] = ONDRIX_BUNDLE_NAME;
const int32_t _BUNDLE_PLUGIN_CODE = ONDRIX_BUNDLE_CODE;

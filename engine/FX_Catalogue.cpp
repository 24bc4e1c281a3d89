#include "engine/FX_Catalogue.h"

#include "shapes/SG.h"

#include <juce_core/juce_core.h>

const int32_t VORN_TRIG_RESULT[14] = { 0, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 1 };

void _GET_FX_NAME(juce::String&, int) {}

int FX_Catalogue::get_param_count(int) { return 0; }
int FX_Catalogue::get_on_index(int) { return -1; }
int FX_Catalogue::get_dry_wet_index(int) { return -1; }
const char* FX_Catalogue::get_param_name(int, int) { return nullptr; }
float FX_Catalogue::get_param_default(int, int) { return 0.0f; }
bool FX_Catalogue::get_knob_rect(int, int, float&, float&, float&, float&) { return false; }
void FX_Catalogue::init_param(SG*, int, int, int, int, int) {}

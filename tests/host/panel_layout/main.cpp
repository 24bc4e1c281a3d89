// ondrix-panel-layout: prints where the engine places the built-in front
// panel's first continuous knob that drives a float host parameter, from the
// display records (510) it sends its editor:
//   <x> <y> <w> <h> <window proportion> <parameter index> <default value>
// With the argument "shape", the first shape display a click opens instead:
//   <x> <y> <w> <h> <window proportion>
// The host tests read it in their own process without the product's code,
// which must not sit beside a loaded bundle.
#include "chain/VORN_HOST_PARAM.h"
#include "engine/COMMAND_POST.h"
#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_Controls.h"
#include "plugin/PluginProcessor.h"
#include "support/TempUserFolder.h"

#include <cstdio>
#include <cstring>

namespace
{
bool print_knob(const FFX_Element& e, const VornAudioProcessor& processor, float proportion)
{
    if (e.kind != FFX_KIND_KNOB || e.host_param_index < 0 || FFX_step_count(e) != 0 || e.value_in > 0.6f
        || static_cast<size_t>(e.host_param_index) >= processor.host_params->size())
        return false;
    const VORN_HOST_PARAM* param = (*processor.host_params)[(size_t) e.host_param_index];
    if (param == nullptr || param->is_choice || param->float_param == nullptr)
        return false;
    std::printf("%.9g %.9g %.9g %.9g %.9g %d %.9g\n", e.x, e.y, e.w, e.h, proportion,
                param->float_param->getParameterIndex(), e.value_default);
    return true;
}

bool print_shape_display(const FFX_Element& e, float proportion)
{
    if (e.kind != FFX_KIND_SHAPE && e.kind != FFX_KIND_MORPH_SHAPE)
        return false;
    std::printf("%.9g %.9g %.9g %.9g %.9g\n", e.x, e.y, e.w, e.h, proportion);
    return true;
}
}

int main(int argc, char** argv)
{
    const bool shape = argc > 1 && std::strcmp(argv[1], "shape") == 0;
    const juce::ScopedJuceInitialiser_GUI juce_init;
    const TempUserFolder user_folder;
    int status = 1;
    {
        VornAudioProcessor processor;
        std::vector<COMMAND_POST*> records;
        processor.COMMAND_get_ENGINE_POST_to_GUI(&records);
        for (COMMAND_POST* r : records)
        {
            if (r->command != kDisplayRecordsCommand || r->data == nullptr || status == 0)
                continue;
            for (const FFX_Element* e : *static_cast<std::vector<FFX_Element*>*>(r->data))
            {
                if (e != nullptr && (shape ? print_shape_display(*e, r->value_a) : print_knob(*e, processor, r->value_a)))
                {
                    status = 0;
                    break;
                }
            }
        }
        for (COMMAND_POST* r : records)
            COMMAND_POST_release(r);
    }
    return status;
}

#pragma once

#include "engine/FX_Param.h"
#include "engine/POST_COMMAND.h"

#include <cstddef>
#include <memory>
#include <vector>

class FX_Kind;
struct NV_KindConfig;
class SG;
class SG_Processor;
class fast_Bezier;

namespace juce
{
class XmlElement;
}

// One effect slot of the chain. It holds one effect kind of the catalogue
// for its whole life (ids 0 to 11 own effects, 60 to 87 library plug-ins,
// 12 to 59 empty), one shape generator per parameter of that kind, and the
// kind's state. The chain builds it from an effect element of the structure
// definition, prepares it, lets it build its modulation-graph nodes and
// calls process_Stereo once per sub-block after the graph has run. Every
// operation runs on one thread at a time; nothing here locks.
class Engine_FX : public POST_COMMAND
{
public:
    // Reads the slot's identity, type and parameter shape generators from
    // element (null: everything 0) and builds the kind's state at
    // sample_rate. library replaces the built-in wiring of a library type
    // (tests put a fake plug-in there); it must outlive the slot.
    Engine_FX(juce::XmlElement* element, double sample_rate, bool short_keys, fast_Bezier* bezier,
              const NV_KindConfig* library = nullptr);
    ~Engine_FX() override;
    Engine_FX(const Engine_FX&) = delete;
    Engine_FX& operator=(const Engine_FX&) = delete;

    // Adopts a sample rate and the chain's block size; the slot processes
    // only once both are set.
    void prepareToPlay(double sample_rate, int block_size, fast_Bezier* bezier);
    // Builds the kind's state; runs only while there is none.
    void Init_FX_Base(double sample_rate, fast_Bezier* bezier);
    // Adapts the kind's state to a rate, taken as effective_rate makes it.
    void set_Samplerate(double sample_rate);
    // One node per parameter, appended to nodes, which owns them.
    void SG_Process_Construct_LEVEL_FX(std::vector<SG_Processor*>* nodes, fast_Bezier* bezier);
    // One sub-block of count samples (1 to 64) in place. chain_in_left and
    // chain_in_right hold the sub-block as it entered the chain; trig is the
    // sub-block's trigger record. A sub-block whose result is not finite
    // passes the slot's input instead and restarts the kind from silence.
    void process_Stereo(float* left, float* right, float* chain_in_left, float* chain_in_right, int* trig,
                        int count);
    // Silences the kind's memory (delay lines, reverbs).
    void Clear_Buffers();
    // The shape generator of a parameter, index clamped; null without parameters.
    SG* get_FX_SG(int index) const;
    // Writes the catalogue's settings of parameter index into sg.
    void SG_Init_param(SG* sg, int index);
    // The value text of a library parameter at a normalised value, as its
    // plug-in shows it, written into text (text_size bytes with the
    // terminating zero); false when the plug-in has no text for it.
    bool get_NV_String_from_Norm(int index, float value, char* text, size_t text_size) const;

    int get_type() const { return type; }
    int get_rack_id() const { return rack_id; }
    int get_level_id() const { return level_id; }
    int get_slot_index() const { return slot_index; }
    int get_param_count() const { return param_count; }
    double get_sample_rate() const { return sample_rate; }
    int get_block_size() const { return block_size; }

    // The rate the effects run at: one not finite or below 2000 Hz runs as
    // 44100 Hz, one above 768 kHz as 768 kHz.
    static double effective_rate(double sample_rate);

private:
    void read_identity(const juce::XmlElement* element, bool short_keys);
    void load_param_children(const juce::XmlElement& element, bool short_keys);

    // identity
    int rack_id = 0;
    int level_id = 0;
    int slot_index = 0;
    int type = 0;
    int param_count = 0;
    int on_index = -1;
    int dry_wet_index = -1;

    // parameters: their shape generators (owned) and graph nodes (the chain's)
    std::vector<std::unique_ptr<SG>> sgs;
    std::vector<SG_Processor*> nodes;
    bool nodes_built = false;
    std::vector<FX_Param> params;   // the nodes' values of the current sub-block
    // the sub-block as it entered the slot, passed on when the kind fails
    float input_left[kFXSubBlock] = {};
    float input_right[kFXSubBlock] = {};

    // the kind's state; null for kinds that pass the audio through
    std::unique_ptr<FX_Kind> kind;
    const NV_KindConfig* library_config = nullptr;

    double sample_rate = -1.0;
    int block_size = -1;
};

#pragma once

#include "shapes/fast_Bezier.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class Engine_FX_Chain;
class SG_Processor;

// A small structure definition in the short form, built in a test and
// loaded through the chain's document path.
class StructureDocument
{
public:
    StructureDocument();

    juce::XmlElement& pgui() { return *panel; }
    // Appends effect slot i of the given type.
    juce::XmlElement& slot(int type);
    // Sets parameter number of slot fx to take (parent_lv, parent_sg) as parent.
    juce::XmlElement& param(int fx, int number, int parent_lv, int parent_sg);
    // Appends a structure shape generator (static curve, shown as a knob).
    juce::XmlElement& sg(int lv, int number);
    // Lets `source` on the same level feed input `input` of `target`.
    static void feed(juce::XmlElement& target, int input, int source);
    static void parent(juce::XmlElement& child, int lv, int number);
    // One slot whose parameter (0, 0) takes (0, 1) as its Other modulator;
    // (0, 1) and (0, 2) modulate each other's morph, a loop that keeps both
    // in the structure once (0, 0) lets go of (0, 1), unreached by the graph.
    static StructureDocument modulator_loop();

    juce::MemoryBlock block();

private:
    std::unique_ptr<juce::XmlElement> root;
    juce::XmlElement* all_fx;
    juce::XmlElement* panel;
    juce::XmlElement* chain;
    juce::XmlElement* list;
    int slots = 0;
    int sgs = 0;
};

// A root chain as the processor makes it, prepared for 44100 Hz.
struct ChainUnderTest
{
    ChainUnderTest();
    ~ChainUnderTest();
    void load(StructureDocument& document);
    void load_built_in();
    // The records of the root's outbox, drained.
    std::vector<int> drain_numbers();

    std::unique_ptr<fast_Bezier> bezier;
    // The editor's knob slots; the chain repoints them to the knob nodes of
    // the shape generator open in the shape editor.
    std::vector<SG_Processor*> knobs;
    std::vector<SG_Processor*> placeholders;
    std::unique_ptr<Engine_FX_Chain> chain;
};

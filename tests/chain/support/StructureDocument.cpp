/*
 * Builds a small XML structure document under a DFX root: an ALL_FX element holds a panel element,
 * an FXCHAIN of effect slots and a Structure list of shape generators. Helpers append elements
 * carrying attributes A to D, link parents and inputs, and block() stamps the element counts and
 * serializes the tree with copyXmlToBinary. ChainUnderTest owns a root Engine_FX_Chain prepared at
 * 44100 Hz, loads such a block or the built-in one, and drains the chain's outbox into plain
 * command numbers. param() finds its slot by name, so that slot must be appended first.
 */
#include "StructureDocument.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_HOST_PARAM.h"
#include "engine/COMMAND_POST.h"
#include "shapes/SG_Processor.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The raw element pointers point into the tree that root owns, so they stay valid for the
// document's life; the panel is marked SHO = 1.
StructureDocument::StructureDocument() : root(std::make_unique<juce::XmlElement>("DFX"))
{
    all_fx = root->createNewChildElement("ALL_FX");
    panel = all_fx->createNewChildElement("PGUI");
    panel->setAttribute("SHO", 1);
    chain = all_fx->createNewChildElement("FXC")->createNewChildElement("FXCHAIN");
    list = all_fx->createNewChildElement("SGC")->createNewChildElement("SGCHAIN")->createNewChildElement("Structure");
}

juce::XmlElement& StructureDocument::slot(int type)
{
    // The slot is named FX<i> from the running count, and C repeats that index, so param() can
    // later find it by name.
    auto* e = chain->createNewChildElement("FX" + juce::String(slots));
    e->setAttribute("A", 0);
    e->setAttribute("B", -1);
    e->setAttribute("C", slots);
    e->setAttribute("D", type);
    ++slots;
    return *e;
}

juce::XmlElement& StructureDocument::param(int fx, int number, int parent_lv, int parent_sg)
{
    juce::XmlElement* slot_element = chain->getChildByName("FX" + juce::String(fx));
    // The parameter goes under the slot as SG<number>, with C naming the slot and D the number;
    // parent() then writes GB and GA.
    auto* e = slot_element->createNewChildElement("SG" + juce::String(number));
    e->setAttribute("A", 0);
    e->setAttribute("B", -1);
    e->setAttribute("C", fx);
    e->setAttribute("D", number);
    parent(*e, parent_lv, parent_sg);
    return *e;
}

juce::XmlElement& StructureDocument::sg(int lv, int number)
{
    // Shape generators are named by their own running count, with B holding the level and D the
    // number.
    auto* e = list->createNewChildElement("SG" + juce::String(sgs++));
    e->setAttribute("A", 0);
    e->setAttribute("B", lv);
    e->setAttribute("C", 0);
    e->setAttribute("D", number);
    e->setAttribute("O", 0);
    e->setAttribute("MC", 10000);   // 0.1 x 13.0 / 1.0 stays above the widening limit
    e->setAttribute("MD", 100000);
    return *e;
}

void StructureDocument::feed(juce::XmlElement& target, int input, int source)
{
    // The input becomes an attribute PT<input> whose value is the source's number on the same
    // level.
    target.setAttribute("PT" + juce::String(input), source);
}

StructureDocument StructureDocument::modulator_loop()
{
    StructureDocument doc;
    doc.slot(6);
    juce::XmlElement& curve = doc.sg(0, 0);
    juce::XmlElement& edited = doc.sg(0, 1);
    juce::XmlElement& partner = doc.sg(0, 2);
    doc.param(0, 0, 0, 0);
    feed(curve, SG_INPUT_OTHER, 1);
    feed(edited, SG_INPUT_MORPH, 2);
    feed(partner, SG_INPUT_MORPH, 1);
    return doc;
}

void StructureDocument::parent(juce::XmlElement& child, int lv, int number)
{
    child.setAttribute("GB", lv);
    child.setAttribute("GA", number);
}

juce::MemoryBlock StructureDocument::block()
{
    // Counts are written only at serialization, so they match however many elements were appended,
    // on FXCHAIN as A and on Structure as As.
    chain->setAttribute("A", slots);
    list->setAttribute("As", sgs);
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary(*root, result);
    return result;
}

ChainUnderTest::ChainUnderTest() : bezier(std::make_unique<fast_Bezier>())
{
    // One placeholder knob per shape generator input; placeholders keeps the originals because the
    // chain may repoint the entries of knobs.
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
        knobs.push_back(new SG_Processor(nullptr, bezier.get()));
    placeholders = knobs;
    chain = std::make_unique<Engine_FX_Chain>(0, 0, -1, bezier.get(), &knobs, nullptr);
    chain->prepareToPlay(44100.0);
}

// The host parameter list belongs to whoever made the chain, as in the
// processor; with no processor to register them, the parameter objects go too.
ChainUnderTest::~ChainUnderTest()
{
    // The parameter vector is taken while the chain still exists, and its objects are freed only
    // after the chain is gone.
    std::vector<VORN_HOST_PARAM*>* params = chain->HOST_PARAM_create_vector();
    chain.reset();
    for (VORN_HOST_PARAM* param : *params)
    {
        delete param->parameter();
        delete param;
    }
    delete params;
    // Only the placeholders are deleted, since entries in knobs may by now point at nodes of the
    // chain.
    for (SG_Processor* knob : placeholders)
        delete knob;
}

void ChainUnderTest::load(StructureDocument& document)
{
    chain->Load_Vorn_FX_and_send_to_GUI_from_Block(document.block(), &knobs);
}

void ChainUnderTest::load_built_in() { chain->Load_Vorn_FX_and_send_to_GUI_BINARY(&knobs); }

std::vector<int> ChainUnderTest::drain_numbers()
{
    std::vector<COMMAND_POST*> records;
    chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
    std::vector<int> numbers;
    for (COMMAND_POST* record : records)
    {
        // The command number is copied before COMMAND_POST_release hands the record back.
        numbers.push_back(record->command);
        COMMAND_POST_release(record);
    }
    return numbers;
}

/*
 * Owns and drives one node of the effect chain. The constructor makes the four decor shape
 * generators, resets the level table, draws a random owner name and allocates an empty chain-node
 * list and editor-update record, and the destructor frees these and everything below the node. Per
 * sub-block, process_Stereo evaluates the modulation graph when node_list is set, then runs the
 * node's effect, then each child in order. The last tempo and signature persist between sub-blocks
 * so that only a change raises tempo_changed.
 */
#include "chain/ENGINE_FX_CHAIN.h"

#include "engine/Engine_FX.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/SG_Processor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The default owner name is "DEV" and a number below this bound.
constexpr int kOwnerNumberBound = 999999;

// A decor layer's name and the display kind its shape generator is given.
struct DecorDef
{
    const char* name;
    int shows_as;
};
constexpr DecorDef kBack { "BACK", 7 };
constexpr DecorDef kFront { "FRONT", 8 };
constexpr DecorDef kPlaque { "PLAQUE 1", 9 };
constexpr DecorDef kPlaque2 { "PLAQUE 2", 10 };

// Returns a new shape generator, owned by the caller, carrying the name as both name and final
// label and flagged special; the destructor deletes the four made here.
SG* make_decor(const DecorDef& decor)
{
    auto* sg = new SG();
    SG_PARAM_BLOCK& b = *sg->block;
    SG_copy_text(b.SG_NAME, decor.name);
    SG_copy_text(b.SG_FINAL_LABEL, decor.name);
    b.SG_GUI_SHOWS_AS = decor.shows_as;
    b.is_special = true;
    return sg;
}

// Frees each node, then the vector itself; a null list is a no-op.
void delete_nodes(std::vector<SG_Processor*>* nodes)
{
    if (nodes == nullptr)
        return;
    for (SG_Processor* node : *nodes)
        delete node;
    delete nodes;
}
}   // namespace

Engine_FX_Chain::Engine_FX_Chain(int rack_, int level_, int index_, fast_Bezier* table,
                                 std::vector<SG_Processor*>* knobs,
                                 std::vector<VORN_HOST_PARAM*>* params)
    : rack(rack_), level(level_), index(index_), bezier(table), editor_knobs(knobs), host_params(params)
{
    create_decor();
    reset_level_table();

    juce::Random random;
    random.setSeedRandomly();
    // juce::Random::nextInt(999999) yields 0 to 999998, so the owner reads DEV followed by up to
    // six digits.
    const juce::String owner = "DEV" + juce::String(random.nextInt(kOwnerNumberBound));
    SG_copy_text(preset_owner, owner.toRawUTF8());

    // The list starts empty rather than null because SG_clean_delete_SG_Proc_CHAIN_list
    // dereferences it.
    chain_nodes = new std::vector<SG_Processor*>();
    gui_update = new SG_EDITOR_SGC_FOR_GUI_UPDATE();
}

Engine_FX_Chain::~Engine_FX_Chain()
{
    delete fx;
    delete_children();
    delete_structure();
    delete_master();
    // Clears the editor's knob slots that point at chain nodes, deletes those nodes and the graph
    // list, and leaves a fresh empty chain-node list that the next line frees.
    SG_Process_Delete();
    delete_nodes(chain_nodes);
    delete gui_update;
    delete sg_back;
    delete sg_front;
    delete sg_plaque;
    delete sg_plaque2;
}

void Engine_FX_Chain::create_decor()
{
    sg_back = make_decor(kBack);
    sg_front = make_decor(kFront);
    sg_plaque = make_decor(kPlaque);
    sg_plaque2 = make_decor(kPlaque2);
}

void Engine_FX_Chain::reset_level_entry(int k)
{
    level_width[k] = kDefaultLevelWidth;
    level_shown[k] = true;
    level_colour[k] = kDefaultLevelColour;
    level_name[k][0] = '\0';
}

void Engine_FX_Chain::reset_level_table()
{
    for (int k = 0; k < kLevels; ++k)
        reset_level_entry(k);
}

void Engine_FX_Chain::delete_children()
{
    for (Engine_FX_Chain* child : children)
        delete child;
    children.clear();
}

void Engine_FX_Chain::delete_structure()
{
    for (SG* sg : structure)
        delete sg;
    structure.clear();
}

void Engine_FX_Chain::delete_master()
{
    for (SG* sg : master)
        delete sg;
    master.clear();
}

// Recurses into every child and gives each structure shape generator the new rate; the block size
// is always kBlockSize, whatever the host's.
void Engine_FX_Chain::prepareToPlay(double rate)
{
    sample_rate = rate;
    if (fx != nullptr)
        fx->prepareToPlay(rate, kBlockSize, bezier);
    for (Engine_FX_Chain* child : children)
        child->prepareToPlay(rate);
    block_size = kBlockSize;
    for (SG* sg : structure)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        if (b.sample_rate != rate)
            b.sample_rate = rate;
        if (b.block_size != kBlockSize)
            b.block_size = kBlockSize;
    }
}

// A tempo the host cannot mean (0, negative, NaN, infinite) or a numerator
// below 1 would give a bar of infinite or negative length: such a sub-block
// keeps the last bar length and counts as no change.
void Engine_FX_Chain::track_tempo(const Position* info)
{
    tempo_changed = false;
    if (info == nullptr)
        return;
    const double bpm = info->bpm;
    const int numerator = info->timeSigNumerator;
    const int denominator = info->timeSigDenominator;
    if (!std::isfinite(bpm) || bpm <= 0.0 || numerator <= 0)
        return;
    if (bpm != last_tempo || numerator != last_numerator || denominator != last_denominator)
    {
        // Example: 120 BPM in 4/4 gives 1 / (120 / 60 / 4) = 2 seconds per bar. The denominator
        // marks a change but does not enter the formula.
        seconds_per_bar = 1.0 / (bpm / 60.0 / numerator);
        tempo_changed = true;
    }
    last_tempo = bpm;
    last_numerator = numerator;
    last_denominator = denominator;
}

void Engine_FX_Chain::evaluate_graph(Position* info, float* left, float* right, int* trigs, int n)
{
    track_tempo(info);
    // Counted before the nodes see it, so the first evaluation passes 1.
    ++sub_block_count;
    for (SG_Processor* node : *node_list)
        node->SG_Process_node_Pre_Process_Init(&structure, sample_rate, resync_request, graph_optimisation,
                                               seconds_per_bar, tempo_changed, sub_block_count);

    gui_update->property_edit = edited_sg_active;
    gui_update->rk = edited_rk;
    gui_update->lv = edited_lv;
    gui_update->sg = edited_sg;
    // Without a position from the host, the editor sees the transport as stopped.
    gui_update->playing = info != nullptr && info->isPlaying;

    for (SG_Processor* node : *node_list)
        node->SG_Process_node_Process(info, &structure, left, right, trigs, n, gui_update, resync_request,
                                      graph_optimisation, seconds_per_bar, tempo_changed);
    // The resync request is one-shot: every node sees it in this sub-block, then it is lowered.
    resync_request = false;
}

void Engine_FX_Chain::process_Stereo(bool stopped, Position* info, float* left, float* right,
                                     float* chain_in_left, float* chain_in_right, int* trigs, int n)
{
    if (node_list != nullptr)
        evaluate_graph(info, left, right, trigs, n);

    // Stopped skips only this node's effect; the graph has already run, and the children are still
    // called with the same flag.
    if (!stopped && fx != nullptr)
        fx->process_Stereo(left, right, chain_in_left, chain_in_right, trigs, n);
    for (Engine_FX_Chain* child : children)
        child->process_Stereo(stopped, info, left, right, chain_in_left, chain_in_right, trigs, n);
}

void Engine_FX_Chain::update_Sync(Position* position, bool resync, bool clear, double rate)
{
    for (Engine_FX_Chain* child : children)
        child->update_Sync(position, resync, clear, rate);
    // Children are resynchronised first; here only shape generators in mode 1 get a pending
    // resync.
    if (resync)
        for (SG* sg : structure)
            if (sg->block->SG_MODE == 1)
                sg->block->resync_pending = true;
    if (clear && fx != nullptr)
        fx->Clear_Buffers();
}

bool Engine_FX_Chain::take_buffer_clear_request()
{
    // Returns the flag and lowers it in one step; it is initialised true.
    const bool requested = buffer_clear_request;
    buffer_clear_request = false;
    return requested;
}

void Engine_FX_Chain::Clear_Buffer_After_Load_Preset()
{
    for (Engine_FX_Chain* child : children)
        child->Clear_Buffer_After_Load_Preset();
    if (fx != nullptr)
        fx->Clear_Buffers();
}

void Engine_FX_Chain::SG_Process_Collect_FX_SG_Proc(std::vector<SG_Processor*>* list)
{
    // A node with an effect contributes that effect's nodes and does not descend; only nodes
    // without one walk their children.
    if (fx != nullptr)
    {
        fx->SG_Process_Construct_LEVEL_FX(list, bezier);
        return;
    }
    for (Engine_FX_Chain* child : children)
        child->SG_Process_Collect_FX_SG_Proc(list);
}

void Engine_FX_Chain::SG_Process_Delete()
{
    SG_clean_delete_SG_Proc_CHAIN_list();
    delete_nodes(node_list);
    node_list = nullptr;
}

void Engine_FX_Chain::SG_clean_delete_SG_Proc_CHAIN_list()
{
    // Slots are released before the nodes are freed so the editor never keeps a pointer to a
    // deleted node.
    release_editor_knobs(*chain_nodes);
    delete_nodes(chain_nodes);
    chain_nodes = new std::vector<SG_Processor*>();
}

// A slot never outlives the knob node it points at: building points it again
// when it reaches the edited shape generator, and otherwise it stays empty.
void Engine_FX_Chain::release_editor_knobs(const std::vector<SG_Processor*>& doomed)
{
    if (editor_knobs == nullptr)
        return;
    // The slot is taken by reference so writing null updates the editor's vector; each slot costs
    // a linear search of doomed.
    for (SG_Processor*& slot : *editor_knobs)
        if (std::find(doomed.begin(), doomed.end(), slot) != doomed.end())
            slot = nullptr;
}

void Engine_FX_Chain::COMMAND_get_ENGINE_POST_to_GUI(std::vector<COMMAND_POST*>* destination)
{
    fill_all_posts(destination);
    for (Engine_FX_Chain* child : children)
    {
        if (child->fx != nullptr)
            child->fx->fill_all_posts(destination);
        child->COMMAND_get_ENGINE_POST_to_GUI(destination);
    }
}

size_t Engine_FX_Chain::count_engine_posts() const
{
    // Walks the tree as COMMAND_get_ENGINE_POST_to_GUI does, adding the root's outbox, each slot
    // effect's outbox and each slot node's own count.
    size_t count = outbox->size();
    for (const Engine_FX_Chain* child : children)
    {
        if (child->fx != nullptr)
            count += child->fx->outbox->size();
        count += child->count_engine_posts();
    }
    return count;
}

SG* Engine_FX_Chain::find_structure_sg(int rk, int lv, int fx_index, int number) const
{
    for (SG* sg : structure)
    {
        const SG_PARAM_BLOCK& b = *sg->block;
        if (b.ID_RK == rk && b.ID_LV == lv && b.ID_FX == fx_index && b.ID_SG == number)
            return sg;
    }
    return nullptr;
}

SG* Engine_FX_Chain::find_param_sg(int fx_index, int number) const
{
    if (fx_index < 0 || fx_index >= static_cast<int>(children.size()))
        return nullptr;
    const Engine_FX* slot = children[static_cast<size_t>(fx_index)]->fx;
    return slot != nullptr ? slot->get_FX_SG(number) : nullptr;
}

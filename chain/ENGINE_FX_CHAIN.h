#pragma once

#include "chain/PresetSnapshot.h"
#include "chain/VORN_HOST_PARAM.h"
#include "engine/POST_COMMAND.h"
#include "engine/SharedFloat.h"
#include "shapes/SG_PARAM_BLOCK.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <vector>

class Engine_FX;
class fast_Bezier;
class SG;
class SG_Processor;
struct FFX_Element;
struct SG_CHILD;
struct SG_EDITOR_SGC_FOR_GUI_UPDATE;

// A node of the effect chain. The root (rack 0, level 0, index -1) owns the
// structure shape generators, their front-panel copies (the master list),
// the four decor layers, the level table and the modulation graph of every
// effect parameter; it has one child node per effect slot, each owning one
// Engine_FX. Per sub-block the root evaluates the whole graph, then lets the
// slots process the audio in place, in slot order. The operations the
// processor calls are virtual so that tests can put a fake chain behind the
// same interface. Everything runs on one thread at a time (the processor's
// hand-over keeps the editor's thread out while a block runs).
class Engine_FX_Chain : public POST_COMMAND
{
public:
    using Position = juce::AudioPlayHead::CurrentPositionInfo;

    static constexpr int kLevels = 512;
    static constexpr int kBlockSize = 64;
    static constexpr int kDisplaySlots = 33;
    static constexpr float kDefaultLevelWidth = 13.0f;
    static constexpr int kDefaultLevelColour = 21;

    Engine_FX_Chain(int rack, int level, int index, fast_Bezier* table,
                    std::vector<SG_Processor*>* editor_knobs,
                    std::vector<VORN_HOST_PARAM*>* host_params);
    ~Engine_FX_Chain() override;
    Engine_FX_Chain(const Engine_FX_Chain&) = delete;
    Engine_FX_Chain& operator=(const Engine_FX_Chain&) = delete;

    // --- processor-facing ----------------------------------------------
    virtual void prepareToPlay(double sampleRate);
    // Decodes the built-in structure definition into the root and rebuilds.
    virtual void Load_Vorn_FX_and_send_to_GUI_BINARY(std::vector<SG_Processor*>* editor_knobs);
    // The same from a structure definition's XML memory block.
    void Load_Vorn_FX_and_send_to_GUI_from_Block(const juce::MemoryBlock& block,
                                                 std::vector<SG_Processor*>* editor_knobs);
    virtual void HOST_PARAM_update_from_host(bool force);
    virtual void update_Sync(Position* position, bool resync, bool clear, double sampleRate);
    // One sub-block (n <= 64) in place. Stopped: the graph still runs, the
    // slots do not, and the audio is left as it is.
    virtual void process_Stereo(bool stopped, Position* info, float* left, float* right,
                                float* chain_in_left, float* chain_in_right, int* trigs, int n);
    virtual void Update_Knobs_in_SG_CHAIN(Position* position);
    virtual void SG_EDITOR_SGC_Global_Update_to_GUI(int rk, int lv, int sg);
    // Moves the pending records of the whole tree into destination: the
    // root's first, then per slot the effect's records and the slot node's.
    virtual void COMMAND_get_ENGINE_POST_to_GUI(std::vector<COMMAND_POST*>* destination);
    // How many records that walk would find.
    size_t count_engine_posts() const;
    // Builds the host-parameter list once; the caller takes it over.
    virtual std::vector<VORN_HOST_PARAM*>* HOST_PARAM_create_vector();
    // Loads a preset file; false, with the error posted (514..517), when
    // nothing was applied.
    virtual bool Load_ZOLT_Preset(char* path, char* owner);
    // Writes the preset file at path (a ".txt" inside the presets folder)
    // and leaves the document path (".xml") in the caller's 512-byte buffer;
    // false, keeping any old file, when nothing was written.
    bool Save_ZOLT_Preset(char* path, bool flag, char* pack);
    // Posts the front-panel settings (505) and, in show modes 1 and 2, the
    // display records (510) and the "*" value texts (512).
    virtual void resend_MASTER_ZOLT_LOCK_WH_INFO();

    // Reads and clears the one-shot request to clear the effect buffers.
    bool take_buffer_clear_request();
    void Clear_Buffer_After_Load_Preset();

    // --- structure ---------------------------------------------------------
    void load_XML_VORN_FX(juce::XmlElement* element, std::vector<SG_Processor*>* editor_knobs);
    // Repairs the connections, closes empty levels, rebuilds the master list
    // and the graph, and sends 505, 510, 512... and 523.
    void Rebuild_FX_and_send_to_GUI(bool unused = false);
    void MASTER_SG_CHAIN_Rebuild();
    void OPENGL_Send_FFX_Data();

    // --- graph ---------------------------------------------------------------
    void SG_Process_Collect_FX_SG_Proc(std::vector<SG_Processor*>* list);
    void SG_Process_Delete();
    void SG_clean_delete_SG_Proc_CHAIN_list();

    // --- tree editing and repair -------------------------------------------
    void Check_and_Correct_Missing_Connection_In_SG_PARENT();
    void Down_SG_CHAIN_One_Level_Above_Level(int first);
    void Global_Reassign_FX_CHAIN(int old_level, int old_number, int new_level, int new_number);
    std::vector<SG*>& find_most_bottom_child_list(SG* sg);
    std::vector<SG*>& find_most_bottom_child_list_STOP_AT_SGC(SG* sg);
    // 1: a is b's parent; 2: a feeds b's input *slot; 0: unrelated.
    static int are_they_parent_and_child(const SG* a, const SG* b, int* slot);
    void LV_delete_on_same(SG* sg, bool unused = false);
    // Deletes number n from the level of any_on_level, with what feeds it.
    void delete_P___and_reorder_level(int n, SG* any_on_level);

    // --- knob values and value texts ----------------------------------------
    // Posts the value text (512) of sg's master entry.
    void Send_Label_Value_for_this_sg(SG* sg, bool live);
    // Posts text (owned, or null to clear) for the master entry with that
    // identity; without one the text is released.
    void FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(int rk, int lv, int fx, int sg, bool drop, char* text,
                                                   bool live);
    // Sets a shape generator's value from outside the graph and refreshes its
    // text. Mode 5 clears the text first; mode 2 only clears it.
    void FX_SG_KNOB_SetValue(int rk, int lv, int fx, int sg, float value, int mode, bool clear, bool live);
    // The notes the scale knob allows: bit k for pitch class k, bits 0 and
    // 12 always set; 0 when the knob is off or missing.
    int get_ONDRIX_Scale() const;

    // --- host parameters -----------------------------------------------------
    // The normalised value of step k of last + 1 steps: exact at both ends.
    static float step_position(int k, int last);
    // A new record with its parameter object for one master entry; null for
    // none or for host number -1.
    static VORN_HOST_PARAM* HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(SG* sg, int masterIndex);
    // Sets every parameter from its shape generator and tells the host, after
    // the effect buffers were cleared.
    virtual void HOST_PARAM_update_all_values_after_preset_Load();
    // Passes the first parameter on as a morph position; 0.5 without one.
    float get_HOST_PARAM_shape_morph();

    // --- shape-editor property exchange ---------------------------------------
    void Enable_SG_EDITOR_SGC_Prop(bool enable, int rk, int lv, int sg);
    // A value of input 0..17 during a knob drag, and the final one.
    void SG_EDITOR_SGC_Set_Value_from_GUI(SG* sg, int input, float value);
    void SG_EDITOR_SGC_Set_Value_from_GUI_UP(SG* sg, int input, float value);
    // Posts the caption of one input knob (538).
    void SG_EDITOR_SGC_Send_Label(SG* sg, int input, float value);
    // A new structure shape generator placed beside shown, appended to the
    // structure list; null when shown is null.
    SG* SG_EDITOR_Create_SG_from_SHOW(SG* shown, juce::String& name, int kind, int where, int unit, int sync);
    const SG_EDITOR_SGC_FOR_GUI_UPDATE& editor_update() const { return *gui_update; }
    // Raised by the first value of a Morph drag, lowered by its final value.
    bool morph_drag = false;
    // Raised when an editor value changed the sync type; the processor
    // lowers it and resynchronises.
    bool sync_changed = false;

    // --- lookups -----------------------------------------------------------
    SG* find_structure_sg(int rk, int lv, int fx, int number) const;
    // The parameter shape generator of slot fx at number (clamped); null
    // when the slot does not exist or has no parameters.
    SG* find_param_sg(int fx, int number) const;
    Engine_FX* get_FX() const { return fx; }
    int get_index() const { return index; }

    // --- preset document ---------------------------------------------------
    // Appends "Preset_Data" to parent: "GUIH" when guiHeight > 0, "LP" when
    // withName, and one "PR" element per front-panel copy with a preset slot.
    void fill_XML_VORN_PRESET(juce::XmlElement* parent, int guiHeight, bool withName);
    // A copy of what fill_XML_VORN_PRESET writes, to be written later: a
    // host's state save holds the audio thread off only for the copy.
    PresetSnapshot take_preset_snapshot(int guiHeight, bool withName) const;
    // The same into the room snapshot made beforehand, neither allocating
    // nor freeing; snapshot.complete() says whether it all fitted.
    void copy_preset_into(PresetSnapshot& snapshot, int guiHeight, bool withName) const;
    // Puts into snapshot the values the host set that no block has passed
    // to the chain yet, where that block will put them; neither allocates.
    void copy_unpassed_host_values(PresetSnapshot& snapshot) const;
    // Applies a "Preset_Data" element; a partial load skips the shape
    // generators that their lock value protects in editor_load_mode.
    void Load_XML_VORN_PRESET(juce::XmlElement* presetData, bool partial);
    // True when lock value `lock` keeps a shape generator out of a partial
    // load in preset-load mode `mode` (0..2).
    static bool lock_protects(int lock, int mode);

    // Editor height carried by the last loaded preset document.
    bool pending_editor_height = false;
    int pending_editor_height_px = 0;

    // --- state, read by the processor, the editor exchange and tests -------
    std::vector<Engine_FX_Chain*> children;   // slot nodes (root only)
    std::vector<SG*> structure;               // structure shape generators (root only)
    std::vector<SG*> master;                  // front-panel copies (root only)
    std::vector<SG_Processor*>* node_list = nullptr;   // one node per effect parameter (root only)

    // Level table: width factor, show flag, colour index and name per level.
    float level_width[kLevels];
    bool level_shown[kLevels];
    int level_colour[kLevels];
    char level_name[kLevels][kSGTextSize];

    char preset_owner[kSGTextSize] = {};
    float screen_divider = 0.75f;
    juce::String current_preset_name { "INIT" };
    juce::String pending_preset_name;

    // Values the processor's commands set and the editor's construction reads.
    bool editor_flag = false;
    int editor_load_mode = -1;
    bool editor_flag_2 = false;
    int editor_value = 0;
    int editor_value_2 = 0;

    // The shape generator being edited in the shape editor.
    bool edited_sg_active = false;
    int edited_rk = -1, edited_lv = -1, edited_sg = -1;

    int show_mode = 0;
    // A restore loads it at a block's start while a new editor reads it.
    SharedFloat window_proportion { 6.5f };
    bool lock_wh = false;
    bool was_opengl = false;
    int opengl_edited = 0;
    bool graph_optimisation = true;
    uint64_t sub_block_count = 0;   // graph evaluations so far

    SG* sg_back = nullptr;
    SG* sg_front = nullptr;
    SG* sg_plaque = nullptr;
    SG* sg_plaque2 = nullptr;

    double get_sample_rate() const { return sample_rate; }
    int get_block_size() const { return block_size; }
    double get_seconds_per_bar() const { return seconds_per_bar; }
    bool tempo_changed_in_last_sub_block() const { return tempo_changed; }
    bool resync_requested() const { return resync_request; }

protected:
    int rack;
    int level;
    int index;
    fast_Bezier* bezier;
    std::vector<SG_Processor*>* editor_knobs;
    std::vector<VORN_HOST_PARAM*>* host_params;
    bool resync_request = false;
    bool buffer_clear_request = true;

private:
    void create_decor();
    void reset_level_table();
    void reset_level_entry(int k);
    void delete_children();
    void delete_structure();
    void delete_master();
    void read_panel_settings(const juce::XmlElement& pgui, bool short_keys);
    void read_level_table(const juce::XmlElement& pgui, bool short_keys);
    void load_slots(const juce::XmlElement& element, bool short_keys, std::vector<SG_Processor*>* knobs);
    void load_structure(const juce::XmlElement& element, bool short_keys);
    void load_decor(const juce::XmlElement& element, bool short_keys);
    void rebuild_graph();
    void release_editor_knobs(const std::vector<SG_Processor*>& doomed);
    void track_tempo(const Position* info);
    void evaluate_graph(Position* info, float* left, float* right, int* trigs, int n);
    int highest_structure_level() const;
    bool level_is_empty(int lv) const;
    void close_empty_levels();

    // repair steps
    bool drop_orphans_once();
    bool is_related_to_anything(const SG* a) const;
    void remove_numbered(int number_to_remove);
    void sort_structure();
    void renumber_levels();
    void rename_on_level(int lv, int from, int to);
    void rebuild_child_records();
    void add_child_records(SG* a);
    void assign_display_kinds();
    void assign_display_kind(SG& sg);
    SG* resolve_child(const SG_CHILD& child) const;
    void collect_bottom(SG* sg, bool parents_only, std::vector<SG*>& visiting);

    // master list and display records
    SG* decor_copy(const SG* decor) const;
    SG* master_copy(const SG* source, int position) const;
    void assign_host_param_indexes();
    int master_index_of_host_number(int number) const;
    FFX_Element* make_element(SG* entry) const;
    SG* master_source(const SG* entry) const;
    int master_index_of(int rk, int lv, int fx, int sg) const;
    void post_panel_settings();
    void post_structure_rebuilt();

    // presets
    SG* stored_sg_of(const SG* master_copy) const;
    SG* master_copy_of(const SG* structure_sg) const;
    SG* master_entry_of(const VORN_HOST_PARAM* param) const;
    void copy_host_param_positions_to_master();
    void reset_host_params_to_defaults();

    // knob reports
    SG* linked_label_source(const SG_PARAM_BLOCK& b) const;
    SG* follow_source(const SG_PARAM_BLOCK& b) const;
    void post_linked_label(const SG& sg);
    void report_knob(SG& sg, SG* follow, const Position* position);
    COMMAND_POST* find_pending(int command, int rk, int lv, int fx, int sg) const;
    void clear_value_text(const SG_PARAM_BLOCK& b);

    // host parameters
    void pass_host_value(VORN_HOST_PARAM& param, float d, bool live);
    SG* host_param_source(const VORN_HOST_PARAM& param) const;

    // shape editor
    bool accepts_editor_value(const SG* sg, int input) const;
    void set_editor_knob(int input, float value);
    void pass_morph_value(const SG& sg, float value);
    void post_with_owned_data(int command, int rk, int lv, int fx, int sg, float value, void* data);

    Engine_FX* fx = nullptr;
    double sample_rate = -1.0;
    int block_size = -1;
    std::vector<SG_Processor*>* chain_nodes = nullptr;
    SG_EDITOR_SGC_FOR_GUI_UPDATE* gui_update = nullptr;

    double last_tempo = 0.0;
    int last_numerator = 0;
    int last_denominator = 0;
    double seconds_per_bar = 2.0;
    bool tempo_changed = false;
};

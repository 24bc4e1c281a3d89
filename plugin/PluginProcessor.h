#pragma once

#include "engine/POST_COMMAND.h"
#include "plugin/BlockRequest.h"
#include "plugin/HandOver.h"
#include "plugin/Preferences.h"
#include "shapes/SG_TRIG_BLOCK.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class Engine_FX_Chain;
class PresetSnapshot;
class fast_Bezier;
class SG;
class SG_Processor;
class VornAudioProcessorEditor;
struct VORN_HOST_PARAM;

// The processor the VST3 host creates: stereo in and out, MIDI in and thru,
// and the block loop that drives the effect chain in sub-blocks of at most
// 64 samples with transport fades.
class VornAudioProcessor : public juce::AudioProcessor, public POST_COMMAND
{
public:
    using Position = juce::AudioPlayHead::CurrentPositionInfo;
    using ChainFactory = std::function<Engine_FX_Chain*(fast_Bezier* table, std::vector<SG_Processor*>* editor_knobs)>;
    using MillisecondClock = uint32_t (*)();

    static constexpr int kSubBlock = 64;
    static constexpr int kEditorInputs = 18;
    static constexpr double kMinimumSampleRate = 44100.0;

    VornAudioProcessor();
    // Tests put a fake chain behind the chain's interface.
    explicit VornAudioProcessor(const ChainFactory& make_chain);
    ~VornAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    // The host's bypass: the engine keeps running while its output fades to
    // the host's input (100 ms) and back (5 ms), as for the transport.
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& name) override;
    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int size) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // One sub-block of `count` samples from `start`; needs two channels.
    void VORN_processBlock_SUB(Position* info, juce::AudioBuffer<float>& buffer, int64_t start, int64_t count);

    // Releases every record of both exchange vectors.
    void Clear_All_POST();

    // Moves the processor's and the chain's posts into `destination`; with no
    // editor open, whatever waits in `to_editor` is released instead.
    void COMMAND_get_ENGINE_POST_to_GUI(std::vector<COMMAND_POST*>* destination);

    // The exchange's side, under the hand-over: how many records the
    // processor's and the chain's outboxes hold, and moving them to
    // `destination` in order; a destination with room for that many more
    // does not grow.
    size_t count_engine_posts() const;
    void move_engine_posts(std::vector<COMMAND_POST*>* destination);

    // Executes the editor's queued requests once each and marks them done.
    void COMMAND_Process_Messages();

    // Sends what a new editor still waits for from the engine (its front
    // panel, the shape generator open in the shape editor, the preset names
    // when its creation could not copy them); nothing when no editor waits.
    // Runs at a block's start, or under the hand-over while no block runs.
    void serve_new_editor();

    // Writes preference `index` (0..6), tells the editor (540) and takes the
    // MIDI switches over at once; other indexes do nothing.
    void set_ZOLT_Preference(int index, bool on);

    // Shape-editor updates: the whole shape generator (521), one shape of its
    // morph stack (504 and 525), the selected shape (530, merged) and a new
    // order of the stack. Each does nothing for a null shape generator.
    void GUI_Update_ALL_Editor(SG* sg);
    void GUI_Update_LFO_SHAPE(SG* sg, int k);
    void GUI_Update_editor_set_shape_from_int(SG* sg, int k);
    // `order` must name each of the first n shapes once; any other order is refused.
    void GUI_Update_reorder_shapes(SG* sg, const int32_t* order, int n);

    // The Morph position of shape k among n.
    static float morph_position(int k, int n);

    // What the preset bar showed, kept for the next editor window.
    struct PresetBarState
    {
        bool modified = false;
        bool panel_1 = false;
        bool panel_2 = false;
        int32_t meter = 0;   // 0 none, 1 input level, 2 output level
    };
    PresetBarState preset_bar;

    void set_clock(MillisecondClock clock) { now_ms = clock; }

    // The editor announces itself here, so that neither thread has to ask the
    // framework (under its locks) whether an editor exists.
    void editor_opened() { open_editors.fetch_add(1); }
    void editor_closed() { open_editors.fetch_sub(1); }

    // Fields, in the order the design gives them.
    std::vector<VORN_HOST_PARAM*>* host_params = nullptr;
    std::atomic<bool> closing { false };
    HandOver hand_over;
    std::atomic<bool> idle_resync { false };
    std::vector<COMMAND_POST*>* to_engine = nullptr;
    std::vector<COMMAND_POST*>* to_editor = nullptr;
    double ms_per_sample = 1000.0 / kMinimumSampleRate;
    std::atomic<uint32_t> last_block_ms { 0 };   // read by the exchange on the message thread
    Engine_FX_Chain* chain = nullptr;
    std::vector<SG_Processor*>* editor_knobs = nullptr;
    double sample_rate = kMinimumSampleRate;
    Position* position = nullptr;
    bool resync = false;
    juce::CriticalSection state_lock;
    uint32_t knob_report_ms = 0;
    fast_Bezier* bezier = nullptr;
    double input_meter_ms = 0.0;
    double output_meter_ms = 0.0;
    float transport_fade = 0.0f;
    float bypass_fade = 0.0f;   // 0 processed, 1 the host's input
    float fade_out_step = 0.01f;
    float fade_in_step = 0.01f;
    // Read from the preference files when constructed and by every new
    // editor, set by the preferences panel; read by every block.
    std::atomic<bool> midi_note_in { false };
    std::atomic<bool> midi_thru { false };
    // Set while a host state is restored: blocks leave the engine alone.
    std::atomic<bool> restoring { false };
    bool suspended() const { return isSuspended() || restoring.load(); }
    SG_TRIG_BLOCK trig_block;
    Position* previous_position = nullptr;
    bool shape_editor_open = false;
    int32_t edited_rk = -1, edited_lv = -1, edited_sg = -1;
    int64_t sample_counter = 0;
    int32_t editor_height = 0;

private:
    // What a new editor takes over from the engine: copied under the
    // hand-over, handed to the editor's components after it.
    struct NewEditorState
    {
        bool taken = false;
        PresetBarState bar;
        int32_t height = 0;
        char owner[kRecordTextSize] = {};
        juce::String preset_name;
    };
    // What a new editor waits for from the engine's next block.
    enum NewEditorWait
    {
        kEditorDisplays = 1,
        kEditorPresetNames = 2,
    };

    void construct(const ChainFactory& make_chain);
    void write_complete_state(const PresetSnapshot& snapshot);
    bool take_snapshot();
    void serve_save_copy();
    void copy_chain_into(PresetSnapshot& snapshot) const;
    bool engine_stalled() const;
    void load_state(const juce::XmlElement& root);
    void run_pending_restore();
    void skip_block(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void read_position();
    bool position_jumped() const;
    void handle_midi_notes(juce::MidiBuffer& midi);
    void process_block(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed);
    void process_sub_blocks(juce::AudioBuffer<float>& buffer, bool bypassed);
    void process_sub_block(juce::AudioBuffer<float>& buffer, int start, int count, bool bypassed);
    void fade_towards_bypass(float* left, float* right, int count, bool bypassed);
    void post_peaks(int command, int flag, const float* left, const float* right, int count);
    void fade_towards_dry(float* left, float* right, int count, bool playing);
    bool has_active_editor();
    void execute_request(COMMAND_POST& request);
    void execute_editor_command(COMMAND_POST& request);
    static void release_payload(COMMAND_POST& request);
    SG* find_target(const COMMAND_POST& request) const;
    SG* find_edited() const;
    void mark_all_changed();
    void take_sync_change();
    void open_in_shape_editor(const COMMAND_POST& request);
    void resend_edited();
    void close_shape_editor();
    void insert_shape(COMMAND_POST& request);
    void duplicate_current_shape(SG& sg, int place);
    void replace_current_shape(SG& sg, COMMAND_POST& request);
    void move_new_shape(SG& sg, int place);
    void remove_shape(SG& sg, int index);
    void replace_shape(SG& sg, COMMAND_POST& request, bool whole_editor);
    void load_shapes_of(SG& sg, const SG& source);
    void connect_modulator(SG& sg, int input);
    void remove_modulator(SG& sg, int input);
    void set_phase_scale(SG& sg, int index, float scale);
    NewEditorState take_new_editor_state() const;
    void prepare_new_editor(VornAudioProcessorEditor& editor, const NewEditorState& state,
                            const Preferences::Values& preferences);
    void post_preset_names();
    void reopen_shape_editor();
    static void release_all(std::vector<COMMAND_POST*>* records);

    MillisecondClock now_ms;
    std::atomic<int> open_editors { 0 };
    // The last state written or restored in full, under state_lock: what a
    // save gives when a block keeps the engine longer than it may wait.
    juce::MemoryBlock last_complete_state;
    // A restore that arrived while a block held the engine: the next block runs it.
    std::atomic<juce::XmlElement*> pending_restore { nullptr };
    // The room a state save copies the chain into, kept from save to save
    // under state_lock, so that the copy never allocates.
    std::unique_ptr<PresetSnapshot> save_room;
    // While blocks run, a save has the next block copy the chain into save_room.
    BlockRequest save_copy;
    // NewEditorWait flags: set by createEditor, taken by serve_new_editor.
    std::atomic<int> new_editor_waits { 0 };
    std::vector<SG_Processor*> placeholder_knobs;
    // Dry copies of a sub-block, allocated once so the block loop never allocates.
    float dry_left[kSubBlock] = {};
    float dry_right[kSubBlock] = {};
    // A sub-block as the host gave it: what the host's bypass passes.
    float host_left[kSubBlock] = {};
    float host_right[kSubBlock] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VornAudioProcessor)
};

#include "plugin/PluginProcessor.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "chain/PresetSnapshot.h"
#include "chain/VORN_HOST_PARAM.h"
#include "engine/Engine_FX.h"
#include "gui/PluginEditor.h"
#include "gui/platform/XErrorShield.h"
#include "plugin/FactoryPresets.h"
#include "plugin/SystemClock.h"
#include "shapes/SG_Processor.h"
#include "shapes/UserFolders.h"
#include "shapes/fast_Bezier.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr uint32_t kForceRefreshAfterMs = 1000;
constexpr uint32_t kKnobReportEveryMs = 16;
constexpr double kMeterEveryMs = 100.0;
// The fade-out lasts 100 ms and the fade-in 5 ms: per-sample steps of
// 1/100 and 1/5 of a millisecond's share.
constexpr double kFadeOutPerMs = 0.01;
constexpr double kFadeInPerMs = 0.2;
// A block waits at most this long for an editor exchange or a state restore.
constexpr int kMaxBlockWaitMs = 1000;
// Longer than a host's largest block: a block running takes a save's request within it.
constexpr std::chrono::milliseconds kSaveCopyWait { 200 };
constexpr int kPathBufferSize = 512;
// Engine to editor: a preset file was saved under the name the record carries.
constexpr float kOneOver127 = 0.007874016f;
// Requests the editor sends to the engine.

// Without a play head the engine runs at a fixed tempo from its own counter.
constexpr double kFallbackTempo = 72.0;

Engine_FX_Chain* make_engine_chain(fast_Bezier* table, std::vector<SG_Processor*>* editor_knobs)
{
    return new Engine_FX_Chain(0, 0, -1, table, editor_knobs, nullptr);
}

// Holds one side of the hand-over for its lifetime, once what held it has
// let go (tried again every millisecond, for at most max_wait_ms).
class HandOverGuard
{
public:
    enum Hold
    {
        kExchange,   // a copy or a swap under the lock
        kRestore,    // the engine taken for a whole load
    };

    HandOverGuard(HandOver& h, Hold what, int max_wait_ms) : hand_over(h), hold(what)
    {
        acquired = attempt();
        for (int waited = 0; ! acquired && waited < max_wait_ms; ++waited)
        {
            juce::Thread::sleep(1);
            acquired = attempt();
        }
    }
    ~HandOverGuard()
    {
        if (! acquired)
            return;
        if (hold == kExchange)
            hand_over.end_exchange();
        else
            hand_over.end_restore();
    }
    HandOverGuard(const HandOverGuard&) = delete;
    HandOverGuard& operator=(const HandOverGuard&) = delete;

    bool acquired = false;

private:
    bool attempt() { return hold == kExchange ? hand_over.try_begin_exchange() : hand_over.try_begin_restore(); }

    HandOver& hand_over;
    Hold hold;
};

// Suspends the blocks for its lifetime: those that arrive meanwhile play
// silence and only ask for a resync. The processor's own flag rather than the
// framework's suspension, whose blocks never reach the plug-in and so hand
// the host its input MIDI back whatever MIDI Thru says.
class RestoreSuspension
{
public:
    explicit RestoreSuspension(std::atomic<bool>& flag_) : flag(flag_) { flag.store(true); }
    ~RestoreSuspension() { flag.store(false); }
    RestoreSuspension(const RestoreSuspension&) = delete;
    RestoreSuspension& operator=(const RestoreSuspension&) = delete;

private:
    std::atomic<bool>& flag;
};

float peak_of(const float* samples, int count)
{
    float peak = 0.0f;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// A save may make the presets folder that a first load cut short left
// missing, but a save that fails leaves it missing: an empty folder would
// tell every later load that the factory presets are installed.
bool save_preset(Engine_FX_Chain& chain, COMMAND_POST& request)
{
    juce::String folder, unused;
    const bool existed = _get_path_ZOLT_CURRENT_PLUGIN_Presets(folder, unused);
    const bool saved = chain.Save_ZOLT_Preset(request.text, request.int_a == 1, static_cast<char*>(request.data));
    if (! saved && ! existed)
        ::rmdir(folder.toRawUTF8());   // only ever removes an empty folder
    return saved;
}
}

VornAudioProcessor::VornAudioProcessor() : VornAudioProcessor(make_engine_chain) {}

VornAudioProcessor::VornAudioProcessor(const ChainFactory& make_chain)
    // Active by default: hosts that take the buses as declared must still
    // hand the plug-in stereo audio.
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      now_ms(juce_clock)
{
    construct(make_chain);
}

void VornAudioProcessor::construct(const ChainFactory& make_chain)
{
    position = new Position();
    previous_position = new Position();
    previous_position->resetToDefault();
    previous_position->bpm = 0.0;   // differs from any real tempo: the first block counts as a jump

    to_engine = new std::vector<COMMAND_POST*>();
    to_editor = new std::vector<COMMAND_POST*>();

    bezier = new fast_Bezier();
    editor_knobs = new std::vector<SG_Processor*>();
    for (int i = 0; i < kEditorInputs; ++i)
        placeholder_knobs.push_back(new SG_Processor(nullptr, bezier));
    *editor_knobs = placeholder_knobs;

    chain = make_chain(bezier, editor_knobs);
    knob_report_ms = now_ms();
    Clear_All_POST();

    chain->prepareToPlay(kMinimumSampleRate);
    chain->Load_Vorn_FX_and_send_to_GUI_BINARY(editor_knobs);

    juce::String path;
    _get_path_ZOLT_SHAPES(path);
    _get_path_ZOLT_SHAPES_LFO(path);
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    const juce::String presets = FactoryPresets::install_on_first_load();
    // A project reopened with its window closed, or a render with none, must
    // still honour the stored MIDI options.
    midi_note_in = Preferences::read(Preferences::MidiNoteIn);
    midi_thru = Preferences::read(Preferences::MidiThru);

    host_params = chain->HOST_PARAM_create_vector();
    for (VORN_HOST_PARAM* param : *host_params)
        if (param != nullptr && param->parameter() != nullptr)
            addParameter(param->parameter());

    const juce::String init_path = presets + juce::translate("INIT.txt");
    if (is_regular_file(juce::File(init_path)))
    {
        char buffer[kPathBufferSize] = {};
        init_path.copyToUTF8(buffer, sizeof(buffer));
        chain->Load_ZOLT_Preset(buffer, nullptr);
    }
    // The INIT preset's stored height must not resize the first editor.
    chain->pending_editor_height = false;
    write_complete_state(chain->take_preset_snapshot(editor_height, true));
}

VornAudioProcessor::~VornAudioProcessor()
{
    closing.store(true);
    delete position;
    position = nullptr;
    if (host_params != nullptr)
        for (VORN_HOST_PARAM* param : *host_params)
            delete param;
    delete host_params;
    host_params = nullptr;
    delete chain;
    chain = nullptr;
    delete pending_restore.exchange(nullptr);
    Clear_All_POST();
    delete to_engine;
    delete to_editor;
    delete bezier;
    delete previous_position;
    for (SG_Processor* node : placeholder_knobs)
        delete node;
    delete editor_knobs;
}

const juce::String VornAudioProcessor::getName() const { return "ZOLT Ondrix"; }

void VornAudioProcessor::prepareToPlay(double sampleRate, int)
{
    sample_rate = std::max(Engine_FX::effective_rate(sampleRate), kMinimumSampleRate);
    ms_per_sample = 1000.0 / sample_rate;
    fade_out_step = (float) (kFadeOutPerMs * ms_per_sample);
    fade_in_step = (float) (kFadeInPerMs * ms_per_sample);
    chain->prepareToPlay(sample_rate);
    resync = true;
}

void VornAudioProcessor::releaseResources() {}

double VornAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VornAudioProcessor::acceptsMidi() const { return true; }
bool VornAudioProcessor::producesMidi() const { return true; }
bool VornAudioProcessor::isMidiEffect() const { return false; }
// A new editor receives the preferences and the engine's state (front
// panel, preset bar, the shape generator open in the shape editor). The
// preference files are read first and the editor is filled afterwards; under
// the hand-over only the preset bar's state is copied. The engine's records
// for the editor come from the next block, which makes them on the audio
// thread as it makes every record; with no block running they are made here.
// When a block keeps the engine past the wait, that block's successor sends
// the preset names too.
juce::AudioProcessorEditor* VornAudioProcessor::createEditor()
{
    auto* editor = new VornAudioProcessorEditor(*this);
    const Preferences::Values preferences = Preferences::read_all();
    midi_note_in = preferences[Preferences::MidiNoteIn];
    midi_thru = preferences[Preferences::MidiThru];
    NewEditorState state;
    {
        const HandOverGuard guard(hand_over, HandOverGuard::kExchange, kMaxBlockWaitMs);
        if (guard.acquired)
            state = take_new_editor_state();
        new_editor_waits.store(state.taken ? kEditorDisplays : kEditorDisplays | kEditorPresetNames);
        if (guard.acquired && engine_stalled())
            serve_new_editor();
    }
    prepare_new_editor(*editor, state, preferences);
    return editor;
}

// The exchange's measure: no block for longer than a second.
bool VornAudioProcessor::engine_stalled() const
{
    return now_ms() - last_block_ms.load() > kForceRefreshAfterMs;
}

bool VornAudioProcessor::hasEditor() const { return true; }
int VornAudioProcessor::getNumPrograms() { return 1; }
int VornAudioProcessor::getCurrentProgram() { return 0; }
void VornAudioProcessor::setCurrentProgram(int) {}
// Validators refuse a program without a name.
const juce::String VornAudioProcessor::getProgramName(int) { return "Default"; }
void VornAudioProcessor::changeProgramName(int, const juce::String&) {}

// The chain is copied whole where no block changes it (by the next block, or
// under the hand-over), into room made beforehand, and the document is
// written after it. Host values that no block has passed to the chain yet go
// into the copy. When a block keeps the engine longer than the
// wait allows, the host gets the last complete state, never an empty block.
void VornAudioProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    if (chain == nullptr)
        return;
    const juce::ScopedLock lock(state_lock);
    if (save_room == nullptr)
        save_room = std::make_unique<PresetSnapshot>();
    if (take_snapshot())
        write_complete_state(*save_room);
    destination = last_complete_state;
}

// While blocks run, the next block copies the chain; with none running, or
// none taking the request in time, the copy is made here under the hand-over.
// A take that finds too little room (the chain grew since the last save) is
// given more and tried again; a chain that keeps outgrowing it leaves the
// last complete state in place.
bool VornAudioProcessor::take_snapshot()
{
    PresetSnapshot& snapshot = *save_room;
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        snapshot.make_room();
        // A restore still waiting for its block is the state the host knows.
        if (pending_restore.load() != nullptr)
            return false;
        if (engine_stalled() || ! save_copy.ask_and_wait(kSaveCopyWait))
        {
            const HandOverGuard guard(hand_over, HandOverGuard::kExchange, kMaxBlockWaitMs);
            if (! guard.acquired || pending_restore.load() != nullptr)
                return false;
            copy_chain_into(snapshot);
        }
        if (snapshot.complete())
            return true;
    }
    return false;
}

// Audio thread, holding the engine: the copy a save asked for, into the room
// the saver made. It neither allocates nor frees.
void VornAudioProcessor::serve_save_copy()
{
    if (! save_copy.take())
        return;
    copy_chain_into(*save_room);
    save_copy.done();
}

// Under the hand-over, by a block or by the saving thread.
void VornAudioProcessor::copy_chain_into(PresetSnapshot& snapshot) const
{
    chain->copy_preset_into(snapshot, editor_height, true);
    chain->copy_unpassed_host_values(snapshot);
}

void VornAudioProcessor::write_complete_state(const PresetSnapshot& snapshot)
{
    juce::XmlElement root("PRESET");
    snapshot.fill_XML(root);
    copyXmlToBinary(root, last_complete_state);
}

// A block that is no readable "PRESET" document changes nothing. The load
// takes the engine without keeping a block waiting: blocks that start
// meanwhile pass their input on. A restore that cannot have the engine within
// the wait is kept for the next block.
void VornAudioProcessor::setStateInformation(const void* data, int size)
{
    if (chain == nullptr || data == nullptr || size <= 0)
        return;
    const juce::MemoryBlock block(data, static_cast<size_t>(size));
    auto root = PresetFile::read_document(block);
    if (root == nullptr)
        return;
    const juce::ScopedLock lock(state_lock);
    last_complete_state = block;
    const RestoreSuspension suspension(restoring);
    const HandOverGuard guard(hand_over, HandOverGuard::kRestore, kMaxBlockWaitMs);
    if (! guard.acquired)
    {
        delete pending_restore.exchange(root.release());
        return;
    }
    delete pending_restore.exchange(nullptr);   // an older restore that this one replaces
    load_state(*root);
}

void VornAudioProcessor::load_state(const juce::XmlElement& root)
{
    chain->Load_XML_VORN_PRESET(root.getFirstChildElement(), false);
    chain->HOST_PARAM_update_all_values_after_preset_Load();
}

// Runs on the audio thread inside a block, in the engine's place of the
// restore that had to wait for it.
void VornAudioProcessor::run_pending_restore()
{
    if (pending_restore.load() == nullptr)
        return;
    const std::unique_ptr<juce::XmlElement> root(pending_restore.exchange(nullptr));
    if (root == nullptr)
        return;
    load_state(*root);
    resync = true;
}

bool VornAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const int inputs = layouts.getMainInputChannels();
    return layouts.getMainOutputChannels() == 2 && (inputs == 2 || inputs == 0);
}

void VornAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    process_block(buffer, midi, false);
}

void VornAudioProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    process_block(buffer, midi, true);
}

void VornAudioProcessor::process_block(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed)
{
    juce::ScopedNoDenormals no_denormals;

    for (int channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());

    const uint32_t now = now_ms();
    const bool force = (now - last_block_ms) > kForceRefreshAfterMs || idle_resync.load();
    last_block_ms = now;

    if (suspended() || ! hand_over.begin_block(kMaxBlockWaitMs))
    {
        skip_block(buffer, midi);
        return;
    }

    run_pending_restore();
    serve_save_copy();
    if (has_active_editor())
        serve_new_editor();
    else
        Clear_All_POST();
    chain->HOST_PARAM_update_from_host(force);
    COMMAND_Process_Messages();

    read_position();
    const bool chain_request = chain->take_buffer_clear_request();
    const bool sync_all = chain_request || force || idle_resync.load() || resync;
    chain->update_Sync(position, position_jumped() || sync_all, sync_all, sample_rate);
    *previous_position = *position;
    resync = false;

    if (! shape_editor_open)
    {
        if (now - knob_report_ms >= kKnobReportEveryMs)
        {
            knob_report_ms = now;
            chain->Update_Knobs_in_SG_CHAIN(position);
        }
    }
    else
    {
        chain->SG_EDITOR_SGC_Global_Update_to_GUI(edited_rk, edited_lv, edited_sg);
    }

    handle_midi_notes(midi);
    if (! midi_thru)
        midi.clear();

    process_sub_blocks(buffer, bypassed);

    if (! to_editor->empty() && ! has_active_editor())
        release_all(to_editor);

    idle_resync.store(false);
    hand_over.end_block();
}

// A block that leaves the engine alone still owes the host what MIDI Thru
// says; during a restore it plays silence.
void VornAudioProcessor::skip_block(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (restoring.load())
        buffer.clear();
    if (! midi_thru)
        midi.clear();
    resync = true;
}

void VornAudioProcessor::read_position()
{
    juce::AudioPlayHead* head = getPlayHead();
    const auto info = head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    if (info.hasValue())
    {
        if (auto bpm = info->getBpm())
            position->bpm = *bpm;
        if (auto signature = info->getTimeSignature())
        {
            position->timeSigNumerator = signature->numerator;
            position->timeSigDenominator = signature->denominator;
        }
        if (auto samples = info->getTimeInSamples())
            position->timeInSamples = *samples;
        if (auto seconds = info->getTimeInSeconds())
            position->timeInSeconds = *seconds;
        if (auto origin = info->getEditOriginTime())
            position->editOriginTime = *origin;
        if (auto ppq = info->getPpqPosition())
            position->ppqPosition = *ppq;
        if (auto bar = info->getPpqPositionOfLastBarStart())
            position->ppqPositionOfLastBarStart = *bar;
        if (auto rate = info->getFrameRate())
            position->frameRate = *rate;
        if (auto loop = info->getLoopPoints())
        {
            position->ppqLoopStart = loop->ppqStart;
            position->ppqLoopEnd = loop->ppqEnd;
        }
        position->isPlaying = info->getIsPlaying();
        position->isRecording = info->getIsRecording();
        position->isLooping = info->getIsLooping();
        return;
    }

    // Quarter notes follow the fixed tempo, so tempo and position agree.
    position->bpm = kFallbackTempo;
    position->timeSigNumerator = 4;
    position->timeSigDenominator = 4;
    position->timeInSamples = sample_counter;
    position->timeInSeconds = (double) sample_counter / sample_rate;
    position->ppqPosition = position->timeInSeconds * kFallbackTempo / 60.0;
    position->isPlaying = true;
}

bool VornAudioProcessor::position_jumped() const
{
    return ! (position->bpm == previous_position->bpm)
        || previous_position->timeInSamples > position->timeInSamples
        || previous_position->timeInSeconds > position->timeInSeconds
        || (position->isPlaying && ! previous_position->isPlaying);
}

void VornAudioProcessor::handle_midi_notes(juce::MidiBuffer& midi)
{
    if (! midi_note_in || host_params == nullptr || host_params->empty())
        return;

    for (const juce::MidiMessageMetadata event : midi)
    {
        // A note-on needs its velocity byte: 2-byte events never count.
        if (event.numBytes != 3 || (event.data[0] & 0xF0) != 0x90 || event.data[2] == 0)
            continue;
        const int note = event.data[1];
        const float v = note == 127 ? 1.0f : (note == 0 ? 0.0f : (float) note * kOneOver127);
        for (VORN_HOST_PARAM* param : *host_params)
        {
            if (param == nullptr || ! param->is_choice || param->choice == nullptr
                || juce::CharPointer_UTF8(param->name).compareIgnoreCase(juce::CharPointer_ASCII("Vask Center Note")) != 0)
                continue;
            param->choice->beginChangeGesture();
            param->choice->setValueNotifyingHost(v);
            param->choice->endChangeGesture();
        }
    }
}

void VornAudioProcessor::process_sub_blocks(juce::AudioBuffer<float>& buffer, bool bypassed)
{
    if (buffer.getNumChannels() < 2)
        return;

    const int n = buffer.getNumSamples();
    if (n <= kSubBlock)
    {
        process_sub_block(buffer, 0, n, bypassed);
    }
    else
    {
        int start = 0;
        for (; start + kSubBlock <= n; start += kSubBlock)
            process_sub_block(buffer, start, kSubBlock, bypassed);
        if (start < n)
            process_sub_block(buffer, start, n - start, bypassed);
    }
    sample_counter += n;
}

// A NaN or an infinity from an earlier plug-in would stay in the effects'
// filters and lines for good: it enters the engine, and the dry path, as 0.
void VornAudioProcessor::process_sub_block(juce::AudioBuffer<float>& buffer, int start, int count, bool bypassed)
{
    float* left = buffer.getWritePointer(0, start);
    float* right = buffer.getWritePointer(1, start);
    std::copy_n(left, count, host_left);
    std::copy_n(right, count, host_right);
    std::replace_if(left, left + count, [](float x) { return ! std::isfinite(x); }, 0.0f);
    std::replace_if(right, right + count, [](float x) { return ! std::isfinite(x); }, 0.0f);

    VORN_processBlock_SUB(position, buffer, start, count);

    juce::FloatVectorOperations::clip(left, left, -1.0f, 1.0f, count);
    juce::FloatVectorOperations::clip(right, right, -1.0f, 1.0f, count);
    fade_towards_bypass(left, right, count, bypassed);
}

// Fully bypassed, the host gets its input back untouched; during the fade
// the input's non-finite samples count as 0, as they did for the engine.
void VornAudioProcessor::fade_towards_bypass(float* left, float* right, int count, bool bypassed)
{
    if (! bypassed && bypass_fade <= 0.0f)
        return;
    if (bypassed && bypass_fade >= 1.0f)
    {
        std::copy_n(host_left, count, left);
        std::copy_n(host_right, count, right);
        return;
    }
    const auto finite_or_zero = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    for (int i = 0; i < count; ++i)
    {
        const float b = bypass_fade;
        left[i] = (1.0f - b) * left[i] + b * finite_or_zero(host_left[i]);
        right[i] = (1.0f - b) * right[i] + b * finite_or_zero(host_right[i]);
        bypass_fade = bypassed ? std::min(1.0f, b + fade_out_step) : std::max(0.0f, b - fade_in_step);
    }
}

void VornAudioProcessor::VORN_processBlock_SUB(Position* info, juce::AudioBuffer<float>& buffer,
                                               int64_t start, int64_t count64)
{
    if (count64 <= 0)
        return;
    const int count = (int) std::min<int64_t>(count64, kSubBlock);
    float* left = buffer.getWritePointer(0, (int) start);
    float* right = buffer.getWritePointer(1, (int) start);

    input_meter_ms += count * ms_per_sample;
    if (input_meter_ms > kMeterEveryMs)
    {
        input_meter_ms -= kMeterEveryMs;
        post_peaks(kInputLevelsCommand, 0, left, right, count);
    }

    if (info->isPlaying || transport_fade != 0.0f)
    {
        std::memcpy(dry_left, left, sizeof(float) * (size_t) count);
        std::memcpy(dry_right, right, sizeof(float) * (size_t) count);
        std::memset(trig_block.words, 0, sizeof(trig_block.words));
        chain->process_Stereo(false, info, left, right, dry_left, dry_right, trig_block.words, count);
        fade_towards_dry(left, right, count, info->isPlaying);
    }
    else
    {
        info->ppqPosition = 0.0;
        info->timeInSeconds = 0.0;
        info->timeInSamples = 0;
        info->isPlaying = false;
        chain->process_Stereo(true, info, left, right, nullptr, nullptr, trig_block.words, count);
    }

    output_meter_ms += count * ms_per_sample;
    if (output_meter_ms > kMeterEveryMs)
    {
        output_meter_ms -= kMeterEveryMs;
        post_peaks(kOutputLevelsCommand, 1, left, right, count);
    }
}

// The wet share applies to each sample before it steps, so the first sample
// after a start is pure dry signal.
void VornAudioProcessor::fade_towards_dry(float* left, float* right, int count, bool playing)
{
    if (playing ? transport_fade >= 1.0f : transport_fade <= 0.0f)
        return;
    for (int i = 0; i < count; ++i)
    {
        const float f = transport_fade;
        left[i] = f * left[i] + (1.0f - f) * dry_left[i];
        right[i] = f * right[i] + (1.0f - f) * dry_right[i];
        transport_fade = playing ? std::min(1.0f, f + fade_in_step) : std::max(0.0f, f - fade_out_step);
    }
}

void VornAudioProcessor::post_peaks(int command, int flag, const float* left, const float* right, int count)
{
    ___POST(command, true, 0, 0, 0, 0, peak_of(left, count), peak_of(right, count), 0.0f,
            flag, 0, 0, nullptr, nullptr);
}

// The exchange asks this while it holds the hand-over, and the host's
// wrapper runs the block under the callback lock: taking that lock here
// would let the block wait for an exchange that waits for the block.
bool VornAudioProcessor::has_active_editor() { return open_editors.load() > 0; }

void VornAudioProcessor::Clear_All_POST()
{
    release_all(to_engine);
    release_all(to_editor);
}

void VornAudioProcessor::COMMAND_get_ENGINE_POST_to_GUI(std::vector<COMMAND_POST*>* destination)
{
    move_engine_posts(destination);
    if (! to_editor->empty() && ! has_active_editor())
        release_all(to_editor);
}

size_t VornAudioProcessor::count_engine_posts() const
{
    return outbox->size() + chain->count_engine_posts();
}

void VornAudioProcessor::move_engine_posts(std::vector<COMMAND_POST*>* destination)
{
    fill_all_posts(destination);
    chain->COMMAND_get_ENGINE_POST_to_GUI(destination);
}

// Every request is tried once: it is marked done whether or not it did anything.
// Whatever a request still carries afterwards is freed here, so a handler
// that keeps its object or text only has to take it out of the record.
void VornAudioProcessor::COMMAND_Process_Messages()
{
    const size_t count = to_engine->size();
    for (size_t i = 0; i < count; ++i)
    {
        COMMAND_POST* request = (*to_engine)[i];
        if (request == nullptr || ! request->pending || request->command < kFirstEditorCommand
            || request->command > kLastRecordCommand)
            continue;
        execute_request(*request);
        release_payload(*request);
        request->pending = false;
    }
}

void VornAudioProcessor::execute_request(COMMAND_POST& request)
{
    switch (request.command)
    {
        case kLoadPresetCommand:
            if (chain->Load_ZOLT_Preset(request.text, static_cast<char*>(request.data)) && host_params != nullptr)
                for (VORN_HOST_PARAM* param : *host_params)
                    if (param != nullptr)
                        param->unannounced.store(true);
            break;
        case kSavePresetCommand:
            // The editor learns the name only when the file was written.
            if (request.text != nullptr && save_preset(*chain, request))
            {
                const juce::String name = juce::File(juce::String::fromUTF8(request.text)).getFileNameWithoutExtension();
                ___POST(kPresetListCommand, false, -1, -1, -1, -1, 0.0f, 0.0f, 0.0f, 0, 0, 0, nullptr,
                        name.isEmpty() ? nullptr : COMMAND_POST_make_text(name.toRawUTF8(), kPathBufferSize));
            }
            else
            {
                ___POST_g(kPresetNotSavedCommand);
            }
            break;
        case kEditorHeightCommand:
            editor_height = request.int_a;
            break;
        default:
            execute_editor_command(request);
            break;
    }
}

void VornAudioProcessor::release_all(std::vector<COMMAND_POST*>* records)
{
    if (records == nullptr)
        return;
    for (COMMAND_POST* record : *records)
        COMMAND_POST_release(record);
    records->clear();
}

// The X error shield goes up before anything of the plug-in's asks the X
// server. JUCE sets its desktop up the first time a window is made and then
// asks gsettings for the theme through a child process. After that fork,
// every page a thread writes is first copied: the first block after the
// first editor opening took 10 ms. Set up while the host loads the plug-in,
// the desktop keeps that cost out of playback.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    XErrorShield::attach();
    if (juce::MessageManager::existsAndIsCurrentThread())
        juce::Desktop::getInstance();
    return new VornAudioProcessor();
}

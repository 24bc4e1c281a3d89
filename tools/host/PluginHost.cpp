/*
 * Loads the first VST3 type in a bundle and drives it offline as a host would. render() cuts a
 * stereo input into host blocks and places each block's notes and parameter changes by sample
 * position. It moves the shared play head, runs processBlock and copies two channels out, timing
 * only the plug-in's calls. The state methods tell a taken restore from a dropped one by comparing
 * saved bytes.
 */
#include "PluginHost.h"

#include "GlDrivers.h"
#include "ProgramList.h"

#include <chrono>
#include <cmath>

std::unique_ptr<PluginHost> PluginHost::load(const juce::String& bundle_path, double sample_rate,
                                             int block_size, juce::String& error, Buses buses)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    // A bundle can hold several types; only the first is loaded, and its description is kept for
    // describe().
    format.findAllTypesForFile(types, bundle_path);
    if (types.isEmpty())
    {
        error = "no VST3 plug-in found in " + bundle_path;
        return nullptr;
    }
    auto instance = format.createInstanceFromDescription(*types[0], sample_rate, block_size, error);
    if (instance == nullptr)
        return nullptr;
    return std::unique_ptr<PluginHost>(new PluginHost(std::move(instance), *types[0], buses));
}

PluginHost::PluginHost(std::unique_ptr<juce::AudioPluginInstance> instance, const juce::PluginDescription& description,
                       Buses buses)
    : plugin(std::move(instance)), desc(description)
{
    // With as_declared the buses stay as the plug-in declared them, disabled ones included.
    if (buses == Buses::enable_all)
        plugin->enableAllBuses();
}

// The plug-in's X display closes with its last instance, and Mesa unloads
// the driver its editor loaded.
PluginHost::~PluginHost()
{
    keep_gl_drivers_loaded();
    plugin.reset();
}

juce::String PluginHost::describe()
{
    const juce::StringArray programs = read_program_names(*plugin);
    juce::String out;
    out << "name: " << desc.name << "\n"
        << "vendor: " << desc.manufacturerName << "\n"
        << "version: " << desc.version << "\n"
        << "category: " << desc.category << "\n"
        << "format: " << desc.pluginFormatName << "\n"
        << "instrument: " << (desc.isInstrument ? "yes" : "no") << "\n";
    for (const bool input : { true, false })
    {
        for (int i = 0; i < plugin->getBusCount(input); ++i)
        {
            const auto* bus = plugin->getBus(input, i);
            out << (input ? "input bus: " : "output bus: ") << bus->getName() << " "
                << bus->getNumberOfChannels() << " channels"
                << (bus->isEnabled() ? "" : " (disabled)") << "\n";
        }
    }
    out << "accepts midi: " << (plugin->acceptsMidi() ? "yes" : "no") << "\n"
        << "produces midi: " << (plugin->producesMidi() ? "yes" : "no") << "\n"
        << "latency: " << plugin->getLatencySamples() << "\n"
        << "tail: " << plugin->getTailLengthSeconds() << "\n"
        << "programs: " << programs.size() << "\n";
    for (int i = 0; i < programs.size(); ++i)
        out << "program " << i << ": \"" << programs[i] << "\"\n";
    const auto& parameters = plugin->getParameters();
    out << "parameters: " << parameters.size() << "\n";
    for (auto* parameter : parameters)
    {
        juce::String id;
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
            id = hosted->getParameterID();
        out << "parameter " << parameter->getParameterIndex() << ": id=" << id
            << " name=\"" << parameter->getName(128) << "\""
            << " default=" << parameter->getDefaultValue()
            << " text=\"" << parameter->getCurrentValueAsText() << "\"\n";
    }
    return out;
}

namespace
{
// The VST3 ID that JUCE's VST3 client gives a parameter of the plug-in's own
// ID: its 32-bit hash with the top bit cleared.
juce::String vst3_id_of(const juce::String& plugin_id)
{
    return juce::String((uint32_t) plugin_id.hashCode() & 0x7fffffffu);
}
}   // namespace

juce::AudioProcessorParameter* PluginHost::find_parameter(const juce::String& id)
{
    const juce::String hashed = vst3_id_of(id);
    for (auto* parameter : plugin->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
            if (hosted->getParameterID() == id || hosted->getParameterID() == hashed)
                return parameter;
    return nullptr;
}

void PluginHost::apply_changes(const std::vector<HostParameterChange>& changes, double rate, int64_t start, int length)
{
    for (const HostParameterChange& change : changes)
    {
        // floor puts a change in the block whose samples hold its time: at 44100 Hz, 0.5 s is
        // sample 22050, in the 512-sample block starting at 22016, applied before that block runs;
        // a change past the end is never applied.
        const auto at = (int64_t) std::floor(change.seconds * rate);
        if (at < start || at >= start + length)
            continue;
        if (auto* parameter = find_parameter(change.id))
            parameter->setValueNotifyingHost(change.value);
    }
}

namespace
{
void add_notes(juce::MidiBuffer& midi, const std::vector<HostNote>& notes, double rate, int64_t start, int length)
{
    for (const HostNote& note : notes)
    {
        // Each edge is rounded to the nearest sample and added only in the block that holds it, at
        // its offset there; an off at or beyond the render's end is never sent.
        const auto on = (int64_t) std::llround(note.start_seconds * rate);
        const auto off = (int64_t) std::llround((note.start_seconds + note.length_seconds) * rate);
        if (on >= start && on < start + length)
            midi.addEvent(juce::MidiMessage::noteOn(1, note.note, (juce::uint8) note.velocity), (int) (on - start));
        if (off >= start && off < start + length)
            midi.addEvent(juce::MidiMessage::noteOff(1, note.note), (int) (off - start));
    }
}
}

RenderResult PluginHost::render(const juce::AudioBuffer<float>& input, const RenderSettings& settings)
{
    // 4 s at 44100 Hz gives 176400 samples; with 512-sample blocks that is 344 full blocks and a
    // last one of 272.
    const int length = (int) std::lround(settings.seconds * settings.sample_rate);
    // At least two channels, so the stereo copy in and out always has channels 0 and 1.
    const int channels = std::max(2, std::max(plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()));

    play_head.bpm = settings.bpm;
    play_head.numerator = settings.numerator;
    play_head.denominator = settings.denominator;
    play_head.sample_rate = settings.sample_rate;
    play_head.play_from_seconds = settings.play_from_seconds;
    play_head.stop_at_seconds = settings.stop_at_seconds;
    // Play head, rate and block size are all set before prepareToPlay so the plug-in prepares with
    // them; without a play head it sees no transport.
    plugin->setPlayHead(settings.with_play_head ? &play_head : nullptr);
    plugin->setRateAndBufferSizeDetails(settings.sample_rate, settings.block_size);
    plugin->prepareToPlay(settings.sample_rate, settings.block_size);

    RenderResult result;
    result.output.setSize(2, length);
    result.output.clear();
    juce::AudioBuffer<float> block(channels, settings.block_size);
    juce::MidiBuffer midi;
    double processing_seconds = 0.0;

    for (int start = 0; start < length; start += settings.block_size)
    {
        const int n = std::min(settings.block_size, length - start);
        // Only the last block is shorter; the avoid-reallocating flag keeps the buffer's memory as
        // it shrinks.
        block.setSize(channels, n, false, false, true);
        block.clear();
        // Only the first two input channels are copied, and only while input remains; a shorter
        // input leaves later blocks silent at the input.
        for (int c = 0; c < 2; ++c)
            if (c < input.getNumChannels() && start < input.getNumSamples())
                block.copyFrom(c, 0, input, c, start, std::min(n, input.getNumSamples() - start));
        midi.clear();
        add_notes(midi, settings.notes, settings.sample_rate, start, n);
        // Position and this block's parameter changes are set before processBlock so the plug-in
        // sees them within this block.
        play_head.set_block_start(start);
        apply_changes(settings.changes, settings.sample_rate, start, n);

        const auto begin = std::chrono::steady_clock::now();
        plugin->processBlock(block, midi);
        processing_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        result.midi_events_out += midi.getNumEvents();
        for (int c = 0; c < 2; ++c)
            result.output.copyFrom(c, start, block, c, 0, n);
    }
    plugin->releaseResources();

    for (int c = 0; c < 2; ++c)
    {
        result.peak.push_back(result.output.getMagnitude(c, 0, length));
        result.rms.push_back(length > 0 ? result.output.getRMSLevel(c, 0, length) : 0.0f);
    }
    // Seconds of audio per second inside processBlock: 4 s rendered in 0.5 s gives 8; no measured
    // time gives 0.
    result.realtime_factor = processing_seconds > 0.0 ? settings.seconds / processing_seconds : 0.0;
    return result;
}

juce::MemoryBlock PluginHost::save_state()
{
    juce::MemoryBlock state;
    plugin->getStateInformation(state);
    return state;
}

void PluginHost::restore_state(const juce::MemoryBlock& state)
{
    plugin->setStateInformation(state.getData(), (int) state.getSize());
}

// A dropped state leaves the plug-in's own state as it was, yet a state it
// takes may be the very one it had: restored over a second state of its own
// (a parameter moved), a taken state changes it and a dropped one does not.
bool PluginHost::restore_state_and_check(const juce::MemoryBlock& state)
{
    // Saved before the restore, so whatever the state changes shows as a difference in the saved
    // bytes.
    const juce::MemoryBlock before = save_state();
    restore_state(state);
    if (save_state() != before)
        return true;
    // With no parameter to move, a dropped state cannot be told.
    if (! move_a_parameter(before))
        return true;
    const juce::MemoryBlock moved = save_state();
    restore_state(state);
    // Bytes unchanged after restoring over the moved parameter mean the plug-in ignored the state.
    if (save_state() == moved)
        return false;
    restore_state(before);
    return true;
}

// Moves the first parameter whose move shows in the state; false when none does.
bool PluginHost::move_a_parameter(const juce::MemoryBlock& state_before)
{
    for (juce::AudioProcessorParameter* parameter : plugin->getParameters())
    {
        // Each value goes to the far end, 0.3 to 1 and 0.7 to 0, for the largest move; a move the
        // state does not show is undone before the next parameter.
        const float value = parameter->getValue();
        parameter->setValueNotifyingHost(value < 0.5f ? 1.0f : 0.0f);
        if (save_state() != state_before)
            return true;
        parameter->setValueNotifyingHost(value);
    }
    return false;
}

// JUCE's VST3 hosting writes the component's state as Base64 text in an
// "IComponent" element of a "VST3PluginState" XML block; anything else it
// drops without a word, so the plug-in would play from where it was.
juce::String PluginHost::state_problem(const juce::MemoryBlock& state)
{
    // Null when the bytes are not JUCE's binary XML form, which covers empty or damaged input.
    const auto root = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int) state.getSize());
    if (root == nullptr || root->getTagName() != "VST3PluginState")
        return "not a plug-in state (one that --save-state writes)";
    const juce::XmlElement* component = root->getChildByName("IComponent");
    juce::MemoryBlock bytes;
    // A missing element, text that is not Base64, or Base64 of nothing each count as no component
    // state.
    if (component == nullptr || ! bytes.fromBase64Encoding(component->getAllSubText()) || bytes.isEmpty())
        return "the state holds no state of the plug-in itself";
    return {};
}

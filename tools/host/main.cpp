// ondrix-host: a command-line VST3 host for listening to and testing Ondrix.
// `ondrix-host --help` prints every command and option (kUsage below).

#include "EditorSession.h"
#include "MessagePump.h"
#include "ModuleFactoryInfo.h"
#include "OutputFile.h"
#include "ScreenGrab.h"
#include "PluginHost.h"
#include "TestSignal.h"
#include "WindowManagerAtoms.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

namespace
{
constexpr const char* kUsage = R"(usage: ondrix-host <command> <bundle.vst3> [options]

commands:
  info    <bundle.vst3>   identity, buses, latency and parameters of the plug-in
  factory <bundle.vst3>   the module's VST3 class registry
  render  <bundle.vst3> --out FILE.wav [render options]
                          plays blocks through the plug-in and writes its output
  editor  <bundle.vst3> [--seconds S] [--screenshot FILE.png]
                          opens the plug-in's editor in a window while blocks play
                          in real time for S seconds (5), then writes what the
                          window shows; needs an X display
  --help, -h              this text

render options:
  --out FILE.wav          where the output goes (required), 24-bit stereo;
                          missing folders are made
  --in FILE.wav           input (default: a built-in arpeggio at the tempo);
                          its sample rate replaces --rate; a mono file feeds
                          both channels; of a wider file, the first two play
  --seconds S             length to render (default: the input's, or 4)
  --rate HZ               sample rate (44100)
  --block N               host block size (512), 1 to 1048576
  --bpm T                 tempo (120)
  --sig N/D               time signature (4/4)
  --play-from S           transport start (0); the transport is stopped before
  --stop-at S             transport stop (never)
  --no-playhead           give the plug-in no play head (a VST3 plug-in then
                          sees a stopped transport)
  --note T:N[:V[:L]]      a MIDI note N (0-127) at T seconds (0 or more) with
                          velocity V (1-127, default 100) and length L seconds
                          (> 0, default 0.25); repeatable
  --set T:ID:V            parameter ID (the plug-in's own, or the VST3 ID info
                          lists) takes normalised value V (0-1) at the start of
                          the host block that contains T seconds (0 or more);
                          repeatable
  --load-state FILE       restore a state written by --save-state before
                          rendering; a file that holds no such state is refused
  --save-state FILE       save the plug-in's state after rendering
)";

int fail(const juce::String& message)
{
    std::cerr << "ondrix-host: " << message << std::endl;
    return 1;
}

juce::String option_problem(const juce::String& option, const juce::String& value, const juce::String& problem)
{
    return option + " " + value + ": " + problem;
}

bool read_wav(const juce::File& file, juce::AudioBuffer<float>& buffer, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return false;
    buffer.setSize(2, (int) reader->lengthInSamples);
    reader->read(&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
    rate = reader->sampleRate;
    return true;
}

bool write_wav(const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate)
{
    std::unique_ptr<juce::FileOutputStream> stream = open_output_file(file);
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();   // the writer owns it now
    return writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
}

// True when the whole of `text` is a number of this type.
template <typename Number>
bool read_number(const juce::String& text, Number& number)
{
    const std::string chars = text.toStdString();
    const char* end = chars.data() + chars.size();
    const auto [stop, error] = std::from_chars(chars.data(), end, number);
    return error == std::errc() && stop == end;
}

// True when the whole of `text` is a number from `low` to `high` (NaN is not).
template <typename Number>
bool read_in_range(const juce::String& text, Number low, Number high, Number& number)
{
    return read_number(text, number) && number >= low && number <= high;
}

// True when the whole of `text` is a finite number of seconds, 0 or more.
bool read_seconds(const juce::String& text, double& seconds)
{
    return read_number(text, seconds) && std::isfinite(seconds) && seconds >= 0.0;
}

// True when the whole of `text` is a finite number above 0.
bool read_positive(const juce::String& text, double& number)
{
    return read_number(text, number) && std::isfinite(number) && number > 0.0;
}

// True when `text` is N/D, both whole numbers of 1 or more.
bool read_signature(const juce::String& text, int& numerator, int& denominator)
{
    const auto parts = juce::StringArray::fromTokens(text, "/", "");
    constexpr int most = std::numeric_limits<int>::max();
    return parts.size() == 2 && read_in_range(parts[0], 1, most, numerator) && read_in_range(parts[1], 1, most, denominator);
}

constexpr const char* kTimeRange = "the time must be 0 seconds or more";

// What is wrong with a --note value; empty when `note` now holds it.
juce::String parse_note(const juce::String& text, HostNote& note)
{
    const auto parts = juce::StringArray::fromTokens(text, ":", "");
    if (parts.size() < 2 || parts.size() > 4)
        return "a note is TIME:NOTE[:VELOCITY[:LENGTH]]";
    if (! read_seconds(parts[0], note.start_seconds))
        return kTimeRange;
    if (! read_in_range(parts[1], 0, 127, note.note))
        return "the note must be a whole number from 0 to 127";
    // A note-on of velocity 0 is a note-off.
    if (parts.size() > 2 && ! read_in_range(parts[2], 1, 127, note.velocity))
        return "the velocity must be a whole number from 1 to 127";
    if (parts.size() > 3 && ! read_positive(parts[3], note.length_seconds))
        return "the length must be more than 0 seconds";
    return {};
}

// What is wrong with a --set value; empty when `change` now holds it.
juce::String parse_change(const juce::String& text, HostParameterChange& change)
{
    const auto parts = juce::StringArray::fromTokens(text, ":", "");
    if (parts.size() != 3 || parts[1].isEmpty())
        return "a parameter change is TIME:ID:VALUE";
    if (! read_seconds(parts[0], change.seconds))
        return kTimeRange;
    change.id = parts[1];
    if (! read_in_range(parts[2], 0.0f, 1.0f, change.value))
        return "the value must lie between 0 and 1";
    return {};
}

// What `render` is asked for.
struct RenderRequest
{
    RenderSettings settings;
    juce::String in_path, out_path, load_state, save_state;
    bool seconds_given = false;
};

// Takes the value of one render option into `request`; what is wrong with
// it, or empty.
juce::String read_render_option(const juce::String& option, const juce::String& value, RenderRequest& request)
{
    RenderSettings& settings = request.settings;
    juce::String problem;
    if (option == "--in") request.in_path = value;
    else if (option == "--out") request.out_path = value;
    else if (option == "--load-state") request.load_state = value;
    else if (option == "--save-state") request.save_state = value;
    else if (option == "--seconds")
    {
        request.seconds_given = true;
        if (! read_positive(value, settings.seconds))
            problem = "the length must be more than 0 seconds";
    }
    else if (option == "--rate")
    {
        if (! read_positive(value, settings.sample_rate))
            problem = "the sample rate must be more than 0 Hz";
    }
    else if (option == "--block")
    {
        if (! read_in_range(value, 1, 1 << 20, settings.block_size))
            problem = "the block size must be a whole number from 1 to 1048576";
    }
    else if (option == "--bpm")
    {
        if (! read_positive(value, settings.bpm))
            problem = "the tempo must be more than 0";
    }
    else if (option == "--sig")
    {
        if (! read_signature(value, settings.numerator, settings.denominator))
            problem = "the time signature must be N/D, whole numbers of 1 or more";
    }
    else if (option == "--play-from")
    {
        if (! read_seconds(value, settings.play_from_seconds))
            problem = kTimeRange;
    }
    else if (option == "--stop-at")
    {
        if (! read_seconds(value, settings.stop_at_seconds))
            problem = kTimeRange;
    }
    else if (option == "--note")
    {
        HostNote note;
        problem = parse_note(value, note);
        if (problem.isEmpty())
            settings.notes.push_back(note);
    }
    else if (option == "--set")
    {
        HostParameterChange change;
        problem = parse_change(value, change);
        if (problem.isEmpty())
            settings.changes.push_back(change);
    }
    else
        return "unknown option " + option;
    return problem.isEmpty() ? problem : option_problem(option, value, problem);
}

int render(const juce::String& bundle, const juce::StringArray& args)
{
    RenderRequest request;
    RenderSettings& settings = request.settings;
    for (int i = 0; i < args.size(); ++i)
    {
        const juce::String& arg = args[i];
        const juce::String value = i + 1 < args.size() ? args[i + 1] : juce::String();
        if (arg == "--no-playhead") { settings.with_play_head = false; continue; }
        if (value.isEmpty())
            return fail("missing value after " + arg);
        ++i;
        const juce::String problem = read_render_option(arg, value, request);
        if (problem.isNotEmpty())
            return fail(problem);
    }
    const juce::String& in_path = request.in_path;
    const juce::String& out_path = request.out_path;
    const juce::String& load_state = request.load_state;
    const juce::String& save_state = request.save_state;
    if (out_path.isEmpty())
        return fail("render needs --out FILE.wav");

    juce::AudioBuffer<float> input;
    if (in_path.isNotEmpty())
    {
        double file_rate = 0.0;
        if (! read_wav(juce::File::getCurrentWorkingDirectory().getChildFile(in_path), input, file_rate))
            return fail("cannot read " + in_path);
        settings.sample_rate = file_rate;
        if (! request.seconds_given)
            settings.seconds = input.getNumSamples() / file_rate;
    }
    else
    {
        input = make_test_signal(settings.sample_rate, settings.seconds, settings.bpm);
    }

    juce::MemoryBlock loaded_state;
    if (load_state.isNotEmpty())
    {
        if (! juce::File::getCurrentWorkingDirectory().getChildFile(load_state).loadFileAsData(loaded_state))
            return fail("cannot read " + load_state);
        const juce::String problem = PluginHost::state_problem(loaded_state);
        if (problem.isNotEmpty())
            return fail(load_state + ": " + problem);
    }

    juce::String error;
    auto host = PluginHost::load(bundle, settings.sample_rate, settings.block_size, error);
    if (host == nullptr)
        return fail(error);
    for (const HostParameterChange& change : settings.changes)
        if (host->find_parameter(change.id) == nullptr)
            return fail("--set: the plug-in has no parameter with ID " + change.id);
    if (load_state.isNotEmpty())
        host->restore_state(loaded_state);

    const RenderResult result = host->render(input, settings);
    const juce::File out_file = juce::File::getCurrentWorkingDirectory().getChildFile(out_path);
    if (! write_wav(out_file, result.output, settings.sample_rate))
        return fail("cannot write " + out_path);
    if (save_state.isNotEmpty())
    {
        const juce::MemoryBlock state = host->save_state();
        if (! juce::File::getCurrentWorkingDirectory().getChildFile(save_state).replaceWithData(state.getData(), state.getSize()))
            return fail("cannot write " + save_state);
    }

    for (int c = 0; c < 2; ++c)
        std::cout << "channel " << c << ": peak " << result.peak[(size_t) c] << " rms " << result.rms[(size_t) c] << "\n";
    std::cout << "midi events out: " << result.midi_events_out << "\n"
              << "realtime factor: " << result.realtime_factor << "\n"
              << "wrote " << out_file.getFullPathName() << std::endl;
    return 0;
}

int editor(const juce::String& bundle, const juce::StringArray& args)
{
    double seconds = 5.0;
    juce::String screenshot;
    for (int i = 0; i + 1 < args.size(); i += 2)
    {
        if (args[i] == "--seconds")
        {
            if (! read_positive(args[i + 1], seconds))
                return fail(option_problem(args[i], args[i + 1], "the length must be more than 0 seconds"));
        }
        else if (args[i] == "--screenshot") screenshot = args[i + 1];
        else return fail("unknown option " + args[i]);
    }
    if (args.size() % 2 != 0)
        return fail("missing value after " + args[args.size() - 1]);

    juce::String error;
    auto session = EditorSession::open(bundle, error);
    if (session == nullptr)
        return fail(error);
    std::cout << "editor open: " << session->editor().getWidth() << "x" << session->editor().getHeight() << std::endl;
    pump_for(juce::roundToInt(seconds * 1000.0));
    std::cout << "blocks played: " << session->blocks() << "\n"
              << "parameter events: " << session->parameter_events().size() << std::endl;
    if (screenshot.isNotEmpty())
    {
        const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(screenshot);
        if (! ScreenGrab::write_png(session->grab(), file))
            return fail("cannot write " + screenshot);
        std::cout << "wrote " << file.getFullPathName() << std::endl;
    }
    return 0;
}
}

int main(int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    if (args.contains("--help") || args.contains("-h"))
    {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() < 2)
    {
        std::cerr << kUsage;
        return 1;
    }

    create_window_manager_atoms();
    juce::ScopedJuceInitialiser_GUI juce_init;

    const juce::String command = args[0];
    const juce::String bundle = juce::File::getCurrentWorkingDirectory().getChildFile(args[1]).getFullPathName();
    args.removeRange(0, 2);

    if (command == "info")
    {
        juce::String error;
        auto host = PluginHost::load(bundle, 44100.0, 512, error);
        if (host == nullptr)
            return fail(error);
        std::cout << host->describe();
        return 0;
    }
    if (command == "factory")
    {
        juce::String info, error;
        if (! read_module_factory(bundle, info, error))
            return fail(error);
        std::cout << info;
        return 0;
    }
    if (command == "render")
        return render(bundle, args);
    if (command == "editor")
        return editor(bundle, args);
    return fail("unknown command " + command);
}

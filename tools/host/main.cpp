// ondrix-host: a command-line VST3 host for listening to and testing Ondrix.
// `ondrix-host --help` prints every command and option (kUsage below).

#include "EditorSession.h"
#include "MessagePump.h"
#include "ModuleFactoryInfo.h"
#include "InputAudioFile.h"
#include "OutputFile.h"
#include "ScreenGrab.h"
#include "PluginHost.h"
#include "TestSignal.h"
#include "WindowManagerAtoms.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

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
                          in real time for S seconds (5, at most 2147483), then
                          writes what the window shows; needs an X display
                          of depth 15 or more
  --help, -h              this text

render options:
  --out FILE.wav          where the output goes (required), 24-bit stereo;
                          missing folders are made
  --in FILE.wav           input (default: a built-in arpeggio at the tempo);
                          its sample rate, within the range of --rate,
                          replaces --rate; a mono file feeds both channels; of
                          a wider file, the first two play; a file shorter
                          than its header says is refused unless --seconds
                          stays within what it holds
  --seconds S             length to render (default: the input's, or 4): at
                          least one frame, at most 715827866 frames (what a
                          WAV file holds: 16231.924 s at 44100 Hz, 932.067 s
                          at 768000 Hz) and what memory holds at 16 bytes a
                          frame
  --rate HZ               sample rate (44100), a whole number from 2000 to
                          768000: the rates the plug-in's effects run at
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
                          rendering; a file that holds no such state, or one
                          the plug-in does not take, is refused
  --save-state FILE       save the plug-in's state after rendering; missing
                          folders are made
  times of --play-from, --stop-at, --note and --set lie before the render's
  end. Outputs (--out, --save-state, --screenshot) are written whole or not at
  all: a file is written beside its place and renamed over it when complete,
  both of render's outputs before either is put in place; a character device
  (/dev/null) is written through; a pipe, socket or block device, one path
  for two outputs, and a path that cannot be written are refused before
  rendering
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

// A number as a message shows it: up to ten digits, no trailing zeros.
juce::String number_text(double number)
{
    std::ostringstream text;
    text.precision(10);
    text << number;
    return text.str();
}

// A path given on the command line, from the working folder.
juce::File file_at(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// The rates the plug-in runs at, as a DAW may offer them: lower ones are no
// audio rates to its effects, higher ones more than their delay lines hold.
constexpr double kLowestRate = 2000.0;
constexpr double kHighestRate = 768000.0;
constexpr const char* kRateRange = "a whole number from 2000 to 768000 Hz (the rates the plug-in's effects run at, "
                                   "as a WAV file's header holds them)";

// The output is 24-bit stereo, 6 bytes a frame, in a plain WAV file, whose
// 32-bit RIFF size JUCE's writer makes the data's plus 96 bytes: 715827866
// frames.
constexpr double kMostWavFrames = (double) ((0xffffffffLL - 96) / 6);
// A render holds its input and its output whole, each as stereo floats.
constexpr double kBytesHeldPerFrame = 2 * 2 * sizeof(float);

// Fills a stream with `buffer` as a 24-bit stereo WAV file.
OutputFile::Fill wav_of(const juce::AudioBuffer<float>& buffer, double rate)
{
    return [&buffer, rate](std::unique_ptr<juce::OutputStream> stream) {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0));
        if (writer == nullptr)
            return false;
        stream.release();   // the writer owns it now
        return writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
    };
}

OutputFile::Fill bytes_of(const juce::MemoryBlock& data)
{
    return [&data](std::unique_ptr<juce::OutputStream> stream) { return stream->write(data.getData(), data.getSize()); };
}

// The first problem of the outputs: a path that cannot be written, or one
// file named for two outputs.
juce::String outputs_problem(const std::vector<const OutputFile*>& outputs)
{
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        const juce::String problem = outputs[i]->problem();
        if (problem.isNotEmpty())
            return problem;
        for (size_t j = 0; j < i; ++j)
            if (outputs[i]->is_same_file_as(*outputs[j]))
                return outputs[i]->failure_text("the path names the same file as " + outputs[j]->option_name());
    }
    return {};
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

// True for a rate the plug-in runs at and a WAV file's header holds.
bool is_whole_rate(double rate)
{
    return rate >= kLowestRate && rate <= kHighestRate && rate == std::floor(rate);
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

// An option that places an event in the render, which must lie before its end.
struct TimedOption
{
    juce::String option, value;
    double seconds = 0.0;
    // A note starts on the frame nearest its time; the other events within
    // the frame that holds it.
    bool on_nearest_frame = false;
};

// What `render` is asked for.
struct RenderRequest
{
    RenderSettings settings;
    juce::String in_path, out_path, load_state, save_state;
    juce::String seconds_text;   // empty without --seconds
    std::vector<TimedOption> events;
};

// The frames a render of these settings writes.
double frames_of(const RenderSettings& settings)
{
    return std::round(settings.seconds * settings.sample_rate);
}

// The most frames a render can hold in this machine's memory.
double frames_memory_holds(int megabytes)
{
    return std::floor(megabytes * 1048576.0 / kBytesHeldPerFrame);
}

// What is wrong with the render's length; empty when it can be rendered and
// written whole.
juce::String length_problem(const RenderSettings& settings)
{
    const double rate = settings.sample_rate;
    const juce::String at_rate = " at " + number_text(rate) + " Hz";
    if (frames_of(settings) < 1.0)
        return "the length must be at least one frame, " + number_text(1.0 / rate) + " seconds" + at_rate;
    const int megabytes = juce::SystemStats::getMemorySizeInMegabytes();
    // Without a figure for the memory, the file's bound is the one known.
    const bool memory_bounds = megabytes > 0 && frames_memory_holds(megabytes) < kMostWavFrames;
    const double most = memory_bounds ? frames_memory_holds(megabytes) : kMostWavFrames;
    if (frames_of(settings) <= most)
        return {};
    const juce::String why = memory_bounds
        ? "as many as " + juce::String(megabytes) + " MB of memory holds, 16 bytes a frame"
        : juce::String("the most a 24-bit stereo WAV file holds");
    return "the length must be at most " + number_text(std::floor(most / rate * 1000.0) / 1000.0) + " seconds"
           + at_rate + " (" + number_text(most) + " frames, " + why + ")";
}

// The option the render's length comes from, with its value, and what is
// wrong with that length; empty when nothing is.
juce::String length_option_problem(const RenderRequest& request)
{
    const juce::String problem = length_problem(request.settings);
    if (problem.isEmpty())
        return problem;
    if (request.seconds_text.isEmpty() && request.in_path.isNotEmpty())
        return option_problem("--in", request.in_path, problem);
    const juce::String seconds = request.seconds_text.isNotEmpty() ? request.seconds_text : number_text(request.settings.seconds);
    return option_problem("--seconds", seconds, problem);
}

// The first event that lies at or past the end of the render, named; empty
// when there is none.
juce::String event_past_the_end(const RenderRequest& request)
{
    const double rate = request.settings.sample_rate;
    const double frames = frames_of(request.settings);
    for (const TimedOption& event : request.events)
    {
        const double at = event.seconds * rate;
        if ((event.on_nearest_frame ? std::round(at) : at) >= frames)
            return option_problem(event.option, event.value,
                                  "the time must be before the end of the render at " + number_text(frames / rate) + " s");
    }
    return {};
}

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
        request.seconds_text = value;
        if (! read_positive(value, settings.seconds))
            problem = "the length must be more than 0 seconds";
    }
    else if (option == "--rate")
    {
        if (! read_number(value, settings.sample_rate) || ! is_whole_rate(settings.sample_rate))
            problem = juce::String("the sample rate must be ") + kRateRange;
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
        request.events.push_back({ option, value, settings.play_from_seconds });
    }
    else if (option == "--stop-at")
    {
        if (! read_seconds(value, settings.stop_at_seconds))
            problem = kTimeRange;
        request.events.push_back({ option, value, settings.stop_at_seconds });
    }
    else if (option == "--note")
    {
        HostNote note;
        problem = parse_note(value, note);
        if (problem.isEmpty())
        {
            settings.notes.push_back(note);
            request.events.push_back({ option, value, note.start_seconds, true });
        }
    }
    else if (option == "--set")
    {
        HostParameterChange change;
        problem = parse_change(value, change);
        if (problem.isEmpty())
        {
            settings.changes.push_back(change);
            request.events.push_back({ option, value, change.seconds });
        }
    }
    else
        return "unknown option " + option;
    return problem.isEmpty() ? problem : option_problem(option, value, problem);
}

// Reads the state file --load-state names; what is wrong with it, or empty.
juce::String read_state_file(const juce::String& path, juce::MemoryBlock& state)
{
    const juce::File file = file_at(path);
    juce::String why = InputAudioFile::path_problem(file);
    if (why.isEmpty())
        why = file.loadFileAsData(state) ? PluginHost::state_problem(state) : juce::String("the file cannot be read");
    return why.isEmpty() ? why : option_problem("--load-state", path, why);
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
    if (request.out_path.isEmpty())
        return fail("render needs --out FILE.wav");
    OutputFile out("--out", request.out_path);
    std::unique_ptr<OutputFile> state_out;
    std::vector<const OutputFile*> outputs { &out };
    if (request.save_state.isNotEmpty())
    {
        state_out = std::make_unique<OutputFile>("--save-state", request.save_state);
        outputs.push_back(state_out.get());
    }
    const juce::String output_problem = outputs_problem(outputs);
    if (output_problem.isNotEmpty())
        return fail(output_problem);

    std::unique_ptr<InputAudioFile> in_file;
    if (request.in_path.isNotEmpty())
    {
        in_file = std::make_unique<InputAudioFile>("--in", request.in_path);
        if (in_file->problem().isNotEmpty())
            return fail(in_file->problem());
        const double file_rate = in_file->sample_rate();
        if (! is_whole_rate(file_rate))
            return fail(option_problem("--in", request.in_path, juce::String("the sample rate must be ") + kRateRange
                                                                + "; the file's is " + number_text(file_rate) + " Hz"));
        settings.sample_rate = file_rate;
        if (request.seconds_text.isEmpty())
        {
            if (! in_file->holds_its_header_frames())
                return fail(in_file->problem());
            settings.seconds = (double) in_file->frames() / file_rate;
        }
    }
    for (const juce::String& problem : { length_option_problem(request), event_past_the_end(request) })
        if (problem.isNotEmpty())
            return fail(problem);
    juce::AudioBuffer<float> input;
    if (in_file == nullptr)
        input = make_test_signal(settings.sample_rate, settings.seconds, settings.bpm);
    else if (! in_file->read((int) frames_of(settings), input))
        return fail(in_file->problem());

    juce::MemoryBlock loaded_state;
    if (request.load_state.isNotEmpty())
    {
        const juce::String problem = read_state_file(request.load_state, loaded_state);
        if (problem.isNotEmpty())
            return fail(problem);
    }

    juce::String error;
    auto host = PluginHost::load(bundle, settings.sample_rate, settings.block_size, error);
    if (host == nullptr)
        return fail(error);
    for (const HostParameterChange& change : settings.changes)
        if (host->find_parameter(change.id) == nullptr)
            return fail("--set: the plug-in has no parameter with ID " + change.id);
    if (request.load_state.isNotEmpty() && ! host->restore_state_and_check(loaded_state))
        return fail(option_problem("--load-state", request.load_state, "the plug-in does not take the state in it"));

    const RenderResult result = host->render(input, settings);
    // Both outputs are whole before either is put in place.
    juce::String problem = out.stage(wav_of(result.output, settings.sample_rate));
    if (problem.isEmpty() && state_out != nullptr)
    {
        const juce::MemoryBlock state = host->save_state();
        problem = state_out->stage(bytes_of(state));
    }
    for (OutputFile* output : { &out, state_out.get() })
        if (problem.isEmpty() && output != nullptr)
            problem = output->put_in_place();
    if (problem.isNotEmpty())
        return fail(problem);

    for (int c = 0; c < 2; ++c)
        std::cout << "channel " << c << ": peak " << result.peak[(size_t) c] << " rms " << result.rms[(size_t) c] << "\n";
    std::cout << "midi events out: " << result.midi_events_out << "\n"
              << "realtime factor: " << result.realtime_factor << "\n"
              << "wrote " << out.target().getFullPathName() << std::endl;
    return 0;
}

// The editor's time is pumped in whole milliseconds of an int.
constexpr double kMostEditorSeconds = std::numeric_limits<int>::max() / 1000;
constexpr const char* kEditorLength = "the length must be more than 0 and at most 2147483 seconds";

int editor(const juce::String& bundle, const juce::StringArray& args)
{
    double seconds = 5.0;
    juce::String screenshot_path;
    for (int i = 0; i < args.size(); i += 2)
    {
        if (args[i] != "--seconds" && args[i] != "--screenshot")
            return fail("unknown option " + args[i]);
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            return fail("missing value after " + args[i]);
        if (args[i] == "--screenshot")
            screenshot_path = args[i + 1];
        else if (! read_positive(args[i + 1], seconds) || seconds > kMostEditorSeconds)
            return fail(option_problem(args[i], args[i + 1], kEditorLength));
    }
    std::unique_ptr<OutputFile> screenshot;
    if (screenshot_path.isNotEmpty())
    {
        screenshot = std::make_unique<OutputFile>("--screenshot", screenshot_path);
        if (screenshot->problem().isNotEmpty())
            return fail(screenshot->problem());
    }

    juce::String error;
    auto session = EditorSession::open(bundle, error);
    if (session == nullptr)
        return fail(error);
    std::cout << "editor open: " << session->editor().getWidth() << "x" << session->editor().getHeight() << std::endl;
    wait_for_events(juce::roundToInt(seconds * 1000.0));
    std::cout << "blocks played: " << session->blocks() << "\n"
              << "parameter events: " << session->parameter_events().size() << std::endl;
    if (screenshot != nullptr)
    {
        juce::String report;
        const juce::Image image = session->grab(&report);
        if (! image.isValid())
            return fail(screenshot->failure_text(report));
        if (report.isNotEmpty())
            std::cout << "--screenshot: " << report << std::endl;
        const juce::String problem = screenshot->write([&image](std::unique_ptr<juce::OutputStream> stream) {
            return ScreenGrab::write_png(image, *stream);
        });
        if (problem.isNotEmpty())
            return fail(problem);
        std::cout << "wrote " << screenshot->target().getFullPathName() << std::endl;
    }
    return 0;
}

// Refuses the options of a command that takes none.
bool takes_no_options(const juce::StringArray& args)
{
    if (args.isEmpty())
        return true;
    fail("unknown option " + args[0]);
    return false;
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

    // A write past the file-size limit fails as a write, and is told as one.
    std::signal(SIGXFSZ, SIG_IGN);
    create_window_manager_atoms();
    juce::ScopedJuceInitialiser_GUI juce_init;

    const juce::String command = args[0];
    const juce::String bundle = file_at(args[1]).getFullPathName();
    args.removeRange(0, 2);

    if ((command == "info" || command == "factory") && ! takes_no_options(args))
        return 1;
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

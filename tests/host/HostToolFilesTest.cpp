// The command-line host at the edges of what it writes and reads: a failed
// write leaves the earlier outputs as they were, nodes that are no files stay
// what they are, and inputs it cannot render (an audio file cut short, a
// state the plug-in drops) are refused with the option and the reason named.
#include "ToolRun.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/sysmacros.h>

namespace
{
ToolRun render(const juce::StringArray& options, const std::function<bool()>& prepare = {})
{
    juce::StringArray args { "render", ONDRIX_BUNDLE_PATH };
    args.addArray(options);
    return run_tool(args, prepare);
}

juce::MemoryBlock contents(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

// `host_state` with the plug-in's own part (JUCE's VST3 hosting keeps it in
// base64 under "IComponent") replaced by `bytes`.
juce::MemoryBlock with_component_bytes(const juce::MemoryBlock& host_state, const juce::MemoryBlock& bytes)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary(host_state.getData(), (int) host_state.getSize());
    juce::MemoryBlock out;
    juce::XmlElement* component = xml != nullptr ? xml->getChildByName("IComponent") : nullptr;
    if (component == nullptr)
        return out;
    component->deleteAllTextElements();
    component->addTextElement(bytes.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary(*xml, out);
    return out;
}

juce::MemoryBlock random_bytes(size_t size)
{
    juce::Random random(7);
    juce::MemoryBlock bytes(size);
    random.fillBitsRandomly(bytes.getData(), bytes.getSize());
    return bytes;
}

// Four seconds of a tone as a 16-bit stereo WAV file.
void write_tone(const juce::File& file)
{
    juce::AudioBuffer<float> tone(2, 4 * 44100);
    for (int i = 0; i < tone.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            tone.setSample(c, i, 0.5f * (float) std::sin(i * 0.05));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), 44100.0, 2, 16, {}, 0));
    ASSERT_NE(writer, nullptr);
    writer->writeFromAudioSampleBuffer(tone, 0, tone.getNumSamples());
}
}   // namespace

// A render whose output or state cannot be written whole changes neither:
// both are written beside their places and put in place only when whole.
TEST(HostToolFiles, AWriteThatFailsLeavesTheEarlierOutputsAsTheyWereAndNothingBeside)
{
    struct Case
    {
        const char* name;
        const char* seconds;
        rlim_t limit;
        const char* failing;
    };
    // A state is about 10 KB; a hundredth of a second of WAV about 2.7 KB.
    const Case cases[] = {
        { "the WAV file does not fit", "1", 100 * 1024, "--out" },
        { "the WAV file fits, the state does not", "0.01", 6 * 1024, "--save-state" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const juce::File out = folder.root.getChildFile("out.wav");
        const juce::File state = folder.root.getChildFile("out.state");
        out.replaceWithText("an earlier render");
        state.replaceWithText("an earlier state");
        const ToolRun run = render({ "--out", out.getFullPathName(), "--seconds", c.seconds, "--save-state",
                                     state.getFullPathName() },
                                   file_size_limit(c.limit));
        EXPECT_EQ(run.exit_status, 1) << run.printed;
        const juce::String failed = juce::String(c.failing) == "--out" ? out.getFullPathName() : state.getFullPathName();
        EXPECT_TRUE(run.printed.contains(juce::String(c.failing) + " " + failed + ": the file cannot be written: File too large"))
            << run.printed;
        EXPECT_EQ(out.loadFileAsString(), "an earlier render");
        EXPECT_EQ(state.loadFileAsString(), "an earlier state");
        EXPECT_EQ(folder.listing(), juce::StringArray("out.state", "out.wav"));
    }
}

TEST(HostToolFiles, ADeviceIsWrittenThroughAndAPipeIsRefused)
{
    TempFolder folder;
    const juce::String pipe = folder.path("pipe.wav");
    ASSERT_EQ(::mkfifo(pipe.toRawUTF8(), 0666), 0);
    const ToolRun into_pipe = render({ "--out", pipe, "--seconds", "0.1" });
    EXPECT_EQ(into_pipe.exit_status, 1);
    EXPECT_TRUE(into_pipe.printed.contains("--out " + pipe + ": the path is a named pipe")) << into_pipe.printed;
    EXPECT_EQ(folder.type_of("pipe.wav"), (mode_t) S_IFIFO);

    const juce::String null = folder.path("null");
    if (::mknod(null.toRawUTF8(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this process may not make device nodes";
    const ToolRun into_null = render({ "--out", null, "--seconds", "0.1", "--save-state", folder.path("x.state") });
    EXPECT_EQ(into_null.exit_status, 0) << into_null.printed;
    EXPECT_EQ(folder.type_of("null"), (mode_t) S_IFCHR);
}

// The tool learns whether the plug-in took a state from the plug-in itself:
// states it wrote are taken, the plain one included; a right wrapper around
// a part the plug-in drops is refused before anything is rendered.
TEST(HostToolFiles, AStateThePlugInDropsIsRefusedAndOnesItTakesAreRendered)
{
    TempFolder folder;
    const juce::File plain = folder.root.getChildFile("plain.state");
    const juce::File driven = folder.root.getChildFile("driven.state");
    ASSERT_EQ(render({ "--out", folder.path("a.wav"), "--seconds", "0.01", "--save-state", plain.getFullPathName() })
                  .exit_status,
              0);
    ASSERT_EQ(render({ "--out", folder.path("b.wav"), "--seconds", "0.01", "--set", "0:1602:1", "--save-state",
                       driven.getFullPathName() })
                  .exit_status,
              0);
    const juce::File random = folder.root.getChildFile("random.state");
    const juce::MemoryBlock random_state = with_component_bytes(contents(plain), random_bytes(3000));
    random.replaceWithData(random_state.getData(), random_state.getSize());
    juce::MemoryBlock other_document;
    juce::AudioProcessor::copyXmlToBinary(juce::XmlElement("OTHER_PLUGIN"), other_document);
    const juce::File other = folder.root.getChildFile("other.state");
    const juce::MemoryBlock other_state = with_component_bytes(contents(plain), other_document);
    other.replaceWithData(other_state.getData(), other_state.getSize());

    const std::pair<juce::File, bool> cases[] = { { plain, true }, { driven, true }, { random, false }, { other, false } };
    for (const auto& [state, taken] : cases)
    {
        SCOPED_TRACE(state.getFileName());
        const juce::File out = folder.root.getChildFile("from-" + state.getFileNameWithoutExtension() + ".wav");
        const ToolRun run = render({ "--out", out.getFullPathName(), "--seconds", "0.1", "--load-state",
                                     state.getFullPathName() });
        EXPECT_EQ(run.exit_status, taken ? 0 : 1) << run.printed;
        EXPECT_EQ(out.existsAsFile(), taken);
        if (! taken)
        {
            EXPECT_TRUE(run.printed.contains("--load-state " + state.getFullPathName()
                                             + ": the plug-in does not take the state in it"))
                << run.printed;
        }
    }
}

TEST(HostToolFiles, AnInputItCannotRenderIsRefusedWithTheOptionAndTheReason)
{
    TempFolder folder;
    const juce::File tone = folder.root.getChildFile("tone.wav");
    write_tone(tone);
    const juce::File cut = folder.root.getChildFile("cut.wav");
    cut.replaceWithData(contents(tone).getData(), 1000);
    // As a tool writing into a pipe leaves a WAV file: its sizes at their most.
    juce::MemoryBlock streamed_bytes = contents(tone);
    const size_t data_size_at = std::string((const char*) streamed_bytes.getData(), 128).find("data") + 4;
    for (const size_t at : { (size_t) 4, data_size_at })
        for (size_t i = 0; i < 4; ++i)
            streamed_bytes[at + i] = (char) 0xff;
    const juce::File streamed = folder.root.getChildFile("streamed.wav");
    streamed.replaceWithData(streamed_bytes.getData(), streamed_bytes.getSize());
    folder.root.getChildFile("empty.wav").create();
    folder.root.getChildFile("text.wav").replaceWithText("no audio here\n");
    folder.root.getChildFile("folder.wav").createDirectory();

    const std::pair<const char*, const char*> cases[] = {
        { "missing.wav", "there is no such file" },
        { "empty.wav", "the file is empty" },
        { "text.wav", "the file holds no audio the tool reads (a WAV or AIFF file)" },
        { "folder.wav", "the path is a folder" },
        { "cut.wav", "the file is shorter than its header says (176400 frames): it holds 224 frames;" },
        { "streamed.wav", "the file is shorter than its header says (1073741823 frames): it holds 176400 frames;" },
    };
    const juce::File out = folder.root.getChildFile("out.wav");
    for (const auto& [name, reason] : cases)
    {
        SCOPED_TRACE(name);
        const ToolRun run = render({ "--in", folder.path(name), "--out", out.getFullPathName() });
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_TRUE(run.printed.contains("--in " + folder.path(name) + ": " + reason)) << run.printed;
        EXPECT_FALSE(out.exists());
    }
    // Only what is rendered is read: the frames a cut file holds render, and
    // past them the file is refused as it is read.
    const ToolRun start = render({ "--in", cut.getFullPathName(), "--out", out.getFullPathName(), "--seconds", "0.001" });
    EXPECT_EQ(start.exit_status, 0) << start.printed;
    const ToolRun streamed_part = render({ "--in", streamed.getFullPathName(), "--out", out.getFullPathName(), "--seconds", "4" });
    EXPECT_EQ(streamed_part.exit_status, 0) << streamed_part.printed;
    const ToolRun past = render({ "--in", cut.getFullPathName(), "--out", out.getFullPathName(), "--seconds", "0.1" });
    EXPECT_TRUE(past.printed.contains("the file is shorter than its header says (176400 frames)")) << past.printed;
}

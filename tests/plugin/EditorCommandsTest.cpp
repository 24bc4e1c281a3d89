/*
 * Drives the processor's editor-command handling through queued COMMAND_POST requests and checks
 * what each run leaves in the shape generator, in the processor and in the posts sent back to the
 * editor. Commands builds a processor whose chain factory creates a FakeChain holding one SG,
 * queues requests on to_engine, runs them with COMMAND_Process_Messages and collects replies with
 * fill_all_posts. RealChainCommands does the same on an Engine_FX_Chain loaded from a
 * StructureDocument, with a fake play head so that processBlock can run. Shapes are told apart by
 * their first segment's level, so a stack's order reads back as small integers. Both fixtures
 * drain posts in their constructor and destructor, so each test sees only the posts its own
 * requests caused.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/support/StructureDocument.h"
#include "plugin/PluginProcessor.h"
#include "plugin/Preferences.h"
#include "shapes/SG.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_SyncTables.h"
#include "shapes/UserFolders.h"
#include "support/FakeChain.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A shape told apart from the others by its level.
std::unique_ptr<VORN_SHAPE_Store> shape(float tag)
{
    auto s = std::make_unique<VORN_SHAPE_Store>();
    // Both end levels equal the tag, so tags() reads y1 back; for example, shape(0.9f) reads as 9.
    s->push_segment({ 0.0f, tag, 0.5f, 0.5f, 1.0f, tag });
    return s;
}

// A processor on a fake chain holding one shape generator (0, 3, 0, 1).
struct Commands
{
    Commands()
        : processor([this](fast_Bezier*, std::vector<SG_Processor*>* knobs) {
              // The constructor body uses chain at once, so it relies on the processor calling
              // this factory during its own construction.
              chain = new FakeChain(knobs);
              return chain;
          })
    {
        // The IDs match the rk, lv, fx and sg that request() writes (0, 3, 0, 1), which is how
        // every request finds this SG.
        target = new SG();
        SG_PARAM_BLOCK& b = *target->block;
        b.ID_RK = 0;
        b.ID_LV = 3;
        b.ID_FX = 0;
        b.ID_SG = 1;
        chain->structure.push_back(target);
        // Posts produced while the chain is set up are thrown away here.
        drain();
    }
    ~Commands() { drain(); }

    // Stack of shapes tagged 0, 1, 2... (tags 0.1 apart).
    void stack(int n, float morph = 0.0f)
    {
        target->shapes.clear();
        for (int i = 0; i < n; ++i)
            target->shapes.push_back(shape(0.1f * (float) i));
        // The morph input is written before Update_Morph runs, so the update sees the new
        // position.
        target->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph;
        target->Update_Morph();
    }
    std::vector<int> tags() const
    {
        std::vector<int> out;
        for (const auto& s : target->shapes)
            out.push_back((int) std::lround(s->segments.at(0).y1 * 10.0f));
        return out;
    }
    float morph() const { return target->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH]; }

    // Returns the queued record so that a test can set text, pending or sg before run(). The
    // pointer stays reachable through to_engine.
    COMMAND_POST& request(int command, int int_a = 0, void* data = nullptr, int int_b = 0, float value_a = 0.0f)
    {
        auto* r = new COMMAND_POST();
        r->command = command;
        r->rk = 0;
        r->lv = 3;
        r->fx = 0;
        r->sg = 1;
        r->int_a = int_a;
        r->int_b = int_b;
        r->value_a = value_a;
        r->data = data;
        processor.to_engine->push_back(r);
        return *r;
    }
    // Runs the queued requests as a block would, and keeps them for inspection.
    void run() { processor.COMMAND_Process_Messages(); }

    struct Sent
    {
        int command;
        int int_a;
        float value_a;
    };
    // Copies the three fields the tests compare and releases each record. A second call returns
    // only what was posted in between.
    std::vector<Sent> drain()
    {
        std::vector<COMMAND_POST*> records;
        processor.fill_all_posts(&records);
        std::vector<Sent> sent;
        for (COMMAND_POST* r : records)
        {
            sent.push_back({ r->command, r->int_a, r->value_a });
            COMMAND_POST_release(r);
        }
        return sent;
    }
    // Empties the reply queue just as drain() does, keeping only the command numbers.
    std::vector<int> numbers()
    {
        std::vector<int> out;
        for (const Sent& s : drain())
            out.push_back(s.command);
        return out;
    }

    // Declared before processor, so its nullptr initializer runs first; the factory's assignment
    // during processor construction is not overwritten afterwards.
    FakeChain* chain = nullptr;
    VornAudioProcessor processor;
    SG* target = nullptr;
};

char* order_block(std::initializer_list<int32_t> order)
{
    // new[] of zero bytes still yields a usable pointer, so an empty order arrives as a non-null
    // block with count 0.
    char* block = new char[order.size() * sizeof(int32_t)];
    // memcpy is skipped for an empty list, whose begin() need not point to storage.
    if (order.size() > 0)
        std::memcpy(block, order.begin(), order.size() * sizeof(int32_t));
    return block;
}
}   // namespace

TEST(EditorCommands, MorphStackEditsPlaceShapesAndKeepTheMorphPosition)
{
    // New shapes carry tag 9.
    struct Case
    {
        const char* what;
        int command;
        int shapes;
        float morph;
        int int_a;
        bool with_shape;
        std::vector<int> tags;
        float morph_after;
    };
    // The expected morph values read as index / (count − 1). Worked example for the replace case:
    // the old shape 0 lands at index 2 of 4, so morph becomes 2/3. For the append case, the new
    // shape is index 3 of 4, so morph becomes 1.
    const Case cases[] = {
        { "insert after shape 0", 1012, 3, 0.0f, 0, true, { 0, 9, 1, 2 }, 0.0f },
        { "insert at a negative place goes second", 1012, 3, 0.0f, -1, true, { 0, 9, 1, 2 }, 0.0f },
        { "insert past the end is cut to the end", 1012, 3, 0.0f, 7, true, { 0, 1, 2, 9 }, 0.0f },
        { "insert at the end of the morph follows the appended shape", 1012, 3, 1.0f, 0, true, { 0, 9, 1, 2 }, 1.0f / 3.0f },
        { "duplicate the current shape after shape 0", 1027, 3, 0.0f, 0, false, { 0, 0, 1, 2 }, 1.0f / 3.0f },
        { "replace the current shape, keep the old one", 1028, 3, 0.0f, 1, true, { 9, 1, 0, 2 }, 2.0f / 3.0f },
        { "append from the library selects it", 1029, 3, 0.0f, 0, true, { 0, 1, 2, 9 }, 1.0f },
        { "remove shape 0 of two at the end", 1030, 2, 1.0f, 0, false, { 1 }, 1.0f },
        { "remove before the current one moves on", 1030, 3, 0.5f, 0, false, { 1, 2 }, 1.0f },
        { "remove an index outside the stack", 1030, 3, 0.0f, 3, false, { 0, 1, 2 }, 0.0f },
        { "remove from a single shape", 1030, 1, 0.0f, 0, false, { 0 }, 0.0f },
    };
    for (const Case& c : cases)
    {
        Commands t;
        t.stack(c.shapes, c.morph);
        t.request(c.command, c.int_a, c.with_shape ? shape(0.9f).release() : nullptr);
        t.run();
        EXPECT_EQ(t.tags(), c.tags) << c.what;
        EXPECT_FLOAT_EQ(t.morph(), c.morph_after) << c.what;
        EXPECT_EQ(t.processor.to_engine->front()->data, nullptr) << c.what;
        EXPECT_FALSE(t.processor.to_engine->front()->pending) << c.what;
    }
}

TEST(EditorCommands, FullOrEmptyStacksRefuseNewShapesAndStillFreeThem)
{
    struct Case
    {
        int command;
        int shapes;
        bool with_shape;
    };
    // Ten shapes is the stack these cases treat as full. An empty stack has no current shape to
    // duplicate or replace.
    const Case cases[] = {
        { 1012, 10, true }, { 1027, 10, false }, { 1028, 10, true }, { 1029, 10, true },
        { 1027, 0, false }, { 1028, 0, true },
    };
    for (const Case& c : cases)
    {
        Commands t;
        t.stack(c.shapes);
        COMMAND_POST& r = t.request(c.command, 0, c.with_shape ? shape(0.9f).release() : nullptr);
        t.run();
        EXPECT_EQ((int) t.target->shapes.size(), c.shapes) << c.command;
        // A null data field shows that the refused shape was taken off the request rather than
        // left on it.
        EXPECT_EQ(r.data, nullptr) << c.command;
        EXPECT_FALSE(r.pending) << c.command;
        // A refusal posts nothing back to the editor.
        EXPECT_TRUE(t.numbers().empty()) << c.command;
    }
}

TEST(EditorCommands, ReorderTakesOnlyOrdersThatNameEachShapeOnce)
{
    struct Case
    {
        std::initializer_list<int32_t> order;
        std::vector<int> tags;
        float morph_after;
    };
    // Only the first order names every index 0 to 2 exactly once. The others repeat an index, go
    // out of range, go negative, name four shapes or name none, and each leaves the stack and the
    // morph unchanged. Worked example for the accepted order: morph 0 sat on tag 0, which moves to
    // index 1 of 3, so morph follows to 0.5.
    const Case cases[] = {
        { { 2, 0, 1 }, { 2, 0, 1 }, 0.5f },
        { { 0, 0, 1 }, { 0, 1, 2 }, 0.0f },
        { { 0, 1, 3 }, { 0, 1, 2 }, 0.0f },
        { { 0, -1, 1 }, { 0, 1, 2 }, 0.0f },
        { { 3, 2, 1, 0 }, { 0, 1, 2 }, 0.0f },
        { {}, { 0, 1, 2 }, 0.0f },
    };
    for (const Case& c : cases)
    {
        Commands t;
        t.stack(3);
        // int_a carries the count and data carries the int32 order block.
        t.request(1031, (int) c.order.size(), order_block(c.order));
        t.run();
        EXPECT_EQ(t.tags(), c.tags) << c.order.size();
        EXPECT_FLOAT_EQ(t.morph(), c.morph_after);
    }
}

TEST(EditorCommands, LoadingAShapeGeneratorTakesItsShapesAndHighlightsEachInOrder)
{
    Commands t;
    t.stack(3);
    auto* source = new SG();
    // Clearing first makes the loaded stack exactly the two shapes pushed next.
    source->shapes.clear();
    source->shapes.push_back(shape(0.5f));
    source->shapes.push_back(shape(0.6f));
    t.request(1025, 0, source);
    t.run();
    EXPECT_EQ(t.tags(), (std::vector<int>{ 5, 6 }));
    std::vector<int> highlighted;
    std::vector<int> numbers;
    for (const auto& s : t.drain())
    {
        numbers.push_back(s.command);
        if (s.command == 502)
            highlighted.push_back(s.int_a);
    }
    // One 502 post follows per loaded shape, and its int_a is that shape's index.
    EXPECT_EQ(numbers, (std::vector<int>{ 521, 536, 502, 502 }));
    EXPECT_EQ(highlighted, (std::vector<int>{ 0, 1 }));
}

TEST(EditorCommands, GridSizesFollowTheLinkAndStayInTheRangeADocumentHolds)
{
    struct Case
    {
        int command;
        int link;
        int value;
        int x;
        int y;
    };
    // Both axes start at 4. With link 1, both take the value; with link 0, only the command's own
    // axis changes (1035 moves x, 1036 moves y). Values are clamped to 2..64, so 0 and -5 give 2,
    // 65 and 1000 give 64, and 1 gives 2.
    const Case cases[] = {
        { 1035, 1, 8, 8, 8 },  { 1035, 0, 8, 8, 4 },   { 1036, 1, 6, 6, 6 },  { 1036, 0, 6, 4, 6 },
        { 1035, 0, 0, 2, 4 },  { 1035, 1, 1, 2, 2 },   { 1036, 0, 1, 4, 2 },  { 1036, 0, -5, 4, 2 },
        { 1035, 0, 65, 64, 4 }, { 1036, 1, 1000, 64, 64 }, { 1035, 0, 2, 2, 4 }, { 1036, 0, 64, 4, 64 },
    };
    for (const Case& c : cases)
    {
        Commands t;
        SG_PARAM_BLOCK& b = *t.target->block;
        b.SG_GRID_X = b.SG_GRID_Y = 4;
        b.SG_GRID_XY_LINK = c.link;
        t.request(c.command, c.value);
        t.run();
        EXPECT_EQ(b.SG_GRID_X, c.x);
        EXPECT_EQ(b.SG_GRID_Y, c.y);
    }
}

TEST(EditorCommands, OnlyPendingEditorRequestsRunAndAreMarkedDone)
{
    Commands t;
    COMMAND_POST& below = t.request(1001);
    COMMAND_POST& above = t.request(1043);
    // The text is checked after the run to show that this request was left untouched.
    below.text = COMMAND_POST_make_text("kept", 16);
    COMMAND_POST& done = t.request(1034, 3);
    // A request already marked not pending is skipped by the run.
    done.pending = false;
    COMMAND_POST& pencil = t.request(1034, 2);
    t.run();
    // Commands 1001 and 1043 lie outside what this run handles, so both stay pending.
    EXPECT_TRUE(below.pending);
    EXPECT_STREQ(below.text, "kept");
    EXPECT_TRUE(above.pending);
    EXPECT_FALSE(pencil.pending);
    // The last pending pencil request sets the mode to 2.
    EXPECT_EQ(t.target->block->SG_PENCIL_MODE, 2);
}

TEST(EditorCommands, ModulatorOnAnInputOutsideTheEighteenIsRefused)
{
    // Valid inputs are 0 to 17. Any other index adds no modulator, so the structure keeps its
    // single SG.
    for (int input : { -1, 18, 1000 })
    {
        Commands t;
        // int_b 1 asks for a connection, matching send() in the real-chain fixture.
        t.request(1040, input, nullptr, 1);
        t.run();
        EXPECT_EQ(t.chain->structure.size(), 1u) << input;
    }
}

TEST(EditorCommands, OpeningAnUnknownShapeGeneratorKeepsTheIdentityAndSendsNothing)
{
    Commands t;
    COMMAND_POST& r = t.request(1002);
    // No SG with number 7 exists at this address.
    r.sg = 7;
    t.run();
    // The editor counts as open even though no generator was found, and edited_sg stays -1.
    EXPECT_TRUE(t.processor.shape_editor_open);
    EXPECT_EQ(t.processor.edited_sg, -1);
    EXPECT_TRUE(t.numbers().empty());
}

TEST(EditorCommands, OpeningAndClosingTheShapeEditorSendsTheShapeGeneratorThenTheClose)
{
    Commands t;
    t.stack(3, 0.5f);
    t.request(1002);
    t.run();
    EXPECT_TRUE(t.processor.shape_editor_open);
    EXPECT_EQ(t.processor.edited_lv, 3);
    EXPECT_EQ(t.processor.edited_sg, 1);
    EXPECT_EQ(t.numbers(), (std::vector<int>{ 521, 530 }));

    t.request(1008);
    t.run();
    EXPECT_FALSE(t.processor.shape_editor_open);
    EXPECT_EQ(t.processor.edited_sg, -1);
    EXPECT_EQ(t.numbers(), (std::vector<int>{ 539 }));
}

TEST(EditorCommands, PhaseScaleIsSetOnAnExistingShapeOnly)
{
    Commands t;
    t.stack(2);
    // Only the first request names an existing shape with a usable value. Index 2 is past the two
    // shapes, and NaN is refused.
    t.request(1042, 1, nullptr, 0, 0.25f);
    t.request(1042, 2, nullptr, 0, 0.5f);
    t.request(1042, 0, nullptr, 0, std::nanf(""));
    t.run();
    EXPECT_FLOAT_EQ(t.target->shapes[1]->SP, 0.25f);
    // Shape 0 keeps an SP of 1.0 despite the NaN request.
    EXPECT_FLOAT_EQ(t.target->shapes[0]->SP, 1.0f);
    EXPECT_EQ(t.numbers(), (std::vector<int>{ 535, 535 }));
}

TEST(EditorCommands, PresetBarStateIsKeptForTheNextEditor)
{
    Commands t;
    t.request(1015, 1);
    t.request(1016, 0);
    t.request(1017, 2);
    t.request(1018, 1);
    t.request(1019, 2);
    t.request(1014).text = COMMAND_POST_make_text("Deep Space", 512);
    t.run();
    EXPECT_TRUE(t.processor.preset_bar.panel_1);
    EXPECT_FALSE(t.processor.preset_bar.panel_2);
    EXPECT_EQ(t.processor.preset_bar.meter, 2);
    EXPECT_TRUE(t.processor.preset_bar.modified);
    EXPECT_EQ(t.chain->editor_load_mode, 2);
    EXPECT_EQ(t.chain->current_preset_name, "Deep Space");
    EXPECT_EQ(t.processor.to_engine->back()->text, nullptr);
}

TEST(EditorCommands, MidiThruSwitchIsWrittenTakenAtOnceAndReported)
{
    Commands t;
    ASSERT_FALSE(t.processor.midi_thru);
    // int_a names the preference and int_b the new switch state.
    t.request(1005, Preferences::MidiThru, nullptr, 1);
    t.run();
    EXPECT_TRUE(t.processor.midi_thru);
    // The switch is written to the preference file as "ON", and "OFF" after it is switched back.
    EXPECT_EQ(Preferences::file(Preferences::MidiThru).loadFileAsString(), "ON");
    const auto sent = t.drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 540);
    EXPECT_EQ(sent[0].int_a, Preferences::MidiThru);

    t.request(1005, Preferences::MidiThru, nullptr, 0);
    // Preference 7 is not MIDI thru, so this request adds no second 540 post.
    t.request(1005, 7, nullptr, 1);
    t.run();
    EXPECT_FALSE(t.processor.midi_thru);
    EXPECT_EQ(Preferences::file(Preferences::MidiThru).loadFileAsString(), "OFF");
    EXPECT_EQ(t.numbers(), (std::vector<int>{ 540 }));
}

namespace
{
// A small structure: (0, 0) drives the first parameter of a slot, so
// whatever feeds it stays connected through a rebuild.
juce::MemoryBlock one_curve()
{
    StructureDocument doc;
    doc.slot(6);
    doc.sg(0, 0);
    doc.param(0, 0, 0, 0);
    return doc.block();
}

// A processor on a real chain, playing at 120 bpm in 4/4 (a bar of 2 s).
struct RealChainCommands
{
    // The chain is created by the factory during processor construction and is then loaded with
    // the structure and the editor knobs.
    explicit RealChainCommands(const juce::MemoryBlock& structure = one_curve())
        : processor([this](fast_Bezier* table, std::vector<SG_Processor*>* knobs) {
              chain = new Engine_FX_Chain(0, 0, -1, table, knobs, nullptr);
              return chain;
          })
    {
        chain->Load_Vorn_FX_and_send_to_GUI_from_Block(structure, processor.editor_knobs);
        // The target is renamed "Cut" because connected modulators take their names from it, such
        // as "Mixer:Cut".
        SG_copy_text(target().block->SG_NAME, "Cut");
        // The play head is attached before prepareToPlay, so the first block already sees a tempo.
        processor.setPlayHead(&play_head);
        processor.prepareToPlay(kRate, kBlock);
        drain();
    }
    ~RealChainCommands() { drain(); }

    // Returns the SG numbered 0 at address (0, 0, 0), which the structure is expected to hold.
    SG& target() { return *chain->find_structure_sg(0, 0, 0, 0); }
    // Returns null once a rebuild no longer holds that number.
    SG* numbered(int number) { return chain->find_structure_sg(0, 0, 0, number); }
    // Queues a request for the next block, as the exchange hands it over.
    void request(int command, int sg, int int_a, int int_b = 0, float value_a = 0.0f)
    {
        auto* r = new COMMAND_POST();
        r->command = command;
        r->rk = r->lv = r->fx = 0;
        r->sg = sg;
        r->int_a = int_a;
        r->int_b = int_b;
        r->value_a = value_a;
        processor.to_engine->push_back(r);
    }
    // A block with no editor open drops the queued requests, so the test runs
    // them first, as the start of a block does while an editor is open.
    void block()
    {
        processor.COMMAND_Process_Messages();
        // The buffer is cleared stereo silence; only the generators' state matters here.
        juce::AudioBuffer<float> buffer(2, kBlock);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
        // The play head moves on by one block, that is, 512 samples at 44.1 kHz.
        play_head.advance(kBlock, kRate);
    }
    // Linear search by SG_NAME, returning null when no generator has that name; the tests use this
    // to see a modulator vanish.
    const SG* named(const char* name) const
    {
        for (const SG* sg : chain->structure)
            if (std::strcmp(sg->block->SG_NAME, name) == 0)
                return sg;
        return nullptr;
    }
    void send(int input, int connect)
    {
        // int_a is the input and int_b is 1 to connect or 0 to disconnect. The request runs at
        // once, with no audio block.
        request(1040, 0, input, connect);
        processor.COMMAND_Process_Messages();
    }
    // The shape editor opens shape generator `number` of level 0.
    void open(int number)
    {
        auto* r = new COMMAND_POST();
        r->command = 1002;
        r->rk = r->lv = r->fx = 0;
        r->sg = number;
        processor.to_engine->push_back(r);
        processor.COMMAND_Process_Messages();
    }
    const SG* edited() const
    {
        // Looks up the generator the processor records as edited. After a removal, this shows
        // whether the processor's numbers still point at the same SG.
        return chain->find_structure_sg(processor.edited_rk, processor.edited_lv, 0, processor.edited_sg);
    }
    void drain()
    {
        std::vector<COMMAND_POST*> records;
        processor.COMMAND_get_ENGINE_POST_to_GUI(&records);
        for (COMMAND_POST* r : records)
            COMMAND_POST_release(r);
    }

    // At 120 bpm a beat lasts 0.5 s, so a 4/4 bar lasts 2 s, or 88200 samples at this rate.
    static constexpr double kRate = 44100.0;
    static constexpr int kBlock = 512;
    Engine_FX_Chain* chain = nullptr;
    FakePlayHead play_head;
    VornAudioProcessor processor;
};

// Every input value of sg set to v, as its knob shows it.
void set_input(SG& sg, int input, float v)
{
    SG_PARAM_BLOCK& b = *sg.block;
    // All three values are written, so that neither the knob nor the engine side keeps an older
    // value.
    b.SGC_GUI_CURRENT_IN[input] = b.SGC_GUI_CURRENT_OUT[input] = b.SGC_GUI_FOLLOW_OUT[input] = v;
}

// Seconds per cycle of a tempo-synced generator running at 44.1 kHz.
double period_seconds(const SG& sg) { return 1.0 / (sg.block->phase_rate * RealChainCommands::kRate); }
}   // namespace

TEST(EditorCommands, RateKnobOfAGeneratorJustOpenedSetsItsPeriodInTheNextBlock)
{
    RealChainCommands t;
    SG& lfo = t.target();
    lfo.block->SG_MODE = 1;
    lfo.block->SG_SYNC = 2;
    // SG_SYNC 2 and the sync input at 2/9 put the generator on tempo, so its period becomes a
    // multiple of the 2 s bar.
    set_input(lfo, SG_INPUT_SYNC, 2.0f / 9.0f);   // tempo sync
    set_input(lfo, SG_INPUT_RATE, 0.0f);
    t.block();
    const double bar = 2.0;
    ASSERT_NEAR(period_seconds(lfo), mult_values[SG_Processor::rate_step(0.0f)] * bar, 1e-9);

    // The editor is opened in its own block before the rate knob is sent.
    t.request(1002, 0, 0);
    t.block();
    const float rate = 0.5f;
    t.request(1039, 0, SG_INPUT_RATE, 0, rate);
    t.block();
    EXPECT_NEAR(period_seconds(lfo), mult_values[SG_Processor::rate_step(rate)] * bar, 1e-9);
    // Guards the test: if both rates fell on the same step, the period check above would prove
    // nothing.
    EXPECT_NE(SG_Processor::rate_step(rate), SG_Processor::rate_step(0.0f));
}

TEST(EditorCommands, KnobOfAnOpenGeneratorThatARebuildNoLongerReachesWritesNothing)
{
    // (0, 1) feeds the Other input of (0, 0) and forms a loop with (0, 2):
    // when (0, 0) takes a new Other modulator, the loop is kept but unreached.
    StructureDocument doc = StructureDocument::modulator_loop();
    RealChainCommands t(doc.block());

    t.request(1002, 1, 0);
    // This first connection triggers a rebuild that still reaches (0, 1), so the editor stays on a
    // generator in use.
    t.request(1040, 0, SG_INPUT_MIXER, 1);   // a rebuild that still reaches (0, 1)
    t.block();
    t.request(1040, 0, SG_INPUT_OTHER, 1);
    t.block();
    SG* kept = t.numbered(1);
    ASSERT_NE(kept, nullptr);
    // Confirms that the new Other modulator replaced (0, 1) on that input, leaving (0, 1)
    // unreached.
    ASSERT_NE(t.target().block->SGC_P[SG_INPUT_OTHER], 1) << "the new modulator took the input";
    const float before = kept->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE];

    // Both knob requests address the unreached (0, 1), and neither may change its rate input.
    t.request(1039, 1, SG_INPUT_RATE, 0, 0.7f);
    t.request(1041, 1, SG_INPUT_RATE, 0, 0.7f);
    t.block();
    EXPECT_EQ(kept->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE], before);
}

TEST(EditorCommands, ConnectedModulatorTakesItsNameUnitAndPlaceFromTheInput)
{
    struct Case
    {
        int input;
        float proc;
        int sync;
        const char* name;
        int unit;
        float default_value;
    };
    // Each case sets the target's proc follow value and sync, connects one input, and expects the
    // added modulator's name, unit and default. Disconnecting then removes that modulator by name
    // and sets the input's link back to -1.
    const Case cases[] = {
        { SG_INPUT_OTHER, 0.4f, 0, "Mult10:Cut", 44, 0.0f },
        { SG_INPUT_RATE, 0.0f, 3, "LFO Rate:Cut", 2, 0.81f },
        { SG_INPUT_RATE, 0.0f, 12, "LFO Rate:Cut", 0, 0.81f },
        { SG_INPUT_MIXER, 0.0f, 0, "Mixer:Cut", 8, 0.5f },
    };
    for (const Case& c : cases)
    {
        RealChainCommands t;
        t.target().block->SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC] = c.proc;
        t.target().block->SG_SYNC = c.sync;
        t.send(c.input, 1);
        const SG* added = t.named(c.name);
        ASSERT_NE(added, nullptr) << c.name;
        EXPECT_EQ(added->block->SG_UNIT, c.unit) << c.name;
        EXPECT_EQ(added->block->SG_MODE, 0);
        EXPECT_FLOAT_EQ(added->block->SG_GUI_POS_DEFAULT, c.default_value);
        // The target's SGC_P entry for the input holds the new modulator's ID_SG.
        EXPECT_EQ(t.target().block->SGC_P[c.input], added->block->ID_SG);

        t.send(c.input, 0);
        EXPECT_EQ(t.named(c.name), nullptr) << c.name;
        EXPECT_EQ(t.target().block->SGC_P[c.input], -1);
    }
}

TEST(EditorCommands, ASaveIsConfirmedWithTheNameOnlyWhenWrittenAndReportedWhenNot)
{
    Commands t;
    juce::String folder, unused;
    _get_path_ZOLT_CURRENT_PLUGIN_Presets(folder, unused);
    const juce::File written(folder + "Saved By Test.txt");
    written.deleteFile();

    t.request(1011, 1).text = COMMAND_POST_make_text((folder + "Saved By Test.txt").toRawUTF8(), 512);
    // A path outside the presets folder is refused, and the refusal is reported with post 520.
    t.request(1011, 1).text = COMMAND_POST_make_text("/tmp/outside the presets.txt", 512);
    t.run();
    std::vector<COMMAND_POST*> records;
    t.processor.fill_all_posts(&records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->command, 506);
    // The confirmation carries the preset's name, without its folder or extension.
    EXPECT_STREQ(records[0]->text, "Saved By Test");
    EXPECT_EQ(records[1]->command, 520);
    for (COMMAND_POST* r : records)
        COMMAND_POST_release(r);
    EXPECT_TRUE(written.existsAsFile());
    written.deleteFile();
}

TEST(EditorCommands, RemovingAModulatorKeepsTheShapeEditorOnItsGeneratorUnderItsNewNumber)
{
    RealChainCommands t;
    t.send(SG_INPUT_RATE, 1);
    t.send(SG_INPUT_MIXER, 1);
    const int rate = t.target().block->SGC_P[SG_INPUT_RATE];
    const int mixer = t.target().block->SGC_P[SG_INPUT_MIXER];
    // The rate modulator was connected first, so it holds the lower number.
    ASSERT_LT(rate, mixer);
    const SG* mixer_sg = t.chain->find_structure_sg(0, 0, 0, mixer);
    t.open(mixer);
    ASSERT_EQ(t.edited(), mixer_sg);

    t.send(SG_INPUT_RATE, 0);   // the lower number goes: the mixer's moves down
    // The same SG object is checked, so the number moved while the generator stayed put.
    EXPECT_EQ(mixer_sg->block->ID_SG, mixer - 1);
    EXPECT_EQ(t.processor.edited_sg, mixer - 1);
    EXPECT_EQ(t.chain->edited_sg, mixer - 1);
    EXPECT_EQ(t.edited(), mixer_sg);

    t.send(SG_INPUT_MIXER, 0);   // the edited generator itself goes
    EXPECT_EQ(t.processor.edited_sg, -1);
    EXPECT_EQ(t.chain->edited_sg, -1);
    EXPECT_EQ(t.edited(), nullptr);
    // The close request carries no address, and it still closes the editor after its generator has
    // been removed.
    auto* close = new COMMAND_POST();
    close->command = 1008;
    t.processor.to_engine->push_back(close);
    t.processor.COMMAND_Process_Messages();
    EXPECT_FALSE(t.processor.shape_editor_open);
}

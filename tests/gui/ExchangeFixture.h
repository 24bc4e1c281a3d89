// A processor with a fake chain, its editor and a stand-in root component,
// for tests of the exchange of records between the two.
#pragma once

#include "gui/EngineExchange.h"
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/FakeChain.h"
#include "support/gui/FakeUiServices.h"

#include <atomic>
#include <memory>
#include <vector>

// The exchange's and the processor's millisecond clock, stepped by the tests.
inline uint32_t fake_now = 0;
inline uint32_t fake_clock() { return fake_now; }

// A root component stand-in: handles (or, when asked, ignores) what arrives
// and checks the engine's numbered records come in order, once each.
struct TestClient : ExchangeClient, POST_COMMAND
{
    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override
    {
        for (COMMAND_POST* record : *inbox)
        {
            if (! handle || ! record->pending)
                continue;
            record->pending = false;
            if (record->command != 509)
                continue;
            if (record->int_a != next_sequence)
                ++out_of_order;
            next_sequence = record->int_a + 1;
            ++delivered;
        }
    }
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) override { fill_all_posts(requests); }
    void set_engine_running(bool running) override { engine_running = running; }

    void request(int value) { ___POST(1021, false, 0, 0, 0, 0, 0, 0, 0, value, 0, 0, nullptr, nullptr); }

    bool handle = true;
    bool engine_running = false;
    int next_sequence = 0;
    std::atomic<int> delivered { 0 };
    int out_of_order = 0;
};

struct ExchangeFixture
{
    explicit ExchangeFixture(bool with_host_parameter = false)
        : processor([this, with_host_parameter](fast_Bezier*, std::vector<SG_Processor*>* knobs) {
              return chain = new FakeChain(knobs, with_host_parameter);
          })
    {
        fake_now = 50000;
        processor.enableAllBuses();
        processor.set_clock(fake_clock);
        processor.prepareToPlay(44100.0, 256);
        editor.reset(static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
        exchange().set_clock(fake_clock);
    }

    ~ExchangeFixture()
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    EngineExchange& exchange() { return editor->engine_exchange(); }

    void block()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
    }

    bool tick() { return exchange().tick(&client); }

    size_t pending_requests() const
    {
        size_t pending = 0;
        for (COMMAND_POST* record : *processor.to_engine)
            pending += record->pending;
        return pending;
    }

    FakeChain* chain = nullptr;
    VornAudioProcessor processor;
    std::unique_ptr<VornAudioProcessorEditor> editor;
    TestClient client;
    FakeUiServices silent_dialogs;   // tests never open the system's message boxes
};

#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <thread>

// A thread standing in for a view's render thread in stress tests: it builds
// frames with `frame` (true when one was built) until it is destroyed, while
// the test changes the view on the message thread.
class RenderThreadStandIn
{
public:
    explicit RenderThreadStandIn(std::function<bool()> frame)
        : thread([this, build = std::move(frame)] {
              while (! stop)
                  if (build())
                      ++frames;
          })
    {
    }
    ~RenderThreadStandIn()
    {
        stop = true;
        thread.join();
    }
    RenderThreadStandIn(const RenderThreadStandIn&) = delete;
    RenderThreadStandIn& operator=(const RenderThreadStandIn&) = delete;

    // Waits, within a generous bound, until `count` frames were built; returns
    // the frames built so far.
    int wait_for_frames(int count)
    {
        const uint32_t deadline = juce::Time::getMillisecondCounter() + kBoundMs;
        while (frames < count && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();
        return frames;
    }

private:
    static constexpr uint32_t kBoundMs = 5000;

    std::atomic<bool> stop { false };
    std::atomic<int> frames { 0 };
    std::thread thread;
};

#include "plugin/HandOver.h"

#include <chrono>
#include <ctime>

namespace
{
timespec realtime_after(int ms)
{
    timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += ms / 1000;
    t.tv_nsec += (long) (ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L)
    {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
    return t;
}
}   // namespace

// Where the system has no priority inheritance the lock stays an ordinary
// one: the holders' short copies still bound the block's wait.
HandOver::HandOver()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    if (pthread_mutex_init(&lock, &attributes) != 0)
        pthread_mutex_init(&lock, nullptr);
    pthread_mutexattr_destroy(&attributes);
}

HandOver::~HandOver() { pthread_mutex_destroy(&lock); }

bool HandOver::begin_block(int max_wait_ms)
{
    if (pthread_mutex_trylock(&lock) != 0)
    {
        // The clock is read only when the block has to wait. The bound is on
        // the system clock, the one the lock's timed wait takes.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point waiting_since = Clock::now();
        const timespec deadline = realtime_after(max_wait_ms);
        if (pthread_mutex_timedlock(&lock, &deadline) != 0)
            return false;
        // Only the audio thread writes it.
        const int64_t waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - waiting_since).count();
        if (waited > longest_wait_us.load())
            longest_wait_us.store(waited);
    }
    if (! restoring.load())
        return true;
    pthread_mutex_unlock(&lock);
    return false;
}

void HandOver::end_block() { pthread_mutex_unlock(&lock); }

bool HandOver::try_begin_exchange()
{
    if (pthread_mutex_trylock(&lock) != 0)
        return false;
    if (! restoring.load())
        return true;
    pthread_mutex_unlock(&lock);
    return false;
}

void HandOver::end_exchange() { pthread_mutex_unlock(&lock); }

// Had through the lock, so the block that was running has ended; every
// later block, exchange or save finds the flag and leaves the engine alone.
bool HandOver::try_begin_restore()
{
    if (! try_begin_exchange())
        return false;
    restoring.store(true);
    pthread_mutex_unlock(&lock);
    return true;
}

void HandOver::end_restore() { restoring.store(false); }

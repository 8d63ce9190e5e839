#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program when a step takes longer than it may: a step that never returns
// (an endless loop in the event loop) cannot fail a test any other way. The watchdog prints
// what it was guarding and aborts once the bound has passed; it stands down when destroyed.
class Watchdog {
public:
    Watchdog(std::chrono::milliseconds bound, std::string what)
        : m_what(std::move(what)), m_thread([this, bound] { watch(bound); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    void watch(std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, bound, [this] { return m_done; }))
            return;
        std::fprintf(stderr, "Watchdog: %s did not finish within %lld ms; aborting.\n", m_what.c_str(),
                     static_cast<long long>(bound.count()));
        std::fflush(stderr);
        std::abort();
    }

    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last: started once the rest is ready
};

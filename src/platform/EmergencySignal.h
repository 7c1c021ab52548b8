#pragma once

#include <atomic>
#include <string>

namespace wl {

// SIGUSR1 as an emergency stop request, for a hardware button or a site's own control system:
// the handler only raises an atomic flag, which the engine takes in its next output cycle, so
// the stop never waits for the main thread or a lock.
//
// Thread: construct and destroy on the main thread; `take` on the engine; the handler on any.
// One instance per process. Never allocates after construction.
class EmergencySignal {
  public:
    EmergencySignal();
    ~EmergencySignal();
    EmergencySignal(const EmergencySignal&) = delete;
    EmergencySignal& operator=(const EmergencySignal&) = delete;

    // True once for each time the signal arrived since the last call (arrivals in between count
    // as one).
    bool take() { return raised_.exchange(false, std::memory_order_acq_rel); }

    // Why the signal could not be caught, empty when it is.
    const std::string& failureReason() const { return failureReason_; }

  private:
    static_assert(std::atomic<bool>::is_always_lock_free,
                  "the signal handler needs a lock-free flag");
    static void onSignal(int);

    std::atomic<bool> raised_{false};
    std::string failureReason_;
};

}  // namespace wl

#include "platform/EmergencySignal.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace wl {

namespace {

// The only process-wide state: a signal handler can reach nothing else.
std::atomic<EmergencySignal*> installed{nullptr};

}  // namespace

void EmergencySignal::onSignal(int) {
    if (EmergencySignal* signal = installed.load(std::memory_order_acquire)) {
        signal->raised_.store(true, std::memory_order_release);
    }
}

EmergencySignal::EmergencySignal() {
    installed.store(this, std::memory_order_release);
    struct sigaction action {};
    action.sa_handler = &EmergencySignal::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGUSR1, &action, nullptr) != 0) {
        failureReason_ = std::string("cannot catch SIGUSR1: ") + std::strerror(errno);
    }
}

EmergencySignal::~EmergencySignal() {
    // A late request must not end the program as the default action would, without its close.
    std::signal(SIGUSR1, SIG_IGN);
    installed.store(nullptr, std::memory_order_release);
}

}  // namespace wl

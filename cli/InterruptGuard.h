// SPDX-License-Identifier: MIT
#pragma once
// Lets a long write end cleanly on Ctrl+C (or a terminating signal): while a guard lives, the
// signal only marks that it came; the work looks at Check() between palettes, which throws,
// its temporary file is deleted as the exception passes, and the command then ends by the
// same signal as it would have without the guard.

#include <csignal>
#include <cstddef>
#include <cstdlib>

namespace tesmo::cli {

class InterruptGuard {
 public:
  // Not a std::exception, so that nothing that reports errors takes it for one.
  struct Interrupted {};

  InterruptGuard() {
    received_ = 0;
    for (std::size_t i = 0; i < kCount; ++i) previous_[i] = std::signal(kSignals[i], &Mark);
  }
  ~InterruptGuard() {
    for (std::size_t i = 0; i < kCount; ++i) std::signal(kSignals[i], previous_[i]);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // Throws Interrupted once a signal came.
  static void Check() {
    if (received_ != 0) throw Interrupted();
  }

  // Ends the process by the signal that came, as it would have ended without the guard.
  [[noreturn]] void Reraise() {
    const int signal = received_;
    for (std::size_t i = 0; i < kCount; ++i) std::signal(kSignals[i], SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
  }

 private:
  static void Mark(int signal) { received_ = signal; }

#ifdef SIGHUP
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#else
  // Windows: Ctrl+C and Ctrl+Break (which the C runtime reports as SIGINT) and SIGTERM.
  static constexpr int kSignals[] = {SIGINT, SIGTERM};
#endif
  static constexpr std::size_t kCount = sizeof kSignals / sizeof kSignals[0];
  static inline volatile std::sig_atomic_t received_ = 0;
  void (*previous_[kCount])(int) = {};
};

}  // namespace tesmo::cli

// Test support: handling the thread's window messages for a while, or until a
// condition holds, as a program's message loop would.
#pragma once

#include <chrono>
#include <thread>

#include "win32.h"

inline void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  MSG m;
  while (std::chrono::steady_clock::now() < end) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Handles messages until the condition holds (or the time is up).
template <typename Condition>
bool PumpUntil(Condition done, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 20) {
    Pump(20);
    if (done()) return true;
  }
  return false;
}

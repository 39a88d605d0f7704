// The lock that keeps a reading sequence on a Segbase unit whole across threads.
#include "segbase_sequence.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "segbase.h"
#include "win32.h"

namespace volmark {
namespace {

// How long a waiting thread sleeps before it looks again for messages sent to it.
constexpr std::chrono::milliseconds kAnswerInterval{5};

struct SequenceLock {
  std::mutex guard;
  std::condition_variable freed;
  std::thread::id holder;
  int depth = 0;
};

SequenceLock& Lock() {
  static SequenceLock lock;
  return lock;
}

// A peek that leaves the queue as it is still hands the messages sent by other threads
// to their windows.
void SentMessagesAnswer() {
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace

void SegbaseSequenceTake() {
  SequenceLock& lock = Lock();
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> held(lock.guard);
  while (lock.depth > 0 && lock.holder != self) {
    if (lock.freed.wait_for(held, kAnswerInterval, [&lock] { return lock.depth == 0; })) break;
    held.unlock();
    SentMessagesAnswer();
    held.lock();
  }
  lock.holder = self;
  ++lock.depth;
}

void SegbaseSequenceFree() {
  SequenceLock& lock = Lock();
  std::lock_guard<std::mutex> held(lock.guard);
  if (lock.depth == 0 || lock.holder != std::this_thread::get_id()) return;
  if (--lock.depth > 0) return;
  lock.holder = std::thread::id();
  lock.freed.notify_all();
}

int32_t SegbaseUnitOpenAndName(int32_t unit, const char* path, char* name, int32_t size, bool* opened) {
  SegbaseSequence sequence;
  if (opened) *opened = false;
  if (name && size > 0) std::memset(name, 0, static_cast<size_t>(size));
  const int32_t result = DataBaseUnitOpen(unit, path, 0);
  if (result < 0) return result;
  if (opened) *opened = true;
  if (!name || size < 65) return -1;
  return DataBaseNameRead(unit, 0, 1, name, 64);
}

}  // namespace volmark

// The file faults of tests: one fault at a time, asked by the open, write and
// replacement calls of the files it names.
#include "file_faults.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "platform_file_faults.h"
#include "tarvo_export.h"

namespace platform {
namespace {

struct Fault {
  std::mutex lock;
  std::string part;  // lower case; empty: no fault
  DWORD error = 0;
  DWORD left = 0;  // bytes still written before the disk is full
};

Fault& TheFault() {
  static Fault* fault = new Fault;  // asked by handles that close during static destruction
  return *fault;
}

std::atomic<bool> g_set{false};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool DiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

}  // namespace

bool FileFaultApplies(const std::string& linuxPath) {
  if (!g_set.load(std::memory_order_acquire)) return false;
  Fault& f = TheFault();
  std::lock_guard<std::mutex> guard(f.lock);
  return !f.part.empty() && Lower(linuxPath).find(f.part) != std::string::npos;
}

DWORD FileFaultOpenError() {
  Fault& f = TheFault();
  std::lock_guard<std::mutex> guard(f.lock);
  return f.part.empty() || DiskFull(f.error) ? 0 : f.error;
}

DWORD FileFaultWriteAllowance(DWORD size, DWORD* error) {
  Fault& f = TheFault();
  std::lock_guard<std::mutex> guard(f.lock);
  if (f.part.empty()) return size;
  *error = f.error;
  if (!DiskFull(f.error)) return 0;
  const DWORD allowed = std::min(size, f.left);
  f.left -= allowed;
  return allowed;
}

}  // namespace platform

TARVO_EXPORT void PlatformFileFaultSet(const char* pathPart, DWORD error, DWORD bytesBefore) {
  platform::Fault& f = platform::TheFault();
  std::lock_guard<std::mutex> guard(f.lock);
  f.part = pathPart ? platform::Lower(pathPart) : std::string();
  f.error = error;
  f.left = bytesBefore;
  platform::g_set.store(!f.part.empty(), std::memory_order_release);
}

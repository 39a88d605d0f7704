// The target plan of a plan copy and the copy of a page file.
#include "plan_copy_target.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "moduleentry/module_entry.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kBlock = 32000;
constexpr int kNoMemory = 75, kNoSource = 76, kNoTarget = 77, kWriteFailed = 78;
constexpr int kLongestCandidate = 24;

bool InIndex(const PlanCopyTarget& t, int number, int* row) {
  for (int i = 0; i < t.count && i < kTechnicalPlanMaximum; ++i)
    if (t.numbers[i] == number) {
      *row = i;
      return true;
    }
  return false;
}

// The first button goes on as if the file had been copied.
int Ask(HWND owner, int id, const char* path) {
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, path, 16, 1) == IDOK ? 0 : 1;
}

}  // namespace

PlanCopyTarget& PlanCopyTargetState() {
  static PlanCopyTarget target;
  return target;
}

bool TechnicalPlanEmpty(const TechnicalPlanEntry& e) {
  return std::strcmp(e.drawingNumber, "?") == 0 && std::strcmp(e.drawingCode, "?") == 0 && e.pageCount == 0;
}

bool CopyTargetNameMake(const PlanCopyTarget& t, const char* source, char* out) {
  std::string candidate(source, strnlen(source, 24));
  bool changed = false;
  for (int i = 0; i < t.count && i < kTechnicalPlanMaximum + 1; ++i) {
    if (candidate.size() >= kLongestCandidate) break;
    if (candidate == std::string(t.list[i].drawingNumber, strnlen(t.list[i].drawingNumber, 25))) {
      candidate += '*';
      changed = true;
      i = -1;  // the longer name is looked for from the first plan again
    }
  }
  std::memset(out, 0, 25);
  std::memcpy(out, candidate.data(), candidate.size());
  return changed;
}

int CopyTargetChoose(PlanCopyTarget& t, const TechnicalPlanEntry& source, int32_t append) {
  t.plan = -1;
  t.row = -1;
  t.reuse = 0;
  t.warning = 0;
  if (!append) {
    t.plan = t.currentPlan;
    t.row = t.currentRow;
    const bool empty = t.row >= 0 && t.row < t.count && TechnicalPlanEmpty(t.list[t.row]);
    if (!empty) {
      if (t.row >= 0 && t.row < t.count) std::memcpy(t.drawingNumber, t.list[t.row].drawingNumber, 25);
      return 0;
    }
    t.reuse = 1;
    t.warning = CopyTargetNameMake(t, source.drawingNumber, t.drawingNumber) ? 1 : 0;
    return t.warning;
  }
  t.warning = CopyTargetNameMake(t, source.drawingNumber, t.drawingNumber) ? 1 : 0;
  if (t.count >= kTechnicalPlanMaximum) {
    t.warning = 1;
    return 1;
  }
  for (int number = 1; number <= kTechnicalPlanMaximum; ++number) {
    int row = -1;
    if (!InIndex(t, number, &row)) {
      t.plan = number;
      t.row = t.count;
      return t.warning;
    }
    if (TechnicalPlanEmpty(t.list[row])) {
      t.plan = number;
      t.row = row;
      t.reuse = 1;
      return t.warning;
    }
  }
  t.warning = 1;
  return 1;
}

int FileCopyAsk(HWND owner, const char* source, const char* target, int32_t ask) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBlock]);
  if (!buffer) return Ask(owner, kNoMemory, source);
  HANDLE in = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return ask ? Ask(owner, kNoSource, source) : 0;
  const std::string beside = std::string(target) + "~";
  HANDLE out = CreateFileA(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    CloseHandle(in);
    return Ask(owner, kNoTarget, target);
  }
  bool failed = false;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(in, buffer.get(), kBlock, &read, nullptr)) {
      failed = true;
      break;
    }
    DWORD written = 0;
    if (read > 0 && (!WriteFile(out, buffer.get(), read, &written, nullptr) || written != read)) {
      failed = true;
      break;
    }
    if (read < static_cast<DWORD>(kBlock)) break;
  }
  CloseHandle(in);
  CloseHandle(out);
  // Only a whole copy takes the target's place.
  if (failed || !MoveFileExA(beside.c_str(), target, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(beside.c_str());
    return Ask(owner, kWriteFailed, target);
  }
  return 0;
}

}  // namespace modulelib

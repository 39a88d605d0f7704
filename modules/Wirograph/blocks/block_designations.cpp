// The letter codes of a pasted block's devices.
#include "blocks/block_designations.h"

#include <cstring>

#include <algorithm>
#include <cstdio>
#include <string>

#include "blocks/block_devices.h"
#include "blocks/block_work.h"
#include "frame/module_shell.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kNoNextCode = 101;
constexpr int32_t kNoGroupLeft = 100;
constexpr int32_t kGroups = 256;
constexpr int32_t kNumbers = 256;
constexpr int kGroupLevel = 2;
constexpr uint8_t kDesignated = 1;

std::string CodeOf(const char* code) { return std::string(code, strnlen(code, 3)); }

void Message(HWND owner, int32_t id, const char* argument) {
  if (owner) VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, argument, 16, 0);
}

void DesignationSet(BlockDeviceEntry& d, const char* code, int32_t number) {
  char designation[17] = {};
  std::snprintf(designation, sizeof designation, "%s%-i", code, number);
  for (ApparatusRecord* r : {&d.stored, &d.record}) {
    std::memset(r->designation, 0, sizeof r->designation);
    std::memcpy(r->designation, designation, sizeof r->designation - 1);
    std::memset(r->letterCode, 0, sizeof r->letterCode);
    std::memcpy(r->letterCode, code, std::min<size_t>(strnlen(code, 3), 3));
  }
}

// The group of the code, made when the field has none yet: -1 when none can be had.
int32_t GroupOf(const char* code, int32_t store, HWND owner, bool* failed) {
  int32_t index = -1;
  const int32_t group = FindSignLetterGroup(code, &index);
  if (index >= 0 && group > 0) return group;
  LetterListStore& lists = LetterLists();
  if (lists.codeCount >= kGroups) {
    Message(owner, kNoGroupLeft, code);
    *failed = true;
    return -1;
  }
  const int unit = FieldUnit().unit;
  int element = 0;
  if (DataBaseFirstEmpty(unit, kGroupLevel, 1, &element) != 0 || element < 1) {
    *failed = true;
    return -1;
  }
  if (store) {
    if (DataBaseSetSegmens(unit, kGroupLevel, element, 2) != 0) {
      *failed = true;
      return -1;
    }
    SignCodeEntry& entry = lists.codes[lists.codeCount++];
    entry = SignCodeEntry{};
    entry.group = static_cast<int16_t>(element);
    std::memcpy(entry.code, code, std::min<size_t>(strnlen(code, 3), 3));
    if (SignCodesWrite(unit) != 0) *failed = true;
  }
  return element;
}

bool Steps(char c) { return (c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y'); }

}  // namespace

int32_t IncrementSignLetters(char* code, HWND owner) {
  const size_t length = strnlen(code, 3);
  if (length < 3) {
    code[length] = 'A';
    code[length + 1] = 0;
    return 0;
  }
  for (int i = 2; i >= 0; --i) {
    if (Steps(code[i])) {
      ++code[i];
      return 0;
    }
  }
  char& c0 = code[0];
  char& c1 = code[1];
  char& c2 = code[2];
  if (c2 == '9') {
    c2 = 'A';
  } else if (c1 == '9' || c0 == '9') {
    c1 = 'A';
  } else if (c2 == 'Z') {
    c2 = 'a';
  } else if (c1 == 'Z') {
    c1 = 'a';
  } else if (c0 == 'Z') {
    c0 = 'a';
  } else if (c2 == 'z') {
    c2 = '0';
  } else if (c1 == 'z' || c0 == 'z') {
    c1 = '0';
  } else {
    if (owner) VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoNextCode, code, 16, 0);
    return 1;
  }
  return 0;
}

int32_t AssignBlockDeviceDesignations(int32_t store, HWND owner) {
  BlockDeviceTables* t = BlockDevices();
  if (!BlockWork().devices || !t || !t->devices || t->deviceCount <= 0) return 0;
  const int unit = FieldUnit().unit;
  // The mark holds only while the table is walked: one left behind by a failed run
  // would keep every later placement from storing the block's devices.
  struct BusyMark {
    BlockDeviceTables* t;
    ~BusyMark() { t->busy = 0; }
  } busy{t};
  t->busy = 1;
  if (SignCodesRead(unit) < 0) return 1;
  const int32_t count = std::min(t->deviceCount, kBlockDevices);
  bool failed = false;
  for (int32_t i = 0; i < count && !failed; ++i) {
    BlockDeviceEntry& first = t->devices[i];
    if (first.written & kDesignated) continue;
    char code[4] = {};
    std::memcpy(code, first.record.letterCode, 3);
    const std::string original = CodeOf(code);
    int32_t group = GroupOf(code, store, owner, &failed);
    if (failed) break;
    SignNumbersRead(unit, group);
    bool added = false;
    for (int32_t j = i; j < count && !failed; ++j) {
      BlockDeviceEntry& d = t->devices[j];
      if ((d.written & kDesignated) || CodeOf(d.record.letterCode) != original) continue;
      int32_t number = SignNumberNext(code);
      while (number > kNumbers && !failed) {
        // The code's numbers are used up: the device goes on under the next code.
        if (store && added) SignNumbersWrite(unit, group);
        added = false;
        if (IncrementSignLetters(code, owner) != 0) {
          failed = true;
          break;
        }
        group = GroupOf(code, store, owner, &failed);
        if (failed) break;
        SignNumbersRead(unit, group);
        number = SignNumberNext(code);
      }
      if (failed) break;
      DesignationSet(d, code, number);
      LetterListStore& lists = LetterLists();
      if (lists.numberCount < kSignEntries) {
        SignNumberEntry& entry = lists.numbers[lists.numberCount++];
        entry = SignNumberEntry{};
        entry.apparatus = d.newElement;
        entry.place = d.record.place;
        entry.rail = d.record.rail;
        std::memcpy(entry.designation, d.record.designation, sizeof entry.designation - 1);
        added = true;
      }
      d.written |= kDesignated;
    }
    if (store && added && SignNumbersWrite(unit, group) != 0) failed = true;
  }
  if (failed) return 1;
  // A preview leaves no marks either: the storing run that follows designates every
  // device again and registers it in the field's lists.
  for (int32_t i = 0; i < count; ++i) t->devices[i].written &= static_cast<uint8_t>(~kDesignated);
  return 0;
}

}  // namespace circuit

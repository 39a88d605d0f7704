// Sign code lists and sign number lists of a field kept in step with the devices.
#include "plans/device_signs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "plans/device_placement.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kListMaximum = 256;
constexpr int32_t kNewDevice = -1000;
constexpr int32_t kFreedDevice = -1;
constexpr int kDeviceSegments = 499;
constexpr int kGroupSegments = 2;
constexpr int kCodeList = 10402;
constexpr int kNumberEdit = 10404;
constexpr int kPrefixText = 1511;
constexpr int kNameButton = 1106;

void BuiltInMessage(HWND owner, int32_t id, const char* argument) {
  const char* format = id == 100   ? "A mezőben már 256 jelkód van: új jelkód nem vehető fel."_cp
                       : id == 101 ? "A(z) „%s” jelkódhoz már 256 készülék tartozik."_cp
                                   : "A(z) „%s” jelölés ezen a helyen már foglalt."_cp;
  char text[256];
  std::snprintf(text, sizeof text, format, argument ? argument : "");
  MessageBoxA(owner, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}
DeviceSignMessageHook g_message = BuiltInMessage;

int Unit() { return FieldUnit().unit; }
LetterListStore& Lists() { return LetterLists(); }

std::string CodeText(const char* code) { return std::string(code, strnlen(code, 3)); }

void NameMake(char (&name)[17], const char* code, const char* number) {
  RecordTextSet(name, (CodeText(code) + number).c_str());
}

// The number after the code in an entry's name, 0 when there is none.
int32_t EntryNumber(const SignNumberEntry& e, const std::string& code) {
  const size_t length = strnlen(e.designation, sizeof e.designation);
  if (length <= code.size() || std::strncmp(e.designation, code.c_str(), code.size()) != 0) return 0;
  return std::atoi(e.designation + code.size());
}

void EntryFill(SignNumberEntry& e, int32_t device, const char* name) {
  std::memset(&e, 0, sizeof e);
  e.apparatus = device;
  e.place = DeviceEdit().place;
  e.rail = DeviceEdit().rail;
  RecordTextSet(e.designation, name);
}

// A free slot (device number below 1) or a new one at the end; -1 when the list is full.
int32_t FreeEntry() {
  LetterListStore& s = Lists();
  for (int32_t i = 0; i < s.numberCount; ++i)
    if (s.numbers[i].apparatus < 1) return i;
  if (s.numberCount < kListMaximum) return s.numberCount++;
  return -1;
}

void ListFull(HWND owner) {
  DeviceEditState& d = DeviceEdit();
  g_message(owner, 101, CodeText(d.signCode).c_str());
  RecordTextSet(d.numberText, "???");
  NameMake(d.deviceName, d.signCode, "???");
}

bool AnyDeviceLeft() {
  const LetterListStore& s = Lists();
  for (int32_t i = 0; i < s.numberCount; ++i)
    if (s.numbers[i].apparatus > 0) return true;
  return false;
}

// Removes a code's entry from the sign code list, the later ones moving up.
void CodeRemove(int32_t index) {
  LetterListStore& s = Lists();
  if (index < 0 || index >= s.codeCount) return;
  for (int32_t i = index; i + 1 < s.codeCount; ++i) s.codes[i] = s.codes[i + 1];
  --s.codeCount;
  std::memset(&s.codes[s.codeCount], 0, sizeof s.codes[s.codeCount]);
}

// A new group for the current code: the first empty element of level 2 with its two
// segments and the code's entry. The group number, or 0 when none could be made.
int32_t GroupCreate(HWND owner) {
  LetterListStore& s = Lists();
  if (s.codeCount >= kListMaximum) {
    g_message(owner, 100, CodeText(DeviceEdit().signCode).c_str());
    return 0;
  }
  int element = 0;
  if (DataBaseFirstEmpty(Unit(), 2, 1, &element) != 0 || element < 1 || element > kListMaximum)
    return 0;
  if (DataBaseSetSegmens(Unit(), 2, element, kGroupSegments) != 0) return 0;
  SignCodeEntry& code = s.codes[s.codeCount++];
  std::memset(&code, 0, sizeof code);
  code.group = static_cast<int16_t>(element);
  RecordTextSet(code.code, CodeText(DeviceEdit().signCode).c_str());
  return element;
}

void DialogText(HWND dialog, int control, const std::string& text) {
  if (dialog) SetDlgItemTextA(dialog, control, text.c_str());
}

}  // namespace

DeviceEditState& DeviceEdit() {
  static DeviceEditState state;
  return state;
}

void DeviceSignMessageSet(DeviceSignMessageHook hook) { g_message = hook ? hook : BuiltInMessage; }

int32_t FindSignLetterGroup(const char* code, int32_t* index) {
  const LetterListStore& s = Lists();
  const std::string wanted = CodeText(code ? code : "");
  if (index) *index = -1;
  for (int32_t i = 0; i < s.codeCount; ++i) {
    if (CodeText(s.codes[i].code) != wanted) continue;
    if (index) *index = i;
    const int32_t group = s.codes[i].group;
    return group >= 1 && group <= kListMaximum ? group : 0;
  }
  return 0;
}

int32_t FindDeviceListIndex(int32_t device) {
  const LetterListStore& s = Lists();
  for (int32_t i = 0; i < s.numberCount; ++i)
    if (s.numbers[i].apparatus == device) return i;
  // Not the first entry: a caller that took 0 for "absent" would overwrite that device.
  return -1;
}

int32_t SignNumberNext(const char* code) {
  const LetterListStore& s = Lists();
  const std::string text = CodeText(code ? code : "");
  for (int32_t candidate = 1; candidate <= kListMaximum; ++candidate) {
    bool taken = false;
    for (int32_t i = 0; i < s.numberCount && !taken; ++i)
      taken = EntryNumber(s.numbers[i], text) == candidate;
    if (!taken) return candidate;
  }
  return kListMaximum + 1;
}

void SelectSignLetterInList(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  d.group = d.codeIndex < 0 ? -1 : group;
  if (dialog) SendDlgItemMessageA(dialog, kCodeList, LB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
}

void FindOrAddDeviceListEntry(HWND dialog, int keepName) {
  DeviceEditState& d = DeviceEdit();
  LetterListStore& s = Lists();
  if (keepName == 0) {
    char name[17];
    NameMake(name, d.signCode, d.numberText);
    for (int32_t i = 0; i < s.numberCount; ++i) {
      const SignNumberEntry& e = s.numbers[i];
      if (std::strncmp(e.designation, name, 17) == 0 && e.place == d.place && e.rail == d.rail &&
          e.apparatus != d.device) {
        d.entryIndex = i;
        d.device = e.apparatus;
        DialogText(dialog, kNumberEdit, d.numberText);
        return;
      }
    }
  }
  const int32_t index = FreeEntry();
  if (index < 0) {
    d.entryIndex = 0;
    ListFull(dialog);
    DialogText(dialog, kNumberEdit, d.numberText);
    return;
  }
  if (keepName == 1) std::snprintf(d.numberText, sizeof d.numberText, "%-i", SignNumberNext(d.signCode));
  NameMake(d.deviceName, d.signCode, d.numberText);
  EntryFill(s.numbers[index], kNewDevice, d.deviceName);
  d.entryIndex = index;
  d.device = kNewDevice;
  DialogText(dialog, kNumberEdit, d.numberText);
}

void FindOrAddSignNumberEntry(HWND dialog, int formatNumber) {
  DeviceEditState& d = DeviceEdit();
  LetterListStore& s = Lists();
  int32_t index = -1;
  for (int32_t i = 0; i < s.numberCount && index < 0; ++i)
    if (std::strncmp(s.numbers[i].designation, d.deviceName, 17) == 0 && s.numbers[i].apparatus == d.device)
      index = i;
  if (index < 0) {
    for (int32_t i = 0; i < s.numberCount; ++i)
      if (s.numbers[i].apparatus == d.device) s.numbers[i].apparatus = kFreedDevice;
    index = FreeEntry();
  }
  if (index < 0) {
    d.entryIndex = -1;
    ListFull(dialog);
    return;
  }
  if (formatNumber) std::snprintf(d.numberText, sizeof d.numberText, "%i", index + 1);
  NameMake(d.deviceName, d.signCode, d.numberText);
  EntryFill(s.numbers[index], d.device, d.deviceName);
  d.entryIndex = index;
  if (d.positionNotRemembered) {
    d.startCodeIndex = d.codeIndex;
    d.startGroup = d.group;
    d.startEntryIndex = d.entryIndex;
    RecordTextSet(d.startCode, d.signCode);
    d.positionNotRemembered = 0;
  }
}

void SelectCurrentDeviceEntry() {
  DeviceEditState& d = DeviceEdit();
  const LetterListStore& s = Lists();
  if (d.entryIndex < 0 || d.entryIndex >= s.numberCount) return;
  d.device = s.numbers[d.entryIndex].apparatus;
  RecordTextSet(d.deviceName, s.numbers[d.entryIndex].designation);
}

int DeviceNameInUse(const char* name, HWND owner) {
  DeviceEditState& d = DeviceEdit();
  LetterListStore& s = Lists();
  char full[17];
  NameMake(full, d.signCode, name ? name : "");
  for (int32_t i = 0; i < s.numberCount; ++i) {
    const SignNumberEntry& e = s.numbers[i];
    if (i != d.entryIndex && std::strncmp(e.designation, full, 17) == 0 && e.place == d.place &&
        e.rail == d.rail && e.apparatus != d.device) {
      g_message(owner, 123, full);
      return 1;
    }
  }
  if (d.entryIndex >= 0 && d.entryIndex < s.numberCount)
    RecordTextSet(s.numbers[d.entryIndex].designation, full);
  return 0;
}

void StoreDeviceDesignation() {
  DeviceEditState& d = DeviceEdit();
  if (d.positionNotRemembered) return;
  LetterListStore& s = Lists();
  ApparatusRecord& record = Apparatus().record;
  RecordTextSet(record.letterCode, CodeText(d.signCode).c_str());
  RecordTextSet(record.designation, d.deviceName);
  const bool sameCode = CodeText(d.startCode) == CodeText(d.signCode);
  if (sameCode) {
    if (d.group < 1 || d.entryIndex < 0) return;
    SignNumbersRead(Unit(), d.group);
    if (d.entryIndex >= s.numberCount) s.numberCount = d.entryIndex + 1;
    if (d.entryIndex == d.startEntryIndex) {
      RecordTextSet(s.numbers[d.entryIndex].designation, d.deviceName);
    } else {
      if (d.startEntryIndex >= 0 && d.startEntryIndex < s.numberCount)
        std::memset(&s.numbers[d.startEntryIndex], 0, sizeof(SignNumberEntry));
      EntryFill(s.numbers[d.entryIndex], d.device, d.deviceName);
    }
    SignNumbersWrite(Unit(), d.group);
    DeviceRedrawMarksSet();
    return;
  }
  if (d.startGroup < 1 || d.startEntryIndex < 0) {
    MessageBeep(MB_OK);
    return;
  }
  SignCodesRead(Unit());
  bool codesChanged = false;
  SignNumbersRead(Unit(), d.startGroup);
  if (d.startEntryIndex < s.numberCount)
    std::memset(&s.numbers[d.startEntryIndex], 0, sizeof(SignNumberEntry));
  if (!AnyDeviceLeft()) {
    DataBaseDeleteElem(Unit(), 2, d.startGroup);
    int32_t index = -1;
    FindSignLetterGroup(d.startCode, &index);
    CodeRemove(index);
    codesChanged = true;
  } else {
    SignNumbersWrite(Unit(), d.startGroup);
  }
  int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (group > 0) {
    SignNumbersRead(Unit(), group);
  } else {
    group = GroupCreate(nullptr);
    if (group == 0) {
      if (codesChanged) SignCodesWrite(Unit());
      return;
    }
    codesChanged = true;
    s.numberCount = 0;
    std::memset(s.numbers, 0, sizeof s.numbers);
    d.codeIndex = s.codeCount - 1;
  }
  d.group = group;
  int32_t index = d.entryIndex < 0 ? 0 : d.entryIndex;
  if (index >= kListMaximum) index = kListMaximum - 1;
  EntryFill(s.numbers[index], d.device, d.deviceName);
  if (index >= s.numberCount) s.numberCount = index + 1;
  d.entryIndex = index;
  SignNumbersWrite(Unit(), group);
  if (codesChanged) SignCodesWrite(Unit());
  DeviceRedrawMarksSet();
}

int RemoveDeviceFromSignList(const char* code, int32_t device) {
  LetterListStore& s = Lists();
  if (SignCodesRead(Unit()) < 0) return 0;
  int32_t codeIndex = -1;
  const int32_t group = FindSignLetterGroup(code, &codeIndex);
  if (group < 1 || SignNumbersRead(Unit(), group) < 0) return 0;
  const int32_t index = FindDeviceListIndex(device);
  if (index < 0) return 0;
  std::memset(&s.numbers[index], 0, sizeof(SignNumberEntry));
  if (AnyDeviceLeft()) {
    SignNumbersWrite(Unit(), group);
    return 1;
  }
  DataBaseDeleteElem(Unit(), 2, group);
  if (codeIndex >= 0) {
    CodeRemove(codeIndex);
    SignCodesWrite(Unit());
  }
  return 1;
}

int DeviceSignRegister() {
  DeviceEditState& d = DeviceEdit();
  LetterListStore& s = Lists();
  int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (group < 1) {
    group = GroupCreate(nullptr);
    if (group == 0) return 1;
    if (SignCodesWrite(Unit()) != 0) return 1;
    d.codeIndex = s.codeCount - 1;
  }
  d.group = group;
  ApparatusRecord& record = Apparatus().record;
  if (d.device == kNewDevice) {
    int element = 0;
    if (DataBaseFirstEmpty(Unit(), 3, 1, &element) != 0 || element < 1) return 1;
    if (DataBaseSetSegmens(Unit(), 3, element, kDeviceSegments) != 0) return 1;
    if (d.entryIndex >= 0 && d.entryIndex < s.numberCount) {
      SignNumberEntry& e = s.numbers[d.entryIndex];
      e.apparatus = element;
      e.place = d.place;
      e.rail = d.rail;
    }
    d.device = element;
    if (SignNumbersWrite(Unit(), group) != 0) return 1;
  }
  record.place = static_cast<int16_t>(d.place);
  record.rail = static_cast<int16_t>(d.rail);
  RecordTextSet(record.letterCode, CodeText(d.signCode).c_str());
  RecordTextSet(record.designation, d.deviceName);
  return 0;
}

void ShowDeviceSignPrefix(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  DialogText(dialog, kPrefixText, std::string(1, d.devicePrefix).append(CodeText(d.signCode)));
}

void ShowDeviceNameButton(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  DialogText(dialog, kNameButton,
             std::string(1, d.devicePrefix).append(d.deviceName, strnlen(d.deviceName, 16)));
}

}  // namespace modulelib

// The device type change from the device dialogs: the setup that takes the From type
// from the current device and opens "AllDeviceTypeModificBox", the collection of the
// devices and box elements of that type, and the run behind "DeviceChangeGeneralasBox"
// whose worker changes the marked ones and stores them.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "frame/name_lists.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "typechange/device_type_change.h"
#include "typechange/type_change_tables.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kAnimationItem = 1842;

template <size_t N>
void TextSet(char (&out)[N], const char* text, size_t length = N - 1) {
  std::memset(out, 0, N);
  std::memcpy(out, text, strnlen(text, std::min(length, N - 1)));
}

bool SameMaker(const void* a, const void* b) {
  return std::strncmp(static_cast<const char*>(a), static_cast<const char*>(b), QUALIFIED_NAME_SIZE) == 0;
}

// The ranges of a device's own part and of each element in its flat arrays.
struct Range {
  int32_t firstSymbol, symbols, firstTerminal, terminals;
};
int32_t ElementCount(const ApparatusRecord& r) {
  int32_t count = 0;
  while (count < kApparatusGroups && r.groupType[count] >= 1) ++count;
  return count;
}
Range OwnRange(const ApparatusRecord& r) {
  const bool elements = r.groupType[0] >= 1;
  return {0, std::clamp<int32_t>(elements ? r.tableAStart : r.symbolCount, 0, kTypeChangeSymbols), 0,
          std::clamp<int32_t>(elements ? r.tableBStart : r.terminalCount, 0, kTypeChangeTerminals)};
}
Range ElementRange(const ApparatusRecord& r, int32_t element) {
  Range range = OwnRange(r);
  int32_t symbol = range.symbols, terminal = range.terminals;
  for (int32_t e = 0; e < element; ++e) {
    symbol += std::max<int32_t>(r.tableA[e], 0);
    terminal += std::max<int32_t>(r.tableB[e], 0);
  }
  symbol = std::min(symbol, kTypeChangeSymbols);
  terminal = std::min(terminal, kTypeChangeTerminals);
  return {symbol, std::clamp<int32_t>(r.tableA[element], 0, kTypeChangeSymbols - symbol), terminal,
          std::clamp<int32_t>(r.tableB[element], 0, kTypeChangeTerminals - terminal)};
}

void EntryCount(DeviceChangeEntry& e, bool sequence) {
  int32_t symbols = 0, terminals = 0;
  for (int32_t k = 0; k < kTypeChangeSymbols; ++k)
    if (e.symbolPresent[k]) symbols = sequence ? symbols + 1 : k + 1;
  for (int32_t k = 0; k < kTypeChangeTerminals; ++k)
    if (e.terminalPresent[k]) terminals = sequence ? terminals + 1 : k + 1;
  e.symbolCount = static_cast<int16_t>(symbols);
  e.terminalCount = static_cast<int16_t>(terminals);
}

void EntryAppend(const ApparatusStore& s, int16_t device, int32_t element, const Range& range) {
  const ApparatusRecord& r = s.record;
  DeviceChangeEntry e{};
  e.mark = 1;
  std::memcpy(e.signClass, r.letterCode, sizeof e.signClass);
  std::memcpy(e.designation, r.designation, sizeof e.designation);
  e.deviceNumber = device;
  e.elementIndex = static_cast<int16_t>(element);
  if (element >= 0) {
    std::memcpy(e.elementDesignation, r.groupName[element], sizeof e.elementDesignation);
    e.elementFlags = r.kindBits;
  }
  e.place = r.place;
  e.rail = r.rail;
  e.cableable = r.cablable;
  e.terminalType = r.terminalDevice;
  e.installState = r.state;
  std::memcpy(e.deviceText, r.comment, sizeof e.deviceText);
  for (int32_t k = 0; k < kTypeChangeSymbols; ++k) e.oldSymbolNumber[k] = -1;
  for (int32_t k = 0; k < range.symbols; ++k) {
    const ApparatusSymbolRecord& symbol = s.symbols.symbol[range.firstSymbol + k];
    if (symbol.placed <= 0) continue;
    e.symbolPresent[k] = 1;
    e.oldSymbolNumber[k] = symbol.symbolNumber;
  }
  for (int32_t k = 0; k < range.terminals; ++k)
    if (s.terminals.point[range.firstTerminal + k].placement > 0) e.terminalPresent[k] = 1;
  EntryCount(e, TypeChangeStateOf().symbolSequence != 0);
  DeviceChangeList().push_back(e);
}

// The From side from the current device or one of its elements.
void FromSideFill(const ApparatusStore& s, int32_t element) {
  const ApparatusRecord& r = s.record;
  DeviceTypeChangeSide& from = DeviceChangeFrom();
  std::memset(&from, 0, sizeof from);
  Range range = OwnRange(r);
  if (element < 0) {
    from.typeId = r.typeNumber;
    from.nominalId = r.secondNumber;
    std::memcpy(&from.manufacturer, r.manufacturer, sizeof from.manufacturer);
    std::memcpy(&from.nominalData, r.nominalFieldName, sizeof from.nominalData);
    TextSet(from.typeText, r.typeText, sizeof r.typeText);
    TextSet(from.nominalText, r.nominal, sizeof r.nominal);
  } else {
    range = ElementRange(r, element);
    from.typeId = r.groupType[element];
    from.nominalId = r.groupSecond[element];
    std::memcpy(&from.manufacturer, r.groupManufacturer[element], sizeof from.manufacturer);
    TextSet(from.typeText, r.groupTypeText[element], sizeof r.groupTypeText[element]);
    TextSet(from.nominalText, r.groupNominal[element], sizeof r.groupNominal[element]);
  }
  TabTextSplit3(from.nominalText, from.nominalValue[0], from.nominalValue[1], from.nominalValue[2]);
  from.symbolCount = static_cast<int16_t>(range.symbols);
  from.terminalCount = static_cast<int16_t>(range.terminals);
  for (int32_t i = 0; i < range.symbols; ++i) {
    const int16_t number = s.symbols.symbol[range.firstSymbol + i].symbolNumber;
    from.symbolNumbers[i] = number > 0 ? MappedSymbolNumber(number) : 0;
  }
  DeviceSideFramesLoad(from);
  for (int32_t i = 0; i < range.symbols; ++i) {
    const ApparatusSymbolRecord& symbol = s.symbols.symbol[range.firstSymbol + i];
    const int32_t names = std::clamp<int32_t>(from.frames[i].terminalCount, 0, 16);
    for (int32_t n = 0; n < names; ++n) std::memcpy(from.connectionNames[i][n], symbol.terminalText[n].text, 8);
  }
}

struct SavedDevice {
  std::unique_ptr<ApparatusRecord> record;
  std::unique_ptr<ApparatusSymbolBlock> symbols;
  std::unique_ptr<ApparatusTerminalBlock> terminals;
  bool Take() {
    record.reset(new (std::nothrow) ApparatusRecord(Apparatus().record));
    symbols.reset(new (std::nothrow) ApparatusSymbolBlock(Apparatus().symbols));
    terminals.reset(new (std::nothrow) ApparatusTerminalBlock(Apparatus().terminals));
    return record && symbols && terminals;
  }
  void Restore() {
    Apparatus().record = *record;
    Apparatus().symbols = *symbols;
    Apparatus().terminals = *terminals;
  }
};

struct Setting {
  const char* key;
  int32_t TypeChangeState::*value;
  int32_t fallback, high;
  int32_t saved = 0;
};

}  // namespace

DeviceChangeRun& DeviceChangeRunState() {
  static DeviceChangeRun run;
  return run;
}

bool DeviceTypeChangeConfirmed() { return DeviceChangeRunState().executeAfterDialog; }

int32_t DeviceTypeChangeSetupDlg(HWND owner, int32_t scope, int32_t device, int32_t element) {
  DeviceChangeRun& run = DeviceChangeRunState();
  run.executeAfterDialog = false;
  SavedDevice saved;
  if (!saved.Take()) return 2;
  TypeChangeReset();
  TypeChangeState& s = TypeChangeStateOf();
  Setting settings[3] = {{"ProjectSelect", &TypeChangeState::projectSelect, 0, 1},
                         {"SymbolSequence", &TypeChangeState::symbolSequence, 1, 1},
                         {"PartNumber", &TypeChangeState::partNumber, 1, 2}};
  for (Setting& setting : settings) {
    s.*setting.value = setting.fallback;
    SettingIntRead(kDeviceTypeChangeSection, setting.key, &(s.*setting.value), &setting.saved, 0, setting.high);
  }
  s.scope = std::clamp(scope, 1, 3);
  const ApparatusRecord& r = Apparatus().record;
  std::memset(s.fromSignClass, 0, sizeof s.fromSignClass);
  std::memcpy(s.fromSignClass, r.letterCode, 4);
  s.fromPlace = r.place;
  s.fromRail = r.rail;
  s.fromDevice = static_cast<int16_t>(device);
  s.fromElement = static_cast<int16_t>(element >= 0 && element < ElementCount(r) ? element : -1);
  s.checkState = 0;
  FromSideFill(Apparatus(), s.fromElement);
  if (LoadTargetDeviceType(owner) != 0) {
    saved.Restore();
    return 2;
  }
  const HWND database = GetDatabaseHwnd();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "AllDeviceTypeModificBox", owner, DeviceToListDlgProc, 0);
  SetNewHwnd(database);
  for (const Setting& setting : settings)
    SettingIntWrite(kDeviceTypeChangeSection, setting.key, setting.saved, s.*setting.value);
  run.executeAfterDialog = result == IDOK && s.questionMode;
  saved.Restore();
  if (!run.executeAfterDialog) DeviceChangeList().clear();
  return static_cast<int32_t>(result);
}

void CollectDevicesOfType(HWND dialog) {
  HWND animation = dialog ? ShowAnimationControl(dialog, kAnimationItem) : nullptr;
  const DeviceTypeChangeSide& from = DeviceChangeFrom();
  const int32_t unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  DeviceChangeList().clear();
  if (SignCodesRead(unit) >= 0) {
    const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + std::clamp(lists.codeCount, 0, kSignEntries));
    bool failed = false;
    for (const SignCodeEntry& code : codes) {
      if (failed) break;
      if (SignNumbersRead(unit, code.group) < 0) continue;
      const std::vector<SignNumberEntry> numbers(lists.numbers,
                                                 lists.numbers + std::clamp(lists.numberCount, 0, kSignEntries));
      for (const SignNumberEntry& number : numbers) {
        if (number.apparatus <= 0) continue;
        if (ApparatusRecordRead(unit, number.apparatus, 1, 1) < 0) {
          failed = true;
          break;
        }
        const ApparatusStore& s = Apparatus();
        const ApparatusRecord& r = s.record;
        const auto device = static_cast<int16_t>(number.apparatus);
        if (r.typeNumber == from.typeId && r.secondNumber == from.nominalId &&
            SameMaker(r.manufacturer, &from.manufacturer))
          EntryAppend(s, device, -1, OwnRange(r));
        const int32_t elements = ElementCount(r);
        for (int32_t el = 0; el < elements; ++el)
          if (r.groupType[el] == from.typeId && r.groupSecond[el] == from.nominalId &&
              SameMaker(r.groupManufacturer[el], &from.manufacturer))
            EntryAppend(s, device, el, ElementRange(r, el));
      }
    }
  }
  if (animation) {
    SendMessageA(animation, ACM_STOP, 0, 0);
    DestroyWindow(animation);
  }
  if (dialog) ShowWindow(GetDlgItem(dialog, kAnimationItem), SW_HIDE);
}

int32_t BuildTypeSelectCondition(TypeSelectCondition& out) {
  std::memset(&out, 0, sizeof out);
  const TypeChangeState& s = TypeChangeStateOf();
  const DeviceTypeChangeSide& from = DeviceChangeFrom();
  out.setMatch = s.symbolSequence;
  out.countMode = static_cast<int16_t>(s.partNumber);
  out.symbolCount = from.symbolCount;
  out.pointCount = from.terminalCount;
  std::memcpy(out.wanted, from.symbolNumbers, sizeof out.wanted);
  for (const DeviceChangeEntry& e : DeviceChangeList()) {
    if (!e.mark || !DeviceEntryInScope(e)) continue;
    for (int32_t k = 0; k < kTypeChangeSymbols; ++k)
      if (e.symbolPresent[k]) out.marked[k] = 1;
  }
  return static_cast<int32_t>(DeviceChangeList().size());
}

int32_t RecountChangeEntrySymbols() {
  const bool sequence = TypeChangeStateOf().symbolSequence != 0;
  for (DeviceChangeEntry& e : DeviceChangeList()) EntryCount(e, sequence);
  return static_cast<int32_t>(DeviceChangeList().size());
}

void DeviceTypeChangeRun() {
  DeviceChangeRun& run = DeviceChangeRunState();
  run.executeAfterDialog = false;
  if (run.running) {
    MessageBeep(MB_OK);
    DeviceChangeList().clear();
    return;
  }
  if (!run.messageRead) {
    run.message = 1;
    SettingIntRead(kDeviceTypeChangeSection, "Message", &run.message, &run.messageSaved, 0, 1);
    run.messageRead = true;
  }
  Worker().savedPosition = POINT{kProgressUnset, kProgressUnset};
  ProgressOptionSet(kOptionShowTexts, run.message);
  ProgressOptionSet(kOptionMessageLine, 0);
  run.redraw = false;
  PageJobRun(ModuleMainWindow(), "DeviceChangeGeneralasBox", DeviceTypeChangeWorker, TextSearchProgressDlgProc);
  run.message = ProgressOption(kOptionShowTexts);
  SettingIntWrite(kDeviceTypeChangeSection, "Message", run.messageSaved, run.message);
  run.messageSaved = run.message;
  if (run.redraw) WindowRedraw();
}

DWORD WINAPI DeviceTypeChangeWorker(void*) {
  DeviceChangeRun& run = DeviceChangeRunState();
  WorkerState& worker = Worker();
  run.running = 1;
  run.progress = worker.progressDialog;
  worker.total = 2;
  worker.count = 0;
  ProgressStatusText("Készülék típus csere:"_cp.c_str());
  const DeviceTypeChangeSide& to = DeviceChangeTo();
  auto& list = DeviceChangeList();
  if (to.typeId > 0) {
    ChangedDeviceList().clear();
    run.redraw = false;
    for (const DeviceChangeEntry& e : list)
      if (DeviceEntryExecutable(e)) worker.total += 2;
    const int32_t unit = DeviceTypeCatalogueOpen(nullptr, to.manufacturer, false);
    if (unit >= 0) {
      DeviceTypeList248Read(unit, to.typeId);
      DeviceTypeListRead(unit, to.typeId);
      DeviceTypeCatalogueClose(unit);
      PageProgressAdvance(1);
      for (size_t i = 0; i < list.size() && WorkerKeepRunning(); ++i)
        if (DeviceEntryExecutable(list[i])) ChangeDeviceType(static_cast<int32_t>(i));
      if (WorkerKeepRunning() && !AskContinueAfterFailures() && WorkerKeepRunning()) {
        WriteChangedDevices();
        UpdatePlaceDeviceTypes();
        StoreDeviceTypeChange();
      }
    }
  }
  list.clear();
  ChangedDeviceList().clear();
  run.running = 0;
  run.progress = nullptr;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

}  // namespace circuit

// The type buttons of the device dialogs, and the type change and removal.
#include "plans/device_type.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "stores/module_messages.h"
#include "stores/record_text.h"
#include "frame/module_log.h"
#include "stores/apparatus.h"
#include "win32_user.h"

namespace {

constexpr int kTypeButtons[3] = {10305, 1640, 10214};
constexpr int kWithoutTypeButton = 10304;
constexpr int kTypeText = 1690, kManufacturerText = 4102;
constexpr int kNominalLabels[3] = {1628, 1629, 1630};

// The type change and removal are not built yet: the user hears it and the device keeps
// its type.
void NotYet(const char* what) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog(what, "A készülék típusa változatlan."_cp.c_str());
}

}  // namespace

void ShowTypeButtons(HWND dialog) {
  const bool typed = Apparatus().record.typeNumber > 0;
  for (int id : kTypeButtons) EnableWindow(GetDlgItem(dialog, id), typed);
  HWND button = GetDlgItem(dialog, kWithoutTypeButton);
  EnableWindow(button, TRUE);
  SetWindowTextA(button, typed ? "Típus nélkül"_cp.c_str() : "Típus nélkül >>>"_cp.c_str());
}

void ReplaceDeviceType(HWND) { NotYet("Típus módosítása nem érhető el"_cp.c_str()); }

int RemoveDeviceType(HWND owner) {
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  if (r.typeNumber <= 0) {
    EditTypelessDeviceBox(owner);
    return 1;
  }
  const int symbols = std::clamp<int>(r.symbolCount, 0, kApparatusSymbols);
  const int terminals = std::clamp<int>(r.terminalCount, 0, kApparatusTerminals);
  int answer = IDNO;
  if (symbols > 0 || terminals > 0) {
    bool placed = false;
    for (int b = 0; b < kApparatusSymbols; ++b)
      placed = placed || (b < symbols && s.symbols.symbol[b].placed > 0) || s.terminals.placement[b].state > 0;
    if (!placed && r.singleLinePage > 0)
      answer = ModuleMessageBox(owner, -1, "A típus nélküli készülék megtartsa a névleges adatokat?"_cp, 32, 3);
    else
      answer = ModuleMessageBox(owner, 407, "", 32, 3);
    if (answer != IDYES && answer != IDNO) return 1;
  }
  // The default device in new buffers, over which the kept rows come back.
  const auto oldSymbols = std::make_unique<ApparatusSymbolBlock>(s.symbols);
  const auto oldTerminals = std::make_unique<ApparatusTerminalBlock>(s.terminals);
  ApparatusRecordDefaults(0, 1, 1);
  for (int b = 0; b < symbols; ++b) {
    ApparatusSymbolRecord& row = s.symbols.symbol[b];
    const ApparatusSymbolRecord& old = oldSymbols->symbol[b];
    if (answer == IDYES) {
      row = old;
    } else if (old.placed > 0) {
      // A placed symbol keeps its placement and takes the default texts.
      ApparatusSymbolRecord texts = row;
      row = old;
      std::memcpy(row.terminalList, texts.terminalList, sizeof row.terminalList);
      for (int j = 0; j < 16; ++j) std::memcpy(row.terminalText[j].text, texts.terminalText[j].text, 9);
      std::memset(row.terminalLabel, 0, sizeof row.terminalLabel);
      std::memset(row.freeText, 0, sizeof row.freeText);
    }
  }
  for (int i = 0; i < terminals; ++i) {
    TerminalPointRecord& point = s.terminals.point[i];
    const TerminalPointRecord& old = oldTerminals->point[i];
    if (answer == IDYES) {
      point = old;
    } else {
      TerminalPointRecord texts = point;
      point = old;
      std::memcpy(point.number, texts.number, sizeof point.number);
      std::memcpy(point.label, texts.label, sizeof point.label);
    }
  }
  std::memcpy(s.terminals.placement, oldTerminals->placement, sizeof s.terminals.placement);
  // The appended types go with the type.
  std::memset(r.groupType, 0, sizeof r.groupType);
  std::memset(r.groupSecond, 0, sizeof r.groupSecond);
  r.tableAStart = r.tableBStart = 0;
  std::memset(r.tableA, 0, sizeof r.tableA);
  std::memset(r.tableB, 0, sizeof r.tableB);
  std::memset(r.groupTypeText, 0, sizeof r.groupTypeText);
  std::memset(r.groupNominal, 0, sizeof r.groupNominal);
  std::memset(r.groupName, 0, sizeof r.groupName);
  std::memset(r.groupFlag, 0, sizeof r.groupFlag);
  RecordTextSet(r.typeText, "Típus nélkül"_cp);
  if (answer != IDYES) {
    std::memset(r.nominal, 0, sizeof r.nominal);
    std::memset(r.nominalFieldName, 0, sizeof r.nominalFieldName);
  }
  std::memset(r.manufacturer, 0, sizeof r.manufacturer);
  r.symbolCount = kApparatusSymbols;
  r.terminalCount = kApparatusTerminals;
  r.typeNumber = r.secondNumber = -1;
  DeviceEditState& d = DeviceEdit();
  d.typeNumber = d.construct = -1;
  RecordTextSet(d.typeText, r.typeText);
  std::memcpy(d.nominal, r.nominal, sizeof d.nominal);
  std::memset(d.manufacturer, 0, sizeof d.manufacturer);
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 1;
  if (owner) {
    SetDlgItemTextA(owner, kTypeText, r.typeText);
    SetDlgItemTextA(owner, kManufacturerText, "");
    SetNominalDataLabels(owner, r.nominalFieldName, kNominalLabels);
    ShowNominalDataValues(owner, r.typeNumber, r.nominal);
  }
  return 0;
}

int UpdateTypeButtonCaption(HWND dialog) {
  static char change[17] = {}, append[17] = {};
  if (!change[0]) {
    std::snprintf(change, sizeof change, "%.16s", "Típus módosít.."_cp.c_str());
    std::snprintf(append, sizeof append, "%.16s", "Hozzáfűz....."_cp.c_str());
    if (ModuleResourceInstance()) {
      char text[17] = {};
      if (LoadStringA(ModuleResourceInstance(), 193, text, sizeof text) > 0) std::memcpy(change, text, sizeof text);
      if (LoadStringA(ModuleResourceInstance(), 194, text, sizeof text) > 0) std::memcpy(append, text, sizeof text);
    }
  }
  HWND button = GetDlgItem(dialog, kTypeText);
  const ApparatusStore& s = Apparatus();
  const DeviceEditState& d = DeviceEdit();
  if (d.device <= 0) {
    SetWindowTextA(button, change);
    EnableWindow(button, TRUE);
    return 1;
  }
  if (s.record.typeNumber <= 0) {
    SetWindowTextA(button, "-");
    EnableWindow(button, FALSE);
    return 1;
  }
  bool placed = false;
  for (int b = 0; b < kApparatusSymbols; ++b)
    placed = placed || s.symbols.symbol[b].placed > 0 || s.terminals.placement[b].state > 0;
  EnableWindow(button, TRUE);
  SetWindowTextA(button, placed ? append : change);
  return placed ? 0 : 1;
}

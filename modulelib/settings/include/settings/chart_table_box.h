// The chart table settings box "SetTablaGrafBox" of the chart module: the line and text
// attributes of the device and cable tables in the project settings record, and the
// cable table layout and the device table symbol size in the project's
// "UserSettings.ini" (sections "CableTable" and "DeviceTable").
#pragma once

#include <cstdint>

#include "stores/project_settings.h"
#include "win32.h"

namespace settings {

constexpr int32_t kChartTableHelpTopic = 106;

// One cable table layout: for every field, or the current field's own.
struct CableTableLayout {
  int32_t set;          // 0 own column at `size`, 1 fixed distance 50, 2 one cell with the separator
  double size;          // 10..50
  char separator[10];
};
struct CableTableSettings {
  int32_t valid;        // 1 the all-fields layout applies to every field
  CableTableLayout field;
  CableTableLayout all;
};
struct ChartTableIniState {
  CableTableSettings current;
  CableTableSettings stored;
  uint8_t symbolSize = 1;
  uint8_t storedSymbolSize = 1;
  bool cableTableRead = false;
};
ChartTableIniState& ChartTableIni();

void CableTableDefaults(CableTableSettings& settings);
// The layout in force: the all-fields one with Valid 1, else the field's.
CableTableLayout& CableTableActive(CableTableSettings& settings);
// The whole chart block of the record at its defaults: the chart tables, the device
// function table, the change-state marks, the field connection heading, and the two
// analysis switches that go with the block.
void ChangeStateSettingsDefaults(modulekit::ProjectSettingsRecord& record);

// Flag 1: the project's "UserSettings.ini" (the cable table read once per module load);
// flag 0: the settings file current at the call, every write forced.
void CableTableIniRead(int flag);
void CableTableIniWrite(int flag);
void DeviceTableIniRead(int flag);
void DeviceTableIniWrite(int flag);

void CableTableControlsShow(HWND dialog);
void CableTableSizeSpinEnable(HWND dialog);

INT_PTR SetTablaGrafBoxOpen(HWND owner);
INT_PTR CALLBACK SetTablaGrafBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings

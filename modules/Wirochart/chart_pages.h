// What the device and cable tables share on a chart page: the automatic title texts of
// a new page, the chart table settings kept with the project and the log header.
#pragma once

#include <cstdint>

// True when the current page holds no text of that graphic type; when it holds one, the
// text is left in the element work area.
bool PageFindTextOfType(int32_t graphicType);
void PageTitleTextsWrite();
// "SymbolSize" of section "DeviceTable" in the project's "UserSettings.ini" (0..1,
// default 1).
uint8_t ChartSymbolSize();
void ChartTableSettingsRead(int32_t fromProject);
void ChartTableSettingsWrite(int32_t fromProject);
// The project's cable table settings are read again at their next use: each generation
// reads them once.
void CableTableSettingsReset();
// The chart log's header: a title line, a line for each table kind that will run, the
// start time.
void ChartLogHeaderWrite(bool deviceTables, bool cableTables);

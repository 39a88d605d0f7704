// The chart generation: the settings and generation dialog "WirochartBox", the worker
// that generates the device and cable tables of the current field under the page
// progress dialog, and the two exports through which the plan analysis module drives
// the same generation field by field.
#pragma once

#include <cstdint>
#include <cstring>

#include "tarvo_export.h"
#include "win32.h"
#include "wirochart_generation.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
}  // namespace modulekit

// Generation choices.
constexpr int32_t kChartEveryEnabled = 100, kChartDeviceTables = 101, kChartCableTables = 103;

// An int32 switch of the project settings record (offsets as stored in Project.Sta).
int32_t ChartSetting(int offset);
void ChartSettingSet(int offset, int32_t value);
// The project settings record the generation reads; null without a project.
const uint8_t* ChartSettings();
// A block of the settings record (line and text attributes and the like); zero without
// a project.
template <class T>
T ChartSettingBlock(int offset) {
  T value{};
  if (const uint8_t* s = ChartSettings()) std::memcpy(&value, s + offset, sizeof value);
  return value;
}

void ChartSettingsDlg();
INT_PTR CALLBACK ChartSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Refused with a beep while a generation runs.
void StartChartGeneration(int32_t choice);
DWORD WINAPI ChartGenerationWorker(LPVOID);
// Which table kinds a choice runs.
bool ChartRunsDeviceTables(int32_t choice);
bool ChartRunsCableTables(int32_t choice);
// The end sound of a run: "DiradarKesz.Wav" without errors, "DiradarHiba.Wav" after one.
void ChartEndSoundPath(int32_t errorCount, char* out, int32_t size);

extern "C" TARVO_EXPORT WirochartTotalGeneration TotalisGeneralasVegrehajtas;

// The TERONIS refresh of the current field: its devices, then its bus bars, compared
// with the plan, reported where they differ and written by the refresh settings.
#pragma once

#include <cstdint>

constexpr int32_t kTeronisNoIdentifier = 2403;
constexpr int32_t kTeronisDeviceDiffers = 2422;
constexpr int32_t kTeronisOperatingDiffers = 2423;
constexpr int32_t kTeronisPhasesDiffer = 2424;
constexpr int32_t kTeronisBusBarDiffers = 2425;
constexpr int32_t kTeronisBusBarKind = 7;

// The refresh's result counters: devices identified and changed, bus bars identified
// and changed.
struct UtilityJobCounters {
  int32_t devicesIdentified = 0;
  int32_t devicesChanged = 0;
  int32_t busBarsIdentified = 0;
  int32_t busBarsChanged = 0;
};
UtilityJobCounters& UtilityRefreshCounters();

// The add-on's converter between code pages, as the refresh loads it.
constexpr char kTeronisConverterLibrary[] = "\\TarvoWin32\\Qv_Settings.dll";
constexpr char kTeronisConverterTable[] = "852_1250.KLP";

void TeronisDeviceRefresh(const char* code);
int32_t TeronisBusBarRefresh(const char* code);
int32_t TeronisBusBarLookup(const char* code, const char* busBarName, int32_t kind);
void BusBarDifferenceReport(int32_t busBar, int32_t message);
void DeviceDifferenceReport(int32_t field, int32_t message);

// The device's phase operating data as the plan had them before the lookup (what 2423
// reports as planned).
struct PhaseOperatingDataBlock;
PhaseOperatingDataBlock& TeronisPlannedOperatingData();

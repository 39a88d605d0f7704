// "DiradarSys.Sta" of the installation's "TarvoWin32\Volmark\": the analysis module's
// small state record, which the chart and fitting modules share for the position of
// their generation progress dialogs. The raw 17-byte record, no header.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulekit {

struct [[gnu::packed]] DiradarSysSta {
  uint8_t state = 255;          // 255 unchanged (nothing written); 2 a dialog was moved
  int32_t analysisLeft = 100;   // "Diradar" and "Diradar_M"
  int32_t analysisTop = 50;
  int32_t generationLeft = 100; // the chart and fitting modules' generation dialogs
  int32_t generationTop = 50;
};
#pragma pack(pop)
static_assert(sizeof(DiradarSysSta) == 17);
static_assert(offsetof(DiradarSysSta, analysisLeft) == 1);
static_assert(offsetof(DiradarSysSta, analysisTop) == 5);
static_assert(offsetof(DiradarSysSta, generationLeft) == 9);
static_assert(offsetof(DiradarSysSta, generationTop) == 13);

constexpr uint8_t kSysStaUnchanged = 255;
constexpr uint8_t kSysStaMoved = 2;

// The record's path under the installation root.
void AnalysisSysStatePath(char* out, int32_t size);
// Reads the record from its file and marks it unchanged; a missing file leaves the
// record as it is, marked unchanged as well. 1 when the file was read.
int32_t AnalysisSysStateLoad(DiradarSysSta& record);
// Writes the record whole unless it is marked unchanged.
void AnalysisSysStateSave(DiradarSysSta& record);

}  // namespace modulekit

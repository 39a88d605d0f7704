// The SSD settings of the module in "IEC-Planwise.Ini" of the user settings: the SSD
// file's name and folder and the run's switches ("SSD-Export"), the import block kept
// with them ("SCD-Import"), the dialog positions ("SSD-DlgPoz") and the settings of the
// single-line evaluation ("SSD-Analyze"). Read at module start with a copy kept as read,
// written at its end where a value differs.
#pragma once

#include <cstdint>

struct SsdSettings {
  // "SSD-Export"
  int32_t pathMod = 0;           // 0 the current field's folder, 1 the project, 2 "Path"
  char path[261] = "";
  char fileName[21] = "";
  int32_t message = 1, error = 1, writeErrorMap = 1, newErrorMap = 1;
  char errorFile[21] = "SSD-Error";
  // "SCD-Import"
  int32_t importPathMod = 0;
  char importPath[261] = "";
  char importFileName[21] = "";
  char importErrorFile[21] = "SCD-Error";
  // "SSD-DlgPoz"
  int32_t mainX = 0, mainY = 0;
  int32_t genX = 100, genY = 50;
  // "SSD-Analyze"
  int32_t thinLine = 1, solidOnly = 1, draw = 0;
  double smallRadius = 1.5;
  double fltDelta = 0.01;
  bool operator==(const SsdSettings&) const = default;
};
SsdSettings& SsdSettingsCurrent();
SsdSettings& SsdSettingsAsRead();

// 1 reads the block (and keeps the copy), 0 writes it.
void ReadSsdSettingsIni(int32_t mode);
// The evaluation's settings handed to the single-line evaluation.
void SsdAnalyzeSettingsApply();

// The full name of the SSD file (256 bytes).
void SsdFilePath(char* out);
// The folder of the SSD file, with its final backslash.
void SsdFileFolder(char* out, int size);
// 1 when the SSD file can be opened for reading.
int32_t SsdFileExists();

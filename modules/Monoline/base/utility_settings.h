// The options of the QXV-PELO utility jobs (plan check, device list, TERONIS refresh),
// the positions of their dialogs, the colours of the four device states and of the
// twelve voltage levels: kept in "QXV-Monolineas.Ini", a central copy in the utility's
// centre folder and a user copy in the user settings folder.
#pragma once

#include <cstdint>
#include <string>

constexpr char kUtilitySettingsFileName[] = "QXV-Monolineas.Ini";
constexpr int32_t kUtilityVoltageLevels = 12;
constexpr int32_t kUtilityDeviceStates = 4;

struct UtilitySettings {
  int32_t planSignOperating = 0;
  // New, existing, used, to be dismantled (R in the low byte).
  uint32_t stateColours[kUtilityDeviceStates] = {0xBEFFDE, 0xFFFFE1, 0xB9DCFF, 0x4080FF};
  int32_t listPathMode = 0;
  char listPath[256] = "";
  char listFileName[21] = "";
  int32_t checkGraphics = 1;
  int32_t checkMessage = 1;
  int32_t checkWindowClose = 1;
  int32_t checkError = 1;
  int32_t checkWriteErrorMap = 1;
  int32_t checkNewErrorMap = 1;
  char checkLogName[21] = "QXV-Errors";
  int32_t listMessage = 1;
  int32_t listError = 1;
  int32_t listWriteErrorMap = 1;
  int32_t listNewErrorMap = 1;
  char listLogName[21] = "QXV-List";
  int32_t refreshAlways = 0;
  int32_t refreshDifferent = 1;
  int32_t refreshMessage = 1;
  int32_t refreshError = 1;
  int32_t refreshWriteErrorMap = 1;
  int32_t refreshNewErrorMap = 1;
  char refreshLogName[21] = "QXV-Teronis";
  int32_t mainDlgX = 0, mainDlgY = 0;
  int32_t checkDlgX = 100, checkDlgY = 50;
  int32_t listDlgX = 0, listDlgY = 0;
  int32_t refreshDlgX = 0, refreshDlgY = 0;
  int32_t lastPage = 0;
};

// The live record and the defaults copy taken at the first read.
UtilitySettings& UtilitySettingsLive();
const UtilitySettings& UtilitySettingsDefaults();
// Whether the live record differs from the defaults, the main dialog position left out.
bool UtilitySettingsDifferFromDefaults();
// The live record back to the defaults, keeping the main dialog position.
void UtilitySettingsDefaultsRestore();

// 1 reads both files once per module load; 0 writes back what changed (nothing before
// the first read).
void UtilitySettingsExchange(int32_t read);
// The central and the user file's full names.
std::string UtilityCentralSettingsFile();
std::string UtilityUserSettingsFile();

// The voltage-level colours: the live table, the values last written to the central
// file and those taken when the main dialog opened.
uint32_t* VoltageColours();
uint32_t* VoltageColoursWritten();
uint32_t* VoltageColoursAtOpen();
uint32_t VoltageColourBuiltIn(int32_t level);
const char* VoltageColourSection(int32_t level);
// The twelve level colours as the central file gives them (the written copy as their
// defaults), into the live table and the written copy: the module start's colour read.
void VoltageColoursRead();
// Every changed level colour into the drawing's slot, into the central file and both copies.
void VoltageColoursWrite();
// 1 when a live colour differs from the one taken at open.
int32_t VoltageColoursChanged();
// The live colours from the drawing's slots, and the copy taken at open.
void VoltageColoursAtOpenTake();
// The built-in colours into the live table and the written copy.
void VoltageColoursBuiltInRestore();
// Whether any live colour differs from its built-in one.
bool VoltageColoursDifferFromBuiltIn();
// Forgets the read of this module load (the module's end).
void UtilitySettingsForget();

// The settings of the main ini file "Q_win.ini" as the settings program edits them:
// read once when its dialog opens, changed by the pages, written back on "Rendben"
// key by key, only where a value differs from the one read.
#pragma once
#include <cstdint>

#include "win32.h"

struct LanguageEntry {
  char code[4];
  char name[33];
};

struct LanguageList {
  int32_t count;
  int32_t selected;  // -1: none
  int32_t read;      // the index as read
  char code[4];      // the current language as read
  LanguageEntry entries[8];
};

struct SubsystemEntry {
  char displayName[30];
  char name[40];
};

struct SubsystemList {
  SubsystemEntry entries[8];
  int32_t count;
  int32_t selected;
  int32_t read;
};

// The memory sizes in bytes: default and limits of "RajzMem", "PasteMem", "RecBuffMem".
enum MemoryKind { kDrawingMemory = 0, kBlockMemory = 1, kRecordMemory = 2 };
struct MemoryLimits {
  const char* key;
  int32_t defaultValue;
  int32_t minimum;
  int32_t maximum;
};
const MemoryLimits& MemoryLimitsOf(int kind);
// The value inside the kind's limits; *clamped tells whether it had to move.
int32_t MemoryClamp(int kind, int64_t value, bool* clamped);

struct SettingsModel {
  LanguageList languages[3];  // "User", "Help", "Plan"
  SubsystemList subsystems;
  int32_t memory[3];
  int32_t memoryRead[3];
  char viewer[128];
  char viewerRead[128];
  char designer[128];
  char designerRead[128];
  bool designerSet;
  bool askDesigner;
  bool askDesignerRead;
  bool save;  // "Rendben" was pressed
};

extern SettingsModel g_Settings;
// The program's resources: its texts, dialogs and pictures.
extern HINSTANCE g_SettingsInstance;
constexpr UINT kStringTitle = 29;
constexpr UINT kStringWriteFailed = 47;
// The installation root (with its final backslash, or empty) and the main ini path.
extern char g_InstallRoot[MAX_PATH];
extern char g_MainIni[MAX_PATH];

// The language kinds by index: "User", "Help", "Plan".
const char* LanguageKind(int index);

// The part of the program's path up to and including "\TarvoWin32\" (also found in
// another case), else empty; sets g_InstallRoot and g_MainIni.
void SettingsPathsSet(const char* programPath);

void ReadLanguageList(const char* kind, LanguageList* list);
void ReadSystemIni();
void WriteSystemIni();

// The key lists K0, K1, ... of a section in the main ini, shown in a combo box.
int32_t IniListComboFill(HWND combo, const char* section, const char* prefix);
void IniListAdd(HWND combo, const char* section, const char* prefix, int32_t limit);
void IniListRemove(HWND combo, const char* section, const char* prefix, int32_t limit);

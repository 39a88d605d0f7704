// The wire table of a single-line page (command 10554): a framed legend of the field's
// wire types, one row each with the type's name and a sample line in the type's own
// line attribute. Its layout is set in "VezetekBelyegBox" with a live preview and kept
// in the user settings ("SinglWireTable" and four attribute sections).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "win32.h"

constexpr int32_t kSinglWireTableCommand = 10554;
constexpr int32_t kSinglWirePreviewControl = 1673;
constexpr int kSinglWireHeadLineMost = 16;

#pragma pack(push, 1)
// The table's settings, one record per module load.
struct [[gnu::packed]] SinglWireTableSettings {
  int32_t dialogX;            // relative to the drawing window
  int32_t dialogY;
  int32_t autoNameWidth;
  double nameWidth;
  double signWidth;
  double headerHeight;
  double dataHeight;
  TextAttrib headText;
  TextAttrib dataText;
  LineAttrib frameLine;
  LineAttrib dataLine;
  double valueDelta;          // the spin step of the real values
};
static_assert(sizeof(SinglWireTableSettings) == 180);
static_assert(offsetof(SinglWireTableSettings, autoNameWidth) == 8);
static_assert(offsetof(SinglWireTableSettings, nameWidth) == 12);
static_assert(offsetof(SinglWireTableSettings, dataHeight) == 36);
static_assert(offsetof(SinglWireTableSettings, headText) == 44);
static_assert(offsetof(SinglWireTableSettings, dataText) == 96);
static_assert(offsetof(SinglWireTableSettings, frameLine) == 148);
static_assert(offsetof(SinglWireTableSettings, dataLine) == 160);
static_assert(offsetof(SinglWireTableSettings, valueDelta) == 172);
#pragma pack(pop)

// What the module keeps of the wire table while it is loaded.
struct SinglWireData {
  SinglWireTableSettings settings{};
  SinglWireTableSettings read{};      // as last read or written
  bool settingsRead = false;
  char headLine[kSinglWireHeadLineMost + 1] = {};
  double spinStep = 0.5;              // the dialog's step of the real values
  char unitText[4] = {};
  // The field's wire types in the order of their numbers, while the dialog is open:
  // names and line attributes.
  std::vector<std::string> typeNames;
  std::vector<LineAttrib> typeLines;
  bool typesTaken = false;
  // The last table drawn: width and height (negative, downwards).
  double tableWidth = 0, tableHeight = 0;
};
SinglWireData& SinglWire();

void SinglWireBuiltInSettings(SinglWireTableSettings& s);
void SinglWireSettingsRead();
void SinglWireSettingsWrite();
// The field's wire types taken for the command (false: nothing could be taken) and let go.
bool SinglWireTypesTake();
void SinglWireTypesFree();

void SinglWireTableBuild();
void SinglWirePreview(HWND dialog, int32_t control);
int32_t SinglWirePlaceStep();
void SinglWireTableCommand();
INT_PTR CALLBACK SinglWireDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

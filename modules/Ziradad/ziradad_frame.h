// The stamp editor's frame: its state records "Segbase.Sta" and "ZiradadSys.Sta", its
// resource library, its start and stop with the data source, the module menu and its
// states, the main window title and the help. The window procedure that maps the
// module's commands to its features is in commands.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "datasources/data_sources.h"
#include "win32.h"

constexpr int32_t kZiradadModuleGrid = 11;

#pragma pack(push, 1)
// "ZiradadSys.Sta" in "TarvoWin32\Volmark\".
struct [[gnu::packed]] ZiradadSysState {
  uint8_t changed;        // set whenever a field below changes
  int32_t dialogWasOpen;  // the stamp dialog was open when the module last closed
  int32_t hideWhilePlacing;
  int32_t selectedField;  // 0..104
  int32_t dialogX, dialogY;  // the stamp dialog's corner in the main window's client area
};
#pragma pack(pop)
static_assert(sizeof(ZiradadSysState) == 21);
static_assert(offsetof(ZiradadSysState, selectedField) == 9);
static_assert(offsetof(ZiradadSysState, dialogY) == 17);

struct ZiradadModuleState {
  int32_t started = 0;
  datasources::DataSourceState source = datasources::DataSourceStateDefaults();
  ZiradadSysState sys = {255, 0, 0, 0, 40, 40};
  HWND dialog = nullptr;  // the modeless stamp dialog, while it is open
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  char qualifiedName[36] = "";
  char titleWord[25] = "";
  // The main window's title when the module started: what was open before the stamp
  // editor, which its end names again.
  char titleBefore[512] = "";
  // The host's drawing name, which the stamp kind's name stands in for while the module runs.
  char drawingNameBefore[260] = "";
  // The drawing settings' scale factor and drawing scale the current stamp was loaded
  // with: a scale changed since then counts as a change of the stamp.
  double loadedScale[2] = {};
};
ZiradadModuleState& ZiradadModule();

// The current data source and stamp kind (1..16).
int ZiradadSource();
int ZiradadKind();
void ZiradadSourceSet(int source);
void ZiradadStateChanged();
void ZiradadSysChanged();

// The module loader's step: the resource library, the help file named "Stamp" and the
// start; a failure posts the module's end.
void ZiradadLibraryStart();
// 0 started, 1 refused.
int ZiradadStart();
// The close's first part, before the running command is ended: whether the stamp dialog
// was open kept for the next start, the dialog ended.
void ZiradadDialogEnd();
// The close's own part after it: the stop and the menu removed when the start set them
// up, and the editor's grid kept in any case.
void ZiradadClose();
void ZiradadStop();
void ZiradadMenuInsert();

// The module's toolbar: the stamp's own bar (save, print) and the bar of the drawing's
// texts (the drawing translation, then replace, search and translate over the pages),
// shown side by side with a gap, each button with its picture of the module's resource
// library. The commands with 0 are the gaps.
struct ZiradadToolButton {
  int32_t command;
  int32_t bitmap;
};
std::span<const ZiradadToolButton> ZiradadToolbarButtons();
void ZiradadToolbarsAdd();
// The buttons' states at the start: the root bars by the host's edit word, every button
// enabled, the drawing translation 654 greyed while the host has translation switched off,
// the texts of all pages (655-657) greyed.
void ZiradadToolbarStatesSet();
// The module menu's states when one of its pull-downs opens.
void ZiradadMenuStates(HWND window);
// At every pull-down of the host's bar: the drawing and coordinate settings (1007, 1008)
// greyed while the stamp dialog is open, the texts of all pages (655-657) always, wherever
// the bar holds them.
void ZiradadMenuGreys();
// The main window title, with the current kind's name (kind > 0) or without one.
void ZiradadTitleSet(int kind);
// The name of a stamp kind as the kind list and the title show it.
const char* StampKindName(int kind);
void ZiradadHelpShow();
void ZiradadHelpTopic(int32_t topic);
// The stamp data folder of the current source and, for the stores, the folder the
// title block files are read from and written to.
void ZiradadStampFolderSet();

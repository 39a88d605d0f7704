// The page walk that carries a change made on one core mark to the other marks of its
// cable: a confirmed core order renumbers every mark of the cable and moves the core
// records with them; with the core-sign setting "every page" a changed core-sign flag,
// designation or type gives every mark of the cable the flag and fresh texts. It runs
// on the page worker behind "KabelErGeneralasBox" and visits only the pages that the
// cable's core records name.
// A moved core without a mark on a visited page keeps its data.
#pragma once

#include <atomic>
#include <cstdint>

#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

struct CoreRenumberWalkState {
  std::atomic<int32_t> busy{0};
  bool allPagesRefresh = false;  // the core-sign flag and texts on every page
  bool coreSignFlag = false;     // the flag the marks get
  // Where each core goes (old index -> new index) in the running walk.
  int32_t move[modulekit::kCableCoresMaximum] = {};
  modulekit::CableCore saved[modulekit::kCableCoresMaximum] = {};
  bool refilled[modulekit::kCableCoresMaximum] = {};
  int32_t renumbered = 0;
  // A page to renumber could not be read: the walk renumbered nothing and tells so once
  // its dialog is closed.
  bool pageUnreadable = false;
};
CoreRenumberWalkState& CoreRenumberWalk();

// Beeps while a walk runs; else runs the worker dialog with the walk and keeps its
// position and Graphics choice in the "CableWireSort" settings.
void CoreRenumberWalkStart();
// The same for another walk of the cable cores (one walk runs at a time).
void CoreWalkDialogRun(LPTHREAD_START_ROUTINE walk);
// The walks' texts, loaded on first use: the page word and the loading and saving texts.
struct CoreWalkTexts {
  const char* page;
  const char* loading;
  const char* saving;
};
CoreWalkTexts CoreWalkTextsLoad();
DWORD WINAPI CoreRenumberWalkThread(void* parameter);
// Whether every page flagged (1..511, up to the field's page count) can be read, the
// loaded page written first when it was changed. A renumbering must not start without
// it: the marks of a page left out would keep numbers that then name other cores.
bool CoreWalkPagesReadable(const bool* pages);
// The marks of the walk's cable on the loaded page renumbered by the move map, their
// core records copied from the saved cores to their new places; `changed` is set when
// a mark was renumbered.
void CoreRenumberPage(const modulekit::CableCore* saved, bool* changed);
// The core-sign flag and fresh texts for every mark of the cable on the loaded page.
void CableCoreMarksRefreshOnPage(int32_t cableField, int32_t cable);

// One cable of the cable list editor whose cores take a new order: its field and number
// (as the marks name them), its core count, the order turned into where each old core
// goes (old index -> new index), its cores as read and the cores being written.
struct CoreRenumberEntry {
  int32_t field = 0;
  int32_t cable = 0;
  int32_t coreCount = 0;
  const int32_t* coreOrder = nullptr;
  const modulekit::CableCore* asRead = nullptr;
  modulekit::CableCore* current = nullptr;
  int32_t shownNumber = 0;
  const char* designation = "";
};
// The marks of the loaded page that belong to the entries renumbered, their core records
// copied from the cores as read to their new places; the number of marks renumbered.
// `status` gets the text of each renumbered mark when it is given. On a page that is
// `shown` each renumbered mark is erased and drawn again highlighted, the normal colours
// back when the page ends, stopped or not.
int32_t PageCoreMarksRenumber(const CoreRenumberEntry* entries, int32_t count, HWND status, bool shown = false);

// The walk's work without the dialog: the cores of the order map cleared in the buffer,
// the move map made, the pages returned as flags (1..511); then, once the pages were
// handled, the moved cores that no mark carried over filled from their saved records.
void CoreRenumberPrepare(const int32_t* order, bool* pages);
void CoreRenumberFinish(bool stopped);

}  // namespace circuit

// The standards box of the module's kinds of standards (combs, places, place tables): a
// list of up to 16 stored standards with painted rows, to choose one for the record being
// edited or to store that record, with Insert and Delete, a row dragged onto another or
// out of the list, and the user default file saved and loaded. One dialog procedure serves
// them all; what a kind stores, how its rows look, when two of its records are the same
// and where it deviates from the others is its `StandardBoxKind`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "list_control.h"
#include "base/standard_lists.h"
#include "win32.h"

// The row value of the new-entry row of the store mode.
constexpr int32_t kStandardNewEntryRow = 32000;

class StandardBoxKind {
 public:
  struct Face {
    const char* dialog;             // the dialog resource
    int list;                       // its list control
    ListControlDesc& (*record)();   // the list's columns and kept widths
    int helpTopic;                  // F1 and the help button; 0: the box has no help
    bool doubleClickIsOk;           // a double click on a row ends the box with OK
    // Insert without a row selected puts the record at the top; with this set it is
    // refused instead, and on the new-entry row it goes to the end.
    bool insertNeedsRow;
    // Insert of a record stored already selects the stored one (else only a beep).
    bool insertSelectsStored;
    // A row dropped on the new-entry row goes last (else the drop is refused).
    bool dropOnNewEntryRowMovesLast;
    // An empty list in choose mode shows the list's own placeholder row.
    bool emptyChoosePlaceholder;
    // The system menu's entry 1006 brings the columns back to their kept widths.
    bool widthsResetCommand;
  };

  explicit StandardBoxKind(const Face& face) : face(face) {}
  virtual ~StandardBoxKind() = default;
  const Face face;

  // The working copy of the list.
  virtual int32_t Count() = 0;
  virtual int32_t Selected() = 0;
  virtual void Select(int32_t index) = 0;
  virtual void Normalise() = 0;
  virtual int32_t Delete(int32_t index) = 0;
  virtual int32_t Move(int32_t from, int32_t to) = 0;
  // The record being edited: where the list holds it by the kind's equality rule (-1
  // nowhere), and inserted at a position (0 when refused).
  virtual int32_t StoredAt() = 0;
  virtual int32_t InsertCurrent(int32_t at) = 0;
  // The list's file, saved and loaded by the box's buttons (the user's default or the
  // project's, as the kind keeps it).
  virtual void Save(HWND box) = 0;
  virtual void Load() = 0;
  virtual UINT RowHeight(UINT proposed) = 0;
  virtual void RowPaint(const DRAWITEMSTRUCT* item, HWND list, bool choose) = 0;
  // `touched`: in store mode a row was chosen or the list changed by a key or a drag.
  virtual bool OkEnabled(bool choose, bool touched) = 0;
  virtual void Opened(HWND) {}
  virtual void Closed() {}
};

// A kind over its packed list (count, index and 16 entries): the list operations, their
// count and index taken out and put back; the record being edited stored when every byte
// of it is the same and inserted as it is; the list's file through its state file pair.
template <typename Table, typename Entry, Entry (Table::*kEntries)[16]>
class StandardListKind : public StandardBoxKind {
 public:
  struct Files {
    int32_t (*load)(Table& list, int32_t fromUserFolder);
    void (*save)(const Table& list, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
    int32_t userFolder;
  };
  StandardListKind(const Face& face, const Entry& (*current)(), Files files)
      : StandardBoxKind(face), current_(current), files_(files) {}
  Table working{};

  int32_t Count() override { return working.count; }
  int32_t Selected() override { return working.selected; }
  void Select(int32_t index) override { working.selected = index; }
  void Normalise() override {
    OnSlots([](StandardSlots<Entry> s) {
      StandardSlotsNormalise(s);
      return 0;
    });
  }
  int32_t Delete(int32_t index) override {
    return OnSlots([&](StandardSlots<Entry> s) { return StandardSlotsDelete(s, index); });
  }
  int32_t Move(int32_t from, int32_t to) override {
    return OnSlots([&](StandardSlots<Entry> s) { return StandardSlotsMove(s, from, to); });
  }
  int32_t StoredAt() override {
    for (int32_t i = 0; i < std::clamp(working.count, 0, 16); ++i)
      if (std::memcmp(&(working.*kEntries)[i], &current_(), sizeof(Entry)) == 0) return i;
    return -1;
  }
  int32_t InsertCurrent(int32_t at) override {
    const Entry& entry = current_();
    return OnSlots([&](StandardSlots<Entry> s) { return StandardSlotsInsert(s, at, entry, -1); });
  }
  void Save(HWND box) override { files_.save(working, box, 0, files_.userFolder); }
  void Load() override { files_.load(working, files_.userFolder); }

 private:
  template <typename Operation>
  int32_t OnSlots(Operation operation) {
    int32_t count = working.count, selected = working.selected;
    const int32_t result = operation(StandardSlots<Entry>{count, selected, working.*kEntries});
    working.count = count;
    working.selected = selected;
    return result;
  }
  const Entry& (*current_)();
  Files files_;
};

// The box over the kind, `choose` true to choose a stored standard, false to store the
// record; 1 after OK (what OK takes back is the caller's), 0 after Cancel.
int32_t StandardBoxRun(HWND owner, StandardBoxKind& kind, bool choose);
// The procedure of the running box.
INT_PTR CALLBACK StandardBoxDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

// What the painted rows share: the row's background, the grey line under it and the
// name "Sablon:  A" of a stored standard.
void StandardRowBackground(HDC dc, const RECT& rect, COLORREF colour);
void StandardRowLine(HDC dc, const RECT& rect);
std::string StandardRowName(int32_t value);

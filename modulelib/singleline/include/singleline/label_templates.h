// The label templates of single-line symbols: up to 26 settings of a designation
// label (its offset from the symbol and its text attribute), lettered A to Z and kept in
// the user's "MonolineSablon.Sta"; the match of an element's label against them, the
// list operations of the template dialog "MonolineStandardBox" and the dialog itself.
// The records are the file's own layout; the single-line module keeps its own sets of
// the same layout and opens the same dialog over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32.h"

struct ListControlDesc;

namespace singleline {

constexpr int kLabelTemplates = 26;
constexpr int kLabelTemplateHeaderBytes = 15;
constexpr int kLabelTemplateFileBytes = 2623;
// The item data of the template list's row for a new template.
constexpr LPARAM kLabelTemplateNewRow = 32000;

#pragma pack(push, 1)
// One label setting; compared and copied as a whole, so the tail stays zero.
struct [[gnu::packed]] LabelSettings {
  double offsetX;        // mm from the symbol's reference point
  double offsetY;
  TextAttrib text;
  uint8_t reserved[32];
};
struct [[gnu::packed]] LabelTemplateSet {
  int32_t count;         // 0..26
  int32_t current;       // -1 none, else 0..count-1
  LabelSettings slots[kLabelTemplates];   // slot i is the letter 'A' + i; zero from count on
};
#pragma pack(pop)
static_assert(sizeof(LabelSettings) == 100);
static_assert(offsetof(LabelSettings, offsetY) == 8);
static_assert(offsetof(LabelSettings, text) == 16);
static_assert(offsetof(LabelSettings, reserved) == 68);
static_assert(sizeof(LabelTemplateSet) == 2608);
static_assert(offsetof(LabelTemplateSet, current) == 4);
static_assert(offsetof(LabelTemplateSet, slots) == 8);
static_assert(kLabelTemplateHeaderBytes + sizeof(LabelTemplateSet) == kLabelTemplateFileBytes);

// The set as the module starts with it before any file is read: template A at 5 mm by
// 5 mm in colour 1, anchored middle left, 1.6 wide and 5 high.
LabelTemplateSet LabelTemplateSetBuiltIn();
// A label setting of offsets and a text attribute, its tail zero.
LabelSettings LabelSettingsOf(double offsetX, double offsetY, const TextAttrib& text);
bool LabelSettingsEqual(const LabelSettings& a, const LabelSettings& b);
bool LabelTemplateSetsDiffer(const LabelTemplateSet& a, const LabelTemplateSet& b);
// Count brought into 0..26 and current into -1..count-1.
void LabelTemplateSetClamp(LabelTemplateSet& set);
// The first slot equal to the settings, -1 none.
int32_t LabelTemplateFind(const LabelTemplateSet& set, const LabelSettings& settings);

// The file: the 15-byte head (never compared) and the set. Read: true when the whole
// file was read into `set`; a missing or short file leaves it as it was. Write: the
// head and the set beside the file and then in its place, so that a failed write never
// leaves the templates half written; on failure the graphic base's question 25 names
// the path and the result is 1, else 0.
bool LabelTemplateFileRead(const std::string& path, LabelTemplateSet& set);
int LabelTemplateFileWrite(HWND owner, const std::string& path, const LabelTemplateSet& set);

// What the library keeps for the elements it edits: the stored set (as last read from
// or written to the file), the template dialog's working copy, the dialog's mode, and
// the template index remembered between dialogs.
struct LabelTemplateState {
  LabelTemplateSet stored = LabelTemplateSetBuiltIn();
  LabelTemplateSet working = LabelTemplateSetBuiltIn();
  int32_t mode = 0;           // 1 apply, 0 store
  int32_t remembered = -1;
};
LabelTemplateState& LabelTemplates();

// The installation root's "TarvoWin32\UserSettings\MonolineSablon.Sta".
std::string SingleLineLabelTemplatePath();
void LoadSingleLineLabelTemplates();
// The working copy written: 0, or 1 when the file could not be made (the stored set
// stays).
int SaveSingleLineLabelTemplates(HWND owner);

// What one run of the template dialog works on: the working copy it changes, the set
// it is compared with, the element's current label settings and the mode. The row
// preview draws the element's example with a template's settings into a rectangle of
// the list (null: no preview).
typedef void (*LabelTemplatePreviewProc)(HDC dc, COLORREF background, const RECT& rect,
                                         const LabelSettings& settings);
struct LabelTemplateList {
  LabelTemplateSet* working = nullptr;
  const LabelTemplateSet* stored = nullptr;
  LabelSettings current{};
  int32_t mode = 0;           // 1 apply, 0 store
  LabelTemplatePreviewProc preview = nullptr;
  const char* helpFile = nullptr;   // the module's HTML help
};

// The list operations on the working copy and the dialog's list 1651 (`list` may be
// null: the set alone changes). Each refused operation beeps; the results say whether
// the set changed.
bool InsertLabelTemplate(HWND list, int32_t row, ListControlDesc* record, LabelTemplateList& run);
bool DeleteLabelTemplate(HWND list, ListControlDesc* record, LabelTemplateList& run);
bool MoveLabelTemplate(int32_t target, HWND list, ListControlDesc* record, LabelTemplateList& run);
// The rows of the list: one per template and, in store mode, the row for a new template
// when there is room and the settings are not yet a template.
void TemplateListNewRowAdd(HWND list, ListControlDesc* record, LabelTemplateList& run);
// A row selected: in apply mode a template row becomes current; in store mode the
// selection is held on a template equal to the settings, a template row becomes current
// and the new-template row after the last appends the settings. OK follows.
void TemplateListSelectionChanged(HWND dialog, int32_t row);

// The dialog "MonolineStandardBox"; its lParam is the run's LabelTemplateList. 1 OK,
// 0 Cancel.
INT_PTR CALLBACK MonolineStandardDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The owner drawing of a row of list 1651 and of its preview.
void PaintLabelTemplateRow(HWND dialog, const DRAWITEMSTRUCT* item);
void PaintLabelTemplatePreview(HDC dc, COLORREF background, const RECT& rect, const LabelSettings& settings);
// The template dialog's list record ("MonolineStandard" in "UserList.ini").
ListControlDesc& LabelTemplateListRecord();

}  // namespace singleline

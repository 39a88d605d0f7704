// The property dialog "BooleanModifyBox" of placed input and output elements and its
// pages, with what every page of the modify dialogs does alike: the history combos, the
// numeric fields with their spin buttons, the attribute buttons and samples, the change
// marks from the "Select" strip and the refresh after an edit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "boolean/boolean_blocks.h"
#include "win32.h"

struct ToolTipList;

constexpr int32_t kBooleanPreviewControl = 1673;
constexpr int32_t kMarkEqual = 12, kMarkDifferent = 13, kMarkUnbound = 14;

INT_PTR CALLBACK BooleanInOutModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The same frame for gates (ElementType 1) and boxes with named pins (3).
INT_PTR CALLBACK BooleanGateModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The OK rule of both property dialogs on the frame's OK button: 1 nothing to save (OK
// disabled), 0 OK enabled.
int32_t BooleanModifyOkUpdate(HWND dialog);
// The same rule over plain records, without a window.
int32_t BooleanModifyUnchanged(const BooleanElementRecord& read, const BooleanElementRecord& work,
                               const GraphicBlock& savedGraphic);

INT_PTR CALLBACK BooleanPhysicalPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanInBoardPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanInOutGraphicPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanInOutDefaultPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanDevicePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanLinkPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanGateNamesPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanGatePinsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanGateGraphicPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanGateDefaultPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BooleanGoosePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void BooleanGooseDeviceGroupFill(HWND page);
void BooleanGooseControlGroupFill(HWND page);
void BooleanGooseNodeGroupFill(HWND page);
void BooleanGooseDataGroupFill(HWND page);
void BooleanGooseMarkDraw(HWND page, const DRAWITEMSTRUCT* item);
// The cell of the "Select" strip a GOOSE page's mark shows for its control: 12 the value
// as read equals the project's current one, 13 it differs, 14 not bound.
int32_t BooleanGooseMarkCell(int32_t control);
void BooleanPhysicalPageFill(HWND page);
void BooleanInBoardPageFill(HWND page);
void BooleanDevicePageFill(HWND page);
void BooleanLinkPageFill(HWND page);
// The link page's radio button of a link state.
int32_t BooleanLinkRadioOf(int32_t state);
void BooleanDeviceMarkDraw(HWND page, const DRAWITEMSTRUCT* item);
void BooleanPhysicalMarkDraw(HWND page, const DRAWITEMSTRUCT* item);

// What the pages share (page_kit.cpp).
namespace modifypage {
// After an edit: the page's preview, the element's floating image, the frame's OK rule.
void Refresh(HWND page);
// A history combo: its limit and its list from `file` ("Boolean.ini" or "Goose.Ini").
void HistoryOpen(HWND page, int32_t combo, const char* section, const char* file, int32_t limit);
// The add (true) or remove button of a history combo.
void HistoryButton(HWND page, int32_t combo, const char* section, const char* file, bool add);
// The text of a combo after CBN_EDITCHANGE or CBN_SELCHANGE, cut to `limit`; false for
// other notifications.
bool ComboTextRead(HWND page, int32_t combo, int32_t code, int32_t limit, std::string& text);
// The text into a fixed field (zero-filled first) when it differs: true when stored.
bool TextStore(char* field, size_t size, const std::string& text);
template <size_t N>
bool TextStore(char (&field)[N], const std::string& text) {
  return TextStore(field, N, text);
}
// A numeric field of a page.
struct Number {
  int32_t edit, up, down;
  double low, high, step;
  bool whole;
};
void NumberShow(HWND page, const Number& n, double value, bool on);
// Typing: the value clamped into `value` (the text stays); true when it changed.
bool NumberTyped(HWND page, const Number& n, double& value);
// Leaving: a stored value outside the range set to the bound with a beep.
void NumberLeft(HWND page, const Number& n, double& value);
// A step button: false (with a beep) when the step would leave the range.
bool NumberStep(HWND page, const Number& n, double& value, bool up);
// The graphic base's attribute dialogs over a stored attribute: true when confirmed.
bool LineEdit(HWND page, LineAttrib& line);
bool TextEdit(HWND page, TextAttrib& text);
bool FillEdit(HWND page, BrushAttrib& brush);
// The samples of owner-drawn controls; cleared when `on` is false.
void LineSample(HWND page, const DRAWITEMSTRUCT* item, const LineAttrib& line, bool on);
void TextSample(HWND page, const DRAWITEMSTRUCT* item, const TextAttrib& text, const char* characters, bool on);
void FillSample(const DRAWITEMSTRUCT* item, const BrushAttrib& brush, bool on);
// A cell of the "Select" strip at the right of the control, vertically centred.
void MarkDraw(const DRAWITEMSTRUCT* item, int32_t cell);
template <size_t N>
int32_t MarkOf(bool bound, const char (&asRead)[N], const char (&current)[N]) {
  if (!bound) return kMarkUnbound;
  for (size_t i = 0; i < N; ++i) {
    if (asRead[i] != current[i]) return kMarkDifferent;
    if (!asRead[i]) break;
  }
  return kMarkEqual;
}
void Show(HWND page, int32_t id, bool shown);
void Enable(HWND page, int32_t id, bool on);
void Check(HWND page, int32_t id, bool on);
std::string Text(const char* field, size_t size);
template <size_t N>
std::string Text(const char (&field)[N]) {
  return Text(field, N);
}
// The page's common messages: the spin buttons' timer and drawing, the tooltips, the
// preview. True when handled.
bool Common(HWND page, UINT message, WPARAM wParam, LPARAM lParam, ToolTipList* tips);
// A page's messages: the common ones with its tooltips, then its opening, its commands
// and its owner-drawn controls (each may be null; true when handled).
struct PageHandlers {
  ToolTipList* tips;
  void (*open)(HWND page);
  bool (*command)(HWND page, int32_t id, int32_t code);
  bool (*draw)(HWND page, const DRAWITEMSTRUCT* item);
};
INT_PTR PageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, const PageHandlers& handlers);
// The tooltips of the history buttons (add 15001, remove 15002) and the marks (2021).
void TipsCreate(ToolTipList* tips, HWND page, const int32_t* adds, const int32_t* removes, const int32_t* marks);
// The designation a gate's or an element's plan sign row shows: the place and the plan
// sign.
std::string ComposedDesignation(const BooleanBlock& b);
// The help topic of the module's help file.
void Help(HWND owner, int32_t topic);
}  // namespace modifypage

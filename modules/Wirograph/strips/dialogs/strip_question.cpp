// The pending changes question of the strip editors and the layout of its summary box.
#include "strips/dialogs/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "raster/base/module_run.h"
#include "stores/designations.h"
#include "strips/model/strip_plans.h"
#include "strips/drawing/strip_change_summary.h"
#include "strips/model/strip_texts.h"
#include "terminals/connection_point_search.h"
#include "strips/dialogs/strip_editor_ui.h"

using namespace modulekit;

using namespace strip_dialogs;

namespace {

struct Question {
  int title;
  int help;
  int labels[4];
  int (*count)(int*, int*, int*, int*);
  int total = 0, counts[4] = {};
};
Question& CurrentQuestion() {
  static Question question{};
  return question;
}

HFONT& QuestionFont() {
  static HFONT font = nullptr;
  return font;
}

INT_PTR CALLBACK QuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Question& q = CurrentQuestion();
  switch (message) {
    case WM_INITDIALOG: {
      // The place as the designations write it, with the settings' place prefix.
      char sign[64] = "";
      if (CurrentPlace()) PlaceSignText(1, Places().currentPlace, 0, sign);
      const std::string name = sign;
      static const char* const kTitles[3] = {"A(z) %s szerelési hely sorkapocsléceinek cseréje"_cp,
                                             "A(z) %s szerelési hely sorkapcsainak számozása"_cp,
                                             "A(z) %s szerelési hely sorkapcsainak típuscseréje"_cp};
      const int which = q.title == 614 ? 0 : q.title == 654 ? 1 : 2;
      const std::string format = ModuleStringOr(q.title, (std::string(kTitles[which]) + "").c_str(), 200);
      char text[256];
      std::snprintf(text, sizeof text, format.c_str(), name.c_str());
      SetDlgItemTextA(dialog, 32101, text);
      SetWindowTextA(dialog, "Sorkapocsléc változások"_cp.c_str());
      QuestionFont() = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, 238, 0, 0, 0, 0, "MS Sans Serif");
      const int height = ChangeSummaryPaint(dialog, QuestionFont(), 0, q.total, q.counts[0], q.counts[1],
                                            q.counts[2], q.counts[3]);
      FitListDialogHeight(dialog, height, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != 32102) return FALSE;
      ChangeSummaryPaint(dialog, QuestionFont(), 1, q.total, q.counts[0], q.counts[1], q.counts[2], q.counts[3]);
      return TRUE;
    }
    case WM_DESTROY:
      if (QuestionFont()) DeleteObject(QuestionFont());
      QuestionFont() = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kNo: EndDialog(dialog, kNo); return TRUE;
        case kHelp: raster::CircuitHelpTopicShow(q.help); return TRUE;
      }
      return FALSE;
    case WM_HELP: raster::CircuitHelpTopicShow(q.help); return TRUE;
    default: return FALSE;
  }
}

INT_PTR Ask(HWND editor, int title, int help, std::initializer_list<int> labels, int (*count)(int*, int*, int*, int*)) {
  Question& q = CurrentQuestion();
  q = Question{};
  q.title = title;
  q.help = help;
  int i = 0;
  for (int label : labels) q.labels[i++] = label;
  q.total = count(&q.counts[0], &q.counts[1], &q.counts[2], &q.counts[3]);
  return DialogBoxParamA(ModuleResourceInstance(), "QuestionForBarBox", editor, QuestionProc, 0);
}

}  // namespace

int ChangeSummaryPaint(HWND dialog, HFONT font, int paint, int total, int count1, int count2, int count3,
                       int count4) {
  const int counts[4] = {count1, count2, count3, count4};
  HWND control = GetDlgItem(dialog, 32102);
  RECT area{};
  if (control) GetClientRect(control, &area);
  HDC dc = paint && control ? GetDC(control) : nullptr;
  if (dc) {
    SetBkMode(dc, TRANSPARENT);
    if (font) SelectObject(dc, font);
    HICON hand = LoadIconA(ModuleResourceInstance(), "IconHand");
    if (hand) DrawIcon(dc, 4, 4, hand);
  }
  const int height = StripChangeSummaryDraw(dc, &area, total, counts, CurrentQuestion().labels);
  if (dc) ReleaseDC(control, dc);
  if (count4 <= 0) Enable(dialog, IDOK, false);
  return height;
}

void FitListDialogHeight(HWND dialog, int listHeight, int extraRow) {
  HWND list = GetDlgItem(dialog, 32102);
  HWND ok = GetDlgItem(dialog, IDOK);
  if (!list || !ok) return;
  RECT listRect{}, okRect{}, box{};
  GetWindowRect(list, &listRect);
  GetWindowRect(ok, &okRect);
  GetWindowRect(dialog, &box);
  POINT origin = {listRect.left, listRect.top};
  ScreenToClient(dialog, &origin);
  const int width = listRect.right - listRect.left;
  const int buttonWidth = okRect.right - okRect.left, buttonHeight = okRect.bottom - okRect.top;
  SetWindowPos(list, nullptr, 0, 0, width, listHeight, SWP_NOMOVE | SWP_NOZORDER);
  int y = origin.y + listHeight + 6;
  if (extraRow) {
    if (HWND row = GetDlgItem(dialog, 1810)) SetWindowPos(row, nullptr, origin.x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    y += buttonHeight + 4;
  }
  int x = origin.x;
  for (int id : {kHelp, static_cast<int>(IDOK), kNo, static_cast<int>(IDCANCEL)}) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) continue;
    SetWindowPos(button, nullptr, x, y, buttonWidth, buttonHeight, SWP_NOZORDER);
    x += buttonWidth + 6;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  const int frame = (box.bottom - box.top) - (client.bottom - client.top);
  const int height = y + buttonHeight + 8 + frame;
  RECT area{};
  HWND main = ModuleMainWindow();
  if (main) GetWindowRect(main, &area);
  const int boxWidth = box.right - box.left;
  const int left = main ? area.left + ((area.right - area.left) - boxWidth) / 2 : box.left;
  const int top = main ? area.top + ((area.bottom - area.top) - height) / 2 : box.top;
  SetWindowPos(dialog, nullptr, left, top, boxWidth, height, SWP_NOZORDER);
}

INT_PTR AskExchangeChanges(HWND editor) { return Ask(editor, 614, 117, {618, 619, 620, 625}, CountExchangeChanges); }
INT_PTR AskRenumberChanges(HWND editor) { return Ask(editor, 654, 224, {-1, -1, -1, -1}, CountRenumberChanges); }
INT_PTR AskTypeChanges(HWND editor) { return Ask(editor, 613, 114, {634, 635, 636, 637}, CountTypeChanges); }

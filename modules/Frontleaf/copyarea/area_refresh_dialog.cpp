// The refresh dialog of the copy areas, its area list, popup menu and recolour dialog.
#include "copyarea/area_refresh_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "copyarea/area_dialogs.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_preview.h"
#include "copyarea/area_refresh_worker.h"
#include "copyarea/area_settings.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "line_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kTemplate[] = "IEC_61850_Blokk_Refresh_Box";
constexpr char kRecolourTemplate[] = "IEC_61850_Blokk_Color_Dlg";
constexpr int32_t kPageList = 1651, kCoverList = 1828, kAreaList = 1823;
constexpr int32_t kRefreshEntry = 1614, kDeleteEntry = 1615, kMarkAll = 2061, kUnmarkAll = 2063;
constexpr int32_t kCutButton = 32110, kRecolourButton = 32120, kHelpTopic = 303, kRecolourHelpTopic = 306;
constexpr int32_t kMarkPicture = 607;
constexpr int32_t kFirstColumnTitle = 722;

struct RefreshDialogState {
  HWND dialog = nullptr;
  ListControlDesc areas{};
  HWND pageList = nullptr, coverList = nullptr, areaList = nullptr;
  HBITMAP mark = nullptr;
  bool loaded = false;
  // The main window's view as the dialog found it; the preview takes the view over.
  ViewStateKept mainView;
};
RefreshDialogState g_refresh;

CopyAreaStoredSettings& Current() { return CopyAreaSettingsRecord().current; }

CopyAreaRecord* CurrentRecord() {
  CopyAreaTable& t = AreaTable();
  if (t.current < 0 || t.current >= static_cast<int32_t>(t.records.size())) return nullptr;
  return &t.records[static_cast<size_t>(t.current)];
}

std::string ModuleText(int32_t id, const char* fallback) {
  char text[160] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", fallback);
  return text;
}

std::string BaseText(int32_t id, const char* fallback) {
  char text[160] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (!host || LoadStringA(host->BaseResourceInstance, static_cast<UINT>(id), text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", fallback);
  return text;
}

// A text of the electrical system's string table.
std::string ElectricalText(int32_t id, const char* fallback) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  if (!text[0]) std::snprintf(text, sizeof text, "%s", fallback);
  return text;
}

bool ShowsCover() { return CopyAreaSettingsRecord().previewShowsCover != 0; }

// The page of the shown kind a record lies on.
bool RecordOnShownPage(const CopyAreaRecord& r) {
  return ShowsCover() ? r.foundCoverPage == ShownCoverPage() : r.foundSingleLinePage == ShownSingleLinePage();
}

void ButtonsUpdate() {
  HWND d = g_refresh.dialog;
  const CopyAreaRecord* r = CurrentRecord();
  EnableWindow(GetDlgItem(d, IDOK), AreaAnyMarked() ? TRUE : FALSE);
  const bool editable = r && !(r->flags & kAreaNotRefreshable);
  EnableWindow(GetDlgItem(d, kCutButton), editable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, kRecolourButton), editable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, 32302), Current().ThisColorOn ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, 32303), Current().PageColorOn ? TRUE : FALSE);
}

void RowRedraw(int32_t index) {
  if (g_refresh.areaList) SendMessageA(g_refresh.areaList, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
}

void PreviewShow() {
  ApplDllVezMu* host = ModuleHost();
  HWND preview = AreaPreview().preview;
  // While the worker changes the pages the preview keeps its picture: drawing it would
  // switch the drawing buffers under the worker.
  if (!host || !preview || AreaRefreshRun().busy) return;
  HWND kept = host->ActiveWindowRef ? *host->ActiveWindowRef : nullptr;
  if (host->ActiveWindowRef) *host->ActiveWindowRef = preview;
  // The page's redraw brings the area fills before its records and the refresh's
  // graphics over them (the copy areas' redraw hooks).
  ApplyPreviewView();
  WindowRedrawExt();
  if (host->ActiveWindowRef) *host->ActiveWindowRef = kept;
}

void PageShow(int32_t kind, int32_t page) {
  if (kind == 1) {
    CopyAreaSettingsRecord().previewShowsCover = 1;
    if (!ShowCoverPageFromMemory(page)) return;
    AreaPageListSelect(g_refresh.coverList, page);
  } else {
    CopyAreaSettingsRecord().previewShowsCover = 0;
    if (!ShowSingleLinePageFromMemory(page)) return;
    AreaPageListSelect(g_refresh.pageList, page);
  }
  DrawingSizeApply();
  SelectedPageTextShow();
  PreviewRedraw();
}

void AreaListFill() {
  HWND list = g_refresh.areaList;
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  CopyAreaTable& t = AreaTable();
  t.current = -1;
  for (size_t i = 0; i < t.records.size(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    char empty[] = "";
    item.pszText = empty;
    item.lParam = static_cast<LPARAM>(i);
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (t.current < 0 && t.records[i].foundCoverPage == AreaPages().currentCoverPage) t.current = static_cast<int32_t>(i);
  }
  if (t.current >= 0) AreaPageListSelect(list, t.current + 1);
}

void AfterMarkChange(int32_t index) {
  RowRedraw(index);
  ButtonsUpdate();
  const CopyAreaTable& t = AreaTable();
  if (index >= 0 && index < static_cast<int32_t>(t.records.size()) && RecordOnShownPage(t.records[static_cast<size_t>(index)]))
    PreviewRedraw();
}

void MarkToggle(bool refresh) {
  CopyAreaRecord* r = CurrentRecord();
  if (!r) return;
  if (!(refresh ? AreaRefreshMarkToggle(*r) : AreaDeleteMarkToggle(*r))) {
    MessageBeep(0);
    return;
  }
  AfterMarkChange(AreaTable().current);
}

void AllMarks(bool mark) {
  if (mark) AreaMarkAll();
  else AreaUnmarkAll();
  if (g_refresh.areaList) InvalidateRect(g_refresh.areaList, nullptr, FALSE);
  ButtonsUpdate();
  PreviewRedraw();
}

std::string KeyHint(const char* key, const std::string& column) {
  return std::string("\t ") + key + " ," + BaseText(208, "Dupla...") + " ('" + column + "' " +
         ModuleText(617, cp1250::FromUtf8("hasábban ...").c_str()) + ")";
}

void PopupMenuShow() {
  CopyAreaTable& t = AreaTable();
  if (!t.present) return;
  const CopyAreaRecord* r = CurrentRecord();
  const int32_t flags = r ? r->flags : kAreaNotRefreshable;
  const std::string refreshColumn = ModuleText(616, cp1250::FromUtf8("Kijelölve...").c_str());
  const std::string deleteColumn = ElectricalText(30, cp1250::FromUtf8("Törlés....").c_str());
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const auto add = [&](int32_t id, const std::string& text, bool grey) {
    AppendMenuA(menu, MF_STRING | (grey ? MF_GRAYED : 0), static_cast<UINT_PTR>(id), text.c_str());
  };
  add(kRefreshEntry,
      ModuleText(flags & kAreaRefresh ? 609 : 608, "") + KeyHint(" /Insert", refreshColumn),
      (flags & kAreaNotRefreshable) || ((flags & kAreaRefresh) && (flags & kAreaDuplicate)));
  add(kDeleteEntry, ModuleText(flags & kAreaDelete ? 611 : 610, "") + KeyHint(" /Delete", deleteColumn),
      (flags & kAreaNotRefreshable) != 0);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kCutButton, ModuleText(612, ""), (flags & kAreaNotRefreshable) != 0);
  add(kRecolourButton, ModuleText(613, ""), (flags & kAreaNotRefreshable) != 0);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  bool anyToMark = false, anyToUnmark = false;
  for (const CopyAreaRecord& x : t.records) {
    anyToMark |= !(x.flags & (kAreaRefresh | kAreaNotRefreshable | kAreaDuplicate));
    anyToUnmark |= (x.flags & kAreaRefresh) && !(x.flags & kAreaDuplicate);
  }
  add(kMarkAll, ModuleText(614, ""), !anyToMark);
  add(kUnmarkAll, ModuleText(615, ""), !anyToUnmark);
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, g_refresh.dialog, nullptr);
  DestroyMenu(menu);
}

// The column of the area list under the x position of the list's client area; -1 past
// the last one. A list scrolled sideways shows its first column left of the client area.
int32_t ColumnAt(int32_t x) {
  int32_t right = -GetScrollPos(g_refresh.areaList, SB_HORZ);
  for (int32_t i = 0; i < kAreaListColumns; ++i) {
    right += static_cast<int32_t>(SendMessageA(g_refresh.areaList, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (x < right) return i;
  }
  return -1;
}

void AreaDoubleClick(const NMITEMACTIVATE* activate) {
  const CopyAreaRecord* r = CurrentRecord();
  if (!r) return;
  const int32_t column = ColumnAt(activate->ptAction.x);
  if ((r->flags & kAreaNotRefreshable) || column < 0 || column > 1) PopupMenuShow();
  else MarkToggle(column == 0);
}

void AreaSelected(int32_t index) {
  CopyAreaTable& t = AreaTable();
  if (index < 0 || index >= static_cast<int32_t>(t.records.size()) || index == t.current) return;
  t.current = index;
  const CopyAreaRecord& r = t.records[static_cast<size_t>(index)];
  if (ShowsCover()) {
    if (r.foundCoverPage >= 1 && r.foundCoverPage != ShownCoverPage()) PageShow(1, r.foundCoverPage);
  } else if (r.foundSingleLinePage >= 1) {
    PageShow(6, r.foundSingleLinePage);
  }
  SelectedPageTextShow();
  PreviewRedraw();
  ButtonsUpdate();
}

void Notify(const NMHDR* n) {
  if (!n) return;
  const int32_t id = static_cast<int32_t>(n->idFrom);
  if (n->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if (!(change->uNewState & LVIS_SELECTED) || change->iItem < 0) return;
    if (id == kAreaList) AreaSelected(change->iItem);
    else if (id == kPageList && (ShowsCover() || change->iItem + 1 != ShownSingleLinePage())) PageShow(6, change->iItem + 1);
    else if (id == kCoverList && (!ShowsCover() || change->iItem + 1 != ShownCoverPage())) PageShow(1, change->iItem + 1);
    return;
  }
  if (id != kAreaList) return;
  if (n->code == LVN_KEYDOWN) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
    if (key->wVKey == VK_INSERT) MarkToggle(true);
    else if (key->wVKey == VK_DELETE) MarkToggle(false);
  } else if (n->code == NM_DBLCLK) {
    AreaDoubleClick(reinterpret_cast<const NMITEMACTIVATE*>(n));
  } else if (n->code == NM_RCLICK) {
    PopupMenuShow();
  }
}

void MarkDraw(HDC dc, const RECT& cell, bool second) {
  if (!g_refresh.mark) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ kept = SelectObject(memory, g_refresh.mark);
  const int32_t x = cell.left + std::max(0, static_cast<int32_t>(cell.right - cell.left - 16) / 2);
  const int32_t y = cell.top + std::max(0, static_cast<int32_t>(cell.bottom - cell.top - 16) / 2);
  BitBlt(dc, x, y, 16, 16, memory, 0, 0, second ? NOTSRCCOPY : SRCCOPY);
  SelectObject(memory, kept);
  DeleteDC(memory);
}

void CircleDraw(HDC dc, const RECT& cell, COLORREF colour, int32_t size, bool topLeft) {
  const int32_t x = topLeft ? cell.left + 2 : cell.left + (cell.right - cell.left - size) / 2;
  const int32_t y = topLeft ? cell.top + 2 : cell.top + (cell.bottom - cell.top - size) / 2;
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ keptBrush = SelectObject(dc, brush);
  Ellipse(dc, x, y, x + size, y + size);
  SelectObject(dc, keptBrush);
  DeleteObject(brush);
}

void AreaRowDraw(const DRAWITEMSTRUCT* item) {
  const CopyAreaTable& t = AreaTable();
  const size_t index = item->itemData;
  if (index >= t.records.size()) return;
  const CopyAreaRecord& r = t.records[index];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool special = (r.flags & (kAreaNotRefreshable | kAreaDuplicate)) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = 0;
  if (selected) {
    back = special ? 0xBA0000 : 0x7F0000;
    text = special ? 0x7F7FFF : 0xFFFFFF;
  } else if (r.flags & kAreaNotRefreshable) {
    back = 0xEEEEFF;
    text = 0x7F;
  } else if (r.flags & kAreaDuplicate) {
    back = 0xEEFFEE;
    text = 0x7F;
  }
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  char texts[kAreaListColumns][48];
  AreaRowTexts(r, texts);
  RECT cell = row;
  for (int32_t c = 0; c < kAreaListColumns; ++c) {
    const int32_t width =
        static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    cell.right = cell.left + width;
    if (c == 0 && (r.flags & kAreaRefresh)) MarkDraw(dc, cell, (r.flags & kAreaDuplicate) != 0);
    if (c == 1 && (r.flags & kAreaDelete)) MarkDraw(dc, cell, (r.flags & kAreaNotRefreshable) != 0);
    if (c == 2) {
      if (AreaSettingsChanged(r)) CircleDraw(dc, cell, 0x0000FF, 4, true);
      if (r.flags & kAreaGraphicsChanged) CircleDraw(dc, cell, 0x0000FF, 9, false);
    }
    if (c == 3 && r.item.recolour == 1) CircleDraw(dc, cell, static_cast<COLORREF>(Current().ChangeColor), 9, false);
    COLORREF colour = text;
    if (c >= 4 && c <= 6) {
      if (r.flags & kAreaBlockMoved) colour = 0x0000FF;
      if (r.flags & kAreaBlockMissing) colour = 0x00FF00;
    } else if (c == 7) {
      if (r.flags & kAreaBlockTurned) colour = 0x0000FF;
      if (r.flags & kAreaBlockMissing) colour = 0x00FF00;
    } else if (c >= 9 && (r.flags & kAreaMarkerMoved)) {
      colour = 0x0000FF;
    }
    if (!selected || colour != text) SetTextColor(dc, colour);
    else SetTextColor(dc, text);
    if (texts[c][0]) {
      RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
      TextDrawFitted(dc, texts[c], static_cast<int32_t>(std::strlen(texts[c])), sizeof texts[c], &inner,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    cell.left = cell.right;
  }
}

void Start(HWND d) {
  g_refresh = RefreshDialogState{};
  g_refresh.dialog = d;
  CopyAreaSettingsLoad();
  CopyAreaSettings& s = CopyAreaSettingsRecord();
  s.refreshMode = 1;
  s.previewShowsCover = 1;
  s.pointInputAsked = 0;
  AreaRefreshRun().coverChanged = 0;
  AreaPreview() = AreaPreviewState{};
  AreaPreviewState& p = AreaPreview();
  p.dialog = d;
  p.show = PreviewShow;
  p.pageSelect = PageShow;
  const int32_t areaWidths[kAreaListColumns] = {22, 22, 18, 18, 70, 54, 54, 44, 50, 70, 54, 54};
  g_refresh.areas = ListCtrlRecordMake("SetCopyBlocks", kAreaListColumns, kFirstColumnTitle, kAreaList, areaWidths);
  g_refresh.pageList = AreaPageListCreate(d, 6);
  g_refresh.coverList = AreaPageListCreate(d, 1);
  g_refresh.areaList = ListCtrlColumnsCreate(d, ModuleResourceInstance(), &g_refresh.areas, kUserListIni);
  p.pageList = g_refresh.pageList;
  p.coverList = g_refresh.coverList;
  p.areaList = g_refresh.areaList;
  g_refresh.mark = LoadBitmapA(ModuleResourceInstance(), MAKEINTRESOURCEA(kMarkPicture));
  CheckDlgButton(d, 32202, Current().ThisColorOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, 32203, Current().PageColorOn ? BST_CHECKED : BST_UNCHECKED);
  if (CopyAreaPagesLoad(d) != 1) {
    ButtonsUpdate();
    return;
  }
  g_refresh.loaded = true;
  CreateSizingBarWindow(d, &p.sizingBar);
  PreviewWindowsCreate(d, kAreaPreviewFrame);
  SelectedPageTextShow();
  AreaPageListFill(g_refresh.pageList, CopyAreaSingleLinePageCount(), ShownSingleLinePage());
  AreaPageListFill(g_refresh.coverList, CopyAreaCoverPageCount(),
                   ShownCoverPage() ? ShownCoverPage() : AreaPages().currentCoverPage);
  AreaListFill();
  ButtonsUpdate();
  AreaDialogPlace(d);
  // The page fitted into the preview as the layout sized it.
  DrawingSizeApply();
  PreviewRedraw();
  PostMessageA(d, WM_SIZE, 0, 0);
}

int32_t* ColourOfButton(int32_t button) {
  CopyAreaStoredSettings& c = Current();
  switch (button) {
    case 32301: return &c.SelectedColor;
    case 32302: return &c.ThisColor;
    case 32303: return &c.PageColor;
    case 32305: return &c.DeletedColor;
    case 32306: return &c.RefresColor;
    case 32307: return &c.DifferenceElemColor;
    default: return nullptr;
  }
}

bool ShownPageHasAreas(int32_t button) {
  const int32_t page = ShownSingleLinePage();
  if (ShowsCover() || page < 1 || page > kAreaPages) return false;
  const AreaPageBlock& b = AreaPages().singleLine[page - 1];
  return button == 32302 ? b.ofThisCover > 0 : b.ofOtherCover > 0;
}

void CutSettings(HWND d) {
  CopyAreaRecord* r = CurrentRecord();
  if (!r || (r->flags & kAreaNotRefreshable)) return;
  CopyAreaCuts cuts{r->item.lineCut, r->item.textCut, r->item.symbolCut, r->item.pictureCut, r->item.groupCut};
  const CopyAreaCuts before = cuts;
  if (AreaCutDialogRun(d, &cuts) != 1) return;
  // Accepted as they were, the area needs no refresh and no new cut.
  if (cuts.line == before.line && cuts.text == before.text && cuts.symbol == before.symbol &&
      cuts.picture == before.picture && cuts.group == before.group)
    return;
  r->item.lineCut = cuts.line;
  r->item.textCut = cuts.text;
  r->item.symbolCut = cuts.symbol;
  r->item.pictureCut = cuts.picture;
  r->item.groupCut = cuts.group;
  r->flags |= kAreaRefresh;
  RowRedraw(AreaTable().current);
  AreaRefreshPreviewBuild();
  ButtonsUpdate();
}

void Command(HWND d, int32_t id, int32_t code) {
  switch (id) {
    case IDOK:
      AreaRefreshStart(d);
      EndDialog(d, 1);
      return;
    case IDCANCEL: EndDialog(d, 0); return;
    case kRefreshEntry: MarkToggle(true); return;
    case kDeleteEntry: MarkToggle(false); return;
    case kMarkAll: AllMarks(true); return;
    case kUnmarkAll: AllMarks(false); return;
    case kCutButton: CutSettings(d); return;
    case kRecolourButton:
      if (CurrentRecord() && !(CurrentRecord()->flags & kAreaNotRefreshable))
        DialogBoxParamA(ModuleResourceInstance(), kRecolourTemplate, d, AreaRecolourDlgProc, 0);
      ButtonsUpdate();
      return;
    case 32202:
      Current().ThisColorOn = !Current().ThisColorOn;
      ButtonsUpdate();
      PreviewRedraw();
      return;
    case 32203:
      Current().PageColorOn = !Current().PageColorOn;
      ButtonsUpdate();
      PreviewRedraw();
      return;
    case 32301: case 32302: case 32303: case 32305: case 32306: case 32307:
      if (code != 0 || !AreaColourButtonClick(d, id, ColourOfButton(id))) return;
      InvalidateRect(GetDlgItem(d, id), nullptr, FALSE);
      if (id == 32301 || ((id == 32302 || id == 32303) && ShownPageHasAreas(id))) PreviewRedraw();
      if (id == 32305 || id == 32306 || id == 32307) PreviewRedraw();
      return;
    case 2082: AreaHelpShow(d, kHelpTopic); return;
    default: return;
  }
}

void Destroy() {
  AreaPageListsWidthsSave();
  ListCtrlColumnWidthsSave(&g_refresh.areaList, &g_refresh.areas, kUserListIni);
  ClosePreviewWindows();
  if (AreaPreview().sizingBar) DestroyWindow(AreaPreview().sizingBar);
  AreaPreview() = AreaPreviewState{};
  CopyAreaPagesRelease();
  if (g_refresh.mark) DeleteObject(g_refresh.mark);
  g_refresh.mark = nullptr;
  CopyAreaSettingsRecord().refreshMode = 0;
  CopyAreaSettingsRecord().previewShowsCover = 0;
  g_refresh.mainView.Restore();
  ViewSet();
}

struct RecolourState {
  int32_t startChoice = 0;
  int32_t choice = 0;
  int32_t colour = 0;
};
RecolourState g_recolour;

void RecolourOkUpdate(HWND d) {
  EnableWindow(GetDlgItem(d, IDOK), g_recolour.choice != g_recolour.startChoice ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, 32305), g_recolour.choice ? TRUE : FALSE);
}

void RecolourAccept(HWND d) {
  CopyAreaTable& t = AreaTable();
  CopyAreaRecord* r = CurrentRecord();
  if (r && g_recolour.choice != g_recolour.startChoice) {
    r->item.recolour = g_recolour.choice;
    if (r->item.recolour != r->foundRecolour) r->flags |= kAreaRefresh;
    RowRedraw(t.current);
  }
  if (g_recolour.colour != Current().ChangeColor) {
    Current().ChangeColor = g_recolour.colour;
    for (size_t i = 0; i < t.records.size(); ++i)
      if (t.records[i].item.recolour && !(t.records[i].flags & kAreaNotRefreshable)) RowRedraw(static_cast<int32_t>(i));
  }
  EndDialog(d, 1);
}

}  // namespace

void AreaRowTexts(const CopyAreaRecord& r, char texts[kAreaListColumns][48]) {
  for (int32_t i = 0; i < kAreaListColumns; ++i) texts[i][0] = 0;
  constexpr size_t n = 48;
  if (r.foundCoverPage > 0) std::snprintf(texts[4], n, "%i. %s", static_cast<int>(r.foundCoverPage), AreaPageWord());
  else std::snprintf(texts[4], n, "-");
  std::snprintf(texts[5], n, "%6.2f", r.foundBlockReference.x);
  std::snprintf(texts[6], n, "%6.2f", r.foundBlockReference.y);
  double angle = std::fmod(-r.foundAngle, 360.0);
  if (angle < 0) angle += 360;
  std::snprintf(texts[7], n, "%6.0f\xB0", angle);
  const double dx = r.item.distortion[0], dy = r.item.distortion[1];
  const int32_t scale = dx == dy ? AreaScaleIndexOf(dx, dy) : 0;
  std::snprintf(texts[8], n, "%s", scale > 0 ? AreaScaleTable()[scale].name : " -?");
  if (r.foundSingleLinePage > 0) std::snprintf(texts[9], n, "%i. %s", static_cast<int>(r.foundSingleLinePage), AreaPageWord());
  else std::snprintf(texts[9], n, "-");
  std::snprintf(texts[10], n, "%6.2f", r.foundMarkerReference.x);
  std::snprintf(texts[11], n, "%6.2f", r.foundMarkerReference.y);
}

void AreaRefreshPreviewBuild() {
  CopyAreaRecord* r = CurrentRecord();
  if (!r || r->foundSingleLinePage < 1 || !r->singleBlokk.buffer.memoryHandle) return;
  const bool cover = ShowsCover();
  const int32_t previous = cover ? ShownCoverPage() : ShownSingleLinePage();
  // Not shown, the clip would cut the page shown now in its place.
  if (!ShowSingleLinePageFromMemory(r->foundSingleLinePage)) {
    AreaPageNotShownBox(g_refresh.dialog, r->foundSingleLinePage, false,
                        cp1250::FromUtf8("a terület nem vágható ki újra az új beállításokkal, a frissítés a korábban "
                                         "kivágott rajzot írja a blokkba.").c_str());
    return;
  }
  const CopyAreaData& d = r->item;
  ClipAreaToPaste(d.lineCut, d.textCut, d.symbolCut, d.pictureCut, d.groupCut, r->foundMarkerReference.x,
                  r->foundMarkerReference.y, r->count, r->outline);
  BusWireNameTextsAdd(d.recolour);
  PasteToAreaGraphics(g_refresh.dialog, &r->singleBlokk);
  const bool back = cover ? ShowCoverPageFromMemory(previous) : ShowSingleLinePageFromMemory(previous);
  if (!back) ShowCurrentCoverPage();
  if (RecordOnShownPage(*r)) PreviewRedraw();
}

INT_PTR CALLBACK AreaRecolourDlgProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      POINT cursor{};
      GetCursorPos(&cursor);
      DialogPlaceNearPoint(d, -40, -80, cursor.x, cursor.y, 0, 0);
      const CopyAreaRecord* r = CurrentRecord();
      g_recolour.startChoice = g_recolour.choice = r && r->item.recolour ? 1 : 0;
      g_recolour.colour = Current().ChangeColor;
      CheckRadioButton(d, 32105, 32106, g_recolour.choice ? 32106 : 32105);
      RecolourOkUpdate(d);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != 32305) return FALSE;
      AreaColourButtonPaint(item, g_recolour.colour);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == 32105 || id == 32106) {
        g_recolour.choice = id == 32106 ? 1 : 0;
        CheckRadioButton(d, 32105, 32106, id);
        RecolourOkUpdate(d);
      } else if (id == 32305 && HIWORD(wParam) == 0) {
        if (AreaColourButtonClick(d, id, &g_recolour.colour)) {
          InvalidateRect(GetDlgItem(d, id), nullptr, FALSE);
          EnableWindow(GetDlgItem(d, IDOK), TRUE);
        }
      } else if (id == IDOK) {
        RecolourAccept(d);
      } else if (id == IDCANCEL) {
        EndDialog(d, 0);
      } else if (id == 2082) {
        AreaHelpShow(d, kRecolourHelpTopic);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR CALLBACK AreaRefreshDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Start(dialog); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_NOTIFY: Notify(reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kAreaList) AreaRowDraw(item);
      else if (item->CtlID == kPageList) AreaPageRowDraw(item, 6);
      else if (item->CtlID == kCoverList) AreaPageRowDraw(item, 1);
      else if (int32_t* colour = ColourOfButton(static_cast<int32_t>(item->CtlID))) AreaColourButtonPaint(item, *colour);
      else return FALSE;
      return TRUE;
    }
    case WM_SIZE:
    case WM_MOVE:
    case WM_SETCURSOR:
      return AreaDialogFrameMessage(dialog, message) ? TRUE : FALSE;
    case WM_DESTROY: Destroy(); return TRUE;
    default: return FALSE;
  }
}

void AreaRefreshCommand(HWND main) {
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kTemplate, main, AreaRefreshDlgProc, 0);
  CopyAreaSettingsSave();
  if (result == 0) {
    RajzFrissitVirtKeprol();
  } else {
    if (AreaRefreshRun().coverChanged) WindowRedraw();
    ApplPageToolSet(PageList().currentCount, CurrentFieldState().pageNumber, 0);
    SetPageToolbarButtons();
  }
  EnabledToolBarAll();
}

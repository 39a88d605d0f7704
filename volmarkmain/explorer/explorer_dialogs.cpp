// The explorer's setup dialog (switching it on, the drawing and fill settings, the
// group, the map and its scale, the station list) and the station dialog.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "drawing_settings_record.h"
#include "explorer_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "paths.h"
#include "frame/list_ctrl.h"
#include "window_redraw.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kList = 1651;
constexpr int32_t kOn = 32101;
constexpr int32_t kDrawStamp = 32102;
constexpr int32_t kFirstFill = 32103;     // 32103-32105: fill flags 2, 4, 8
constexpr int32_t kFirstColour = 32203;   // 32203-32205: their colours
constexpr int32_t kGroup = 32123;
constexpr int32_t kScale = 1828;
constexpr int32_t kScaleUp = 1849;
constexpr int32_t kScaleDown = 1850;
constexpr int32_t kMapName = 32110;
constexpr int32_t kMapChoose = 32210;
constexpr int32_t kModify = 32220;
constexpr int32_t kDelete = 32320;
constexpr int32_t kHelp = 2082;
constexpr int32_t kMessageRow = 32000;
constexpr double kEpsilon = 1.1920928955078125e-7;
constexpr int32_t kOffWhileOff[] = {32102, 32103, 32104, 32105, 32110, 32210, 32220, 32320, 32121,
                                    32221, 32123, 32124, 32222, 32310, 32311, 1828};
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct SetupState {
  HWND list = nullptr;
  ListControlDesc record{};
  int32_t dragFrom = -1;
  bool filling = false;
};
SetupState g;

bool On() { return (Explorer().mode & kExplorerOn) != 0; }

void Help(HWND dialog, int32_t topic) { HtmlHelpA(dialog, HelpDialogsFile(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic)); }

void Redraw() {
  if (On() && ShellHost() && ShellHost()->MainWindowHandle) InvalidateRect(ShellHost()->MainWindowHandle, nullptr, TRUE);
}

void ScaleShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.3f", Explorer().mapScale);
  SetDlgItemTextA(dialog, kScale, On() ? text : "-");
  EnableWindow(GetDlgItem(dialog, kScaleUp), On() && Explorer().mapScale < 1);
  EnableWindow(GetDlgItem(dialog, kScaleDown), On() && Explorer().mapScale > 0.01);
}

int32_t SelectedRow() {
  if (!g.list) return -1;
  const int32_t row = static_cast<int32_t>(SendMessageA(g.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return row >= 0 && row < ExplorerStations().count ? row : -1;
}

void ButtonsRefresh(HWND dialog) {
  const int32_t row = SelectedRow();
  const bool isNew = row >= 0 && ExplorerStations().states[row].state == kStationNew;
  static const char* const modify = "Módosítás"_cp;
  static const char* const take = "Listára felvesz"_cp;
  SetDlgItemTextA(dialog, kModify, isNew ? take : modify);
  EnableWindow(GetDlgItem(dialog, kModify), On() && row >= 0);
  EnableWindow(GetDlgItem(dialog, kDelete), On() && row >= 0);
}

// The current project as a new station when it is none yet and there is room.
void CurrentProjectOffer(int32_t* select) {
  ExplorerStationList& list = ExplorerStations();
  char project[kPathsLastProjectSize + 1] = {};
  std::memcpy(project, SystemPathsRecord() + kPathsLastProject, kPathsLastProjectSize);
  *select = -1;
  if (!ProjectNamed(project)) return;
  for (int32_t i = 0; i < list.count; ++i)
    if (std::strcmp(list.stations[i].project, project) == 0) {
      *select = i;
      return;
    }
  if (list.count >= kExplorerStations) return;
  ExplorerStation& st = list.stations[list.count];
  st = ExplorerStation{};
  std::snprintf(st.name, sizeof st.name, "%s", project);
  std::snprintf(st.project, sizeof st.project, "%s", project);
  std::snprintf(st.path, sizeof st.path, "%.*s", kPathsFolderSize,
                reinterpret_cast<const char*>(SystemPathsRecord() + kPathsProjectsFolder));
  double left = 0, top = 0;
  ExplorerMapViewCorner(&left, &top);
  st.x = left + 10;
  st.y = top - 10;
  std::memset(&list.states[list.count], 0, sizeof list.states[0]);
  list.states[list.count].state = kStationNew;
  *select = list.count++;
}

void ExplorerStationListFill(HWND dialog, bool offer) {
  if (!g.list) return;
  int32_t select = -1;
  if (offer && On()) CurrentProjectOffer(&select);
  g.filling = true;
  SendMessageA(g.list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t count = On() ? ExplorerStations().count : 0;
  for (int32_t i = 0; i < count; ++i) ListCtrlRowAppend(g.list, &g.record, i);
  if (select >= 0) ListCtrlSelectRow(g.list, &g.record, select, 1);
  g.filling = false;
  ButtonsRefresh(dialog);
}

void ControlsRefresh(HWND dialog) {
  const ExplorerSettings& s = Explorer();
  CheckDlgButton(dialog, kOn, On() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDrawStamp, (s.draw & kExplorerDrawStamp) ? BST_CHECKED : BST_UNCHECKED);
  for (int32_t k = 0; k < 3; ++k) {
    const bool set = (s.draw & (2 << k)) != 0;
    CheckDlgButton(dialog, kFirstFill + k, set ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, kFirstColour + k), On() && set);
    InvalidateRect(GetDlgItem(dialog, kFirstColour + k), nullptr, TRUE);
  }
  for (int32_t id : kOffWhileOff) EnableWindow(GetDlgItem(dialog, id), On());
  SetDlgItemTextA(dialog, kMapName, On() ? s.mapFile : "-");
  SetDlgItemTextA(dialog, kGroup, s.group);
  ScaleShow(dialog);
  ButtonsRefresh(dialog);
}

void GroupsFill(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kGroup);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  SendMessageA(combo, CB_LIMITTEXT, 32, 0);
  char pattern[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\Explorer\\*.Ini", pattern, sizeof pattern);
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(pattern, &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      char name[MAX_PATH];
      std::snprintf(name, sizeof name, "%s", found.cFileName);
      if (char* dot = std::strrchr(name, '.')) *dot = 0;
      if (std::strlen(name) <= 32) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  SetWindowTextA(combo, Explorer().group);
}

COLORREF* Colour(int32_t k) {
  ExplorerSettings& s = Explorer();
  return k == 0 ? &s.activeBrush : k == 1 ? &s.inactiveBrush : &s.fieldBrush;
}

void ColourButtonDraw(const DRAWITEMSTRUCT* item) {
  const int32_t k = static_cast<int32_t>(item->CtlID) - kFirstColour;
  const bool enabled = On() && (Explorer().draw & (2 << k));
  HBRUSH brush = CreateSolidBrush(enabled ? *Colour(k) : GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  const ExplorerStationList& list = ExplorerStations();
  const int32_t index = static_cast<int32_t>(item->itemData);
  const bool message = item->itemData == kMessageRow;
  if (!message && (index < 0 || index >= list.count)) return;
  const int32_t state = message ? 1 : list.states[index].state;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = 0;
  if (item->itemState & ODS_SELECTED) {
    back = 0x7F0000;
    text = state == kStationLoaded || state == kStationNew ? 0xFFFFFF : 0x0000FF;
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (message) {
    back = 0xC0C0C0;
    text = 0xFF;
  } else if (state == kStationNew) {
    back = 0xCAFFCA;
  } else if (state == kStationMissing) {
    back = 0x0000FF;
    text = 0xFFFFFF;
  } else if (state != kStationLoaded) {
    back = 0xCACAFF;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  if (message) return;
  const ExplorerStation& st = list.stations[index];
  const ExplorerStationState& s = list.states[index];
  char cells[8][300];
  std::snprintf(cells[0], sizeof cells[0], "%s", st.name);
  std::snprintf(cells[1], sizeof cells[1], "%.36s", s.header.designation);
  std::snprintf(cells[2], sizeof cells[2], "%.40s", s.header.title);
  std::snprintf(cells[3], sizeof cells[3], "%s", st.project);
  std::snprintf(cells[4], sizeof cells[4], "%s", st.path);
  std::snprintf(cells[5], sizeof cells[5], "%.2f", st.x);
  std::snprintf(cells[6], sizeof cells[6], "%.2f", st.y);
  std::snprintf(cells[7], sizeof cells[7], "%s", ExplorerStateText(s.state, false));
  RECT cell = item->rcItem;
  for (int32_t c = 0; c < 8; ++c) {
    cell.right = cell.left + ListView_GetColumnWidth(item->hwndItem, c);
    RECT inner = cell;
    inner.left += 3;
    DrawTextA(item->hDC, cells[c], -1, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    cell.left = cell.right;
  }
}

void StationDelete(HWND dialog, int32_t row) {
  ExplorerStationList& list = ExplorerStations();
  if (row < 0 || row >= list.count) return;
  ExplorerStationFree(row);
  ExplorerMemoriesMove(row, list.count - 1);
  ExplorerStationRemove(list, row);
  ExplorerStationListFill(dialog, false);
  Redraw();
}

void StationMove(HWND dialog, int32_t from, int32_t to) {
  ExplorerStationList& list = ExplorerStations();
  if (from < 0 || from >= list.count || to < 0 || to >= list.count || from == to) return;
  ExplorerMemoriesMove(from, to);
  ExplorerStationMove(list, from, to);
  ExplorerStationListFill(dialog, false);
  ListCtrlSelectRow(g.list, &g.record, to, 1);
  ButtonsRefresh(dialog);
}

INT_PTR CALLBACK ExplorerStationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void StationDialog(HWND dialog) {
  const int32_t row = SelectedRow();
  if (row < 0 || !ShellResources()) return;
  DialogBoxParamA(ShellResources(), "Explorer_Setup_Set_Box", dialog, ExplorerStationDlgProc, row);
  ListCtrlRedrawVisible(g.list);
  ButtonsRefresh(dialog);
}

void ContextMenu(HWND dialog) {
  const int32_t row = SelectedRow();
  HMENU menu = CreatePopupMenu();
  char shortcut[16] = {};
  if (!ShellHost() || LoadStringA(ShellHost()->BaseResourceInstance, 208, shortcut, 9) <= 0)
    std::snprintf(shortcut, sizeof shortcut, "Dupla...");
  const bool isNew = row >= 0 && ExplorerStations().states[row].state == kStationNew;
  const std::string first = std::string(isNew ? "Az állomás felvétele az 'Explorer' listára"_cp
                                               : "Az állomás 'Explorer' adatainak módosítása"_cp) +
                            "\t /" + shortcut;
  const std::string second = std::string("Az állomás törlése az 'Explorer' listáról"_cp) + "\t  /Delete";
  AppendMenuA(menu, MF_STRING | (row >= 0 ? 0 : MF_GRAYED), kModify, first.c_str());
  AppendMenuA(menu, MF_STRING | (row >= 0 ? 0 : MF_GRAYED), kDelete, second.c_str());
  POINT p{};
  GetCursorPos(&p);
  const int32_t chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (chosen == kModify) StationDialog(dialog);
  if (chosen == kDelete) StationDelete(dialog, row);
}

void GroupChange(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kGroup);
  const int32_t index = static_cast<int32_t>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  if (index < 0) return;
  char name[64] = {};
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name));
  if (!name[0] || std::strlen(name) > 32 || std::strcmp(name, Explorer().group) == 0) return;
  ExplorerFileWrite();
  ExplorerClose();
  std::snprintf(Explorer().group, sizeof Explorer().group, "%s", name);
  ExplorerFileRead();
  ExplorerOpen();
  ControlsRefresh(dialog);
  ExplorerStationListFill(dialog, true);
}

void SwitchOnOff(HWND dialog) {
  if (IsDlgButtonChecked(dialog, kOn) == BST_CHECKED) {
    Explorer().mode |= kExplorerOn;
    ExplorerFileRead();
    ExplorerOpen();
  } else {
    ExplorerClose();
    Explorer().mode &= ~kExplorerOn;
    if (ShellHost() && ShellHost()->MainWindowHandle) WindowRedraw();
  }
  ControlsRefresh(dialog);
  ExplorerStationListFill(dialog, true);
}

void MapChoose(HWND dialog) {
  char file[MAX_PATH] = {};
  std::snprintf(file, sizeof file, "%s", Explorer().mapFile);
  static const std::string filter = std::string("Rajz (*.Raj)") + '\0' + "*.Raj" + '\0' + '\0';
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return;
  std::snprintf(Explorer().mapFile, sizeof Explorer().mapFile, "%s", file);
  SetDlgItemTextA(dialog, kMapName, Explorer().mapFile);
}

void ScaleTyped(HWND dialog) {
  char text[40] = {};
  GetDlgItemTextA(dialog, kScale, text, sizeof text);
  for (char* p = text; *p; ++p)
    if (*p == ',') *p = '.';
  const double value = std::strtod(text, nullptr);
  if (!On() || std::fabs(value - Explorer().mapScale) <= kEpsilon) return;
  // A typed value is taken as it stands; the spin buttons keep the range.
  Explorer().mapScale = value;
  EnableWindow(GetDlgItem(dialog, kScaleUp), value < 1);
  EnableWindow(GetDlgItem(dialog, kScaleDown), value > 0.01);
  Redraw();
}

void ScaleStep(HWND dialog, double step) {
  double& s = Explorer().mapScale;
  s += step;
  if (s > 1) s = 1;
  if (s < 0.01) s = 0.01;
  ScaleShow(dialog);
  Redraw();
}

void Command(HWND dialog, int32_t id, int32_t code) {
  if (g.filling) return;
  if (id == kOn) SwitchOnOff(dialog);
  else if (id == kDrawStamp) {
    Explorer().draw ^= kExplorerDrawStamp;
    Redraw();
  } else if (id >= kFirstFill && id < kFirstFill + 3) {
    Explorer().draw ^= 2 << (id - kFirstFill);
    ControlsRefresh(dialog);
    Redraw();
  } else if (id >= kFirstColour && id < kFirstColour + 3) {
    int32_t colour = static_cast<int32_t>(*Colour(id - kFirstColour));
    if (SetColor(dialog, &colour, 0) == 0) {
      *Colour(id - kFirstColour) = static_cast<COLORREF>(colour);
      InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
      Redraw();
    }
  } else if (id == kGroup && code == CBN_SELCHANGE) GroupChange(dialog);
  else if (id == kScale && code == EN_KILLFOCUS) ScaleTyped(dialog);
  else if (id == kScaleUp) ScaleStep(dialog, 0.005);
  else if (id == kScaleDown) ScaleStep(dialog, -0.005);
  else if (id == kMapChoose) MapChoose(dialog);
  else if (id == kModify) StationDialog(dialog);
  else if (id == kDelete) StationDelete(dialog, SelectedRow());
  else if (id == IDOK) {
    ScaleTyped(dialog);
    ExplorerFileWrite();
    EndDialog(dialog, 1);
  } else if (id == IDCANCEL) EndDialog(dialog, 0);
  else if (id == kHelp) Help(dialog, 301);
}

void Notify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != kList || g.filling) return;
  switch (n->code) {
    case NM_DBLCLK: StationDialog(dialog); break;
    case NM_RCLICK: ContextMenu(dialog); break;
    case LVN_KEYDOWN:
      if (reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey == VK_DELETE) StationDelete(dialog, SelectedRow());
      break;
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW* v = reinterpret_cast<const NMLISTVIEW*>(n);
      if (!(v->uNewState & LVIS_SELECTED)) break;
      if (v->iItem < 0 || v->iItem >= ExplorerStations().count) MessageBeep(MB_OK);
      else ButtonsRefresh(dialog);
      break;
    }
    case LVN_BEGINDRAG:
      g.dragFrom = reinterpret_cast<const NMLISTVIEW*>(n)->iItem;
      SetCapture(dialog);
      break;
    default: break;
  }
}

// A dragged row dropped on another row moves there; dropped outside the list it goes.
void Drop(HWND dialog, LPARAM position) {
  const int32_t from = g.dragFrom;
  g.dragFrom = -1;
  ReleaseCapture();
  if (from < 0) return;
  POINT p{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(dialog, &p);
  RECT r{};
  GetWindowRect(g.list, &r);
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) {
    StationDelete(dialog, from);
    return;
  }
  ScreenToClient(g.list, &p);
  LVHITTESTINFO hit{};
  hit.pt = p;
  const int32_t to = static_cast<int32_t>(SendMessageA(g.list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (to >= 0) StationMove(dialog, from, to);
}

INT_PTR CALLBACK ExplorerSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g = SetupState{};
      std::snprintf(g.record.name, sizeof g.record.name, "ExplorerList");
      g.record.columnCount = 8;
      g.record.titleId = 20641;
      g.record.controlId = kList;
      g.record.currentRow = -1;
      static const int32_t kWidths[8] = {72, 140, 140, 96, 146, 62, 62, 220};
      for (int32_t c = 0; c < 8; ++c) g.record.storedWidths[c] = g.record.currentWidths[c] = kWidths[c];
      g.list = ListCtrlColumnsCreate(dialog, ShellResources(), &g.record, kListIni);
      GroupsFill(dialog);
      SendDlgItemMessageA(dialog, kScale, EM_LIMITTEXT, 32, 0);
      ControlsRefresh(dialog);
      ExplorerStationListFill(dialog, true);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kList) RowDraw(item);
      else if (item->CtlID >= kFirstColour && item->CtlID < kFirstColour + 3) ColourButtonDraw(item);
      return TRUE;
    }
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_NOTIFY: Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_LBUTTONUP: Drop(dialog, lParam); return TRUE;
    case WM_HELP: Help(dialog, 301); return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g.list, &g.record, kListIni);
      return FALSE;
    default: return FALSE;
  }
}

// The station dialog: the station as it was, and whether the dialog loaded it.
struct StationEdit {
  int32_t index = -1;
  ExplorerStation kept{};
  bool loadedHere = false;
};
StationEdit g_edit;

void StationFieldsShow(HWND dialog) {
  const ExplorerStation& st = ExplorerStations().stations[g_edit.index];
  const ExplorerStationState& s = ExplorerStations().states[g_edit.index];
  char text[300];
  SetDlgItemTextA(dialog, 32101, st.name);
  std::snprintf(text, sizeof text, "%.36s", s.header.designation);
  SetDlgItemTextA(dialog, 32102, text);
  std::snprintf(text, sizeof text, "%.40s", s.header.title);
  SetDlgItemTextA(dialog, 32103, text);
  SetDlgItemTextA(dialog, 32104, st.project);
  SetDlgItemTextA(dialog, 32105, st.path);
  std::snprintf(text, sizeof text, "%.2f [mm]", st.x);
  SetDlgItemTextA(dialog, 32106, text);
  std::snprintf(text, sizeof text, "%.2f [mm]", st.y);
  SetDlgItemTextA(dialog, 32107, text);
  SetDlgItemTextA(dialog, 32108, ExplorerStateText(s.state, true));
}

// The map page's limits of a station position (x from, x to, y from, y to).
void MapLimits(double limits[4]) {
  const DrawingSettings* map = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  const double scale = map && map->DrawingScale > 0 ? map->DrawingScale : 1;
  limits[0] = map ? map->OriginX : 0;
  limits[1] = limits[0] + (map ? map->PaperWidth : 420) / scale;
  limits[2] = map ? map->OriginY : 0;
  limits[3] = limits[2] + (map ? map->PaperHeight : 297) / scale;
}

void SpinsRefresh(HWND dialog) {
  const ExplorerStation& st = ExplorerStations().stations[g_edit.index];
  double l[4];
  MapLimits(l);
  EnableWindow(GetDlgItem(dialog, 1849), st.x + 1 <= l[1]);
  EnableWindow(GetDlgItem(dialog, 1850), st.x - 1 >= l[0]);
  EnableWindow(GetDlgItem(dialog, 1853), st.y + 1 <= l[3]);
  EnableWindow(GetDlgItem(dialog, 1852), st.y - 1 >= l[2]);
}

void StationNumberTyped(HWND dialog, int32_t id) {
  char text[300] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  for (char* p = text; *p; ++p)
    if (*p == ',') *p = '.';
  auto& station = ExplorerStations().stations[g_edit.index];
  const double value = id == 32106 ? station.x : station.y;
  const double typed = std::strtod(text, nullptr);
  if (std::fabs(typed - value) <= kEpsilon) return;
  (id == 32106 ? station.x : station.y) = typed;
  SpinsRefresh(dialog);
  Redraw();
}

void StationCommand(HWND dialog, int32_t id, int32_t code) {
  ExplorerStation& st = ExplorerStations().stations[g_edit.index];
  switch (id) {
    case 32101:
      if (code == EN_CHANGE) {
        char name[33] = {};
        GetDlgItemTextA(dialog, 32101, name, sizeof name);
        if (std::strcmp(name, st.name) != 0) {
          std::snprintf(st.name, sizeof st.name, "%s", name);
          Redraw();
        }
      }
      break;
    case 32106:
    case 32107:
      if (code == EN_KILLFOCUS) StationNumberTyped(dialog, id);
      break;
    case 1849: st.x += 1; break;
    case 1850: st.x -= 1; break;
    case 1853: st.y += 1; break;
    case 1852: st.y -= 1; break;
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: {
      ExplorerStationList& list = ExplorerStations();
      if (g_edit.loadedHere) {
        ExplorerStationFree(g_edit.index);
        list.states[g_edit.index].state = kStationNew;
      }
      if (std::memcmp(&st, &g_edit.kept, sizeof st) != 0) {
        st = g_edit.kept;
        Redraw();
      }
      EndDialog(dialog, 0);
      return;
    }
    case kHelp: Help(dialog, 302); return;
    default: return;
  }
  if (id >= 1849 && id <= 1853) {
    StationFieldsShow(dialog);
    SpinsRefresh(dialog);
    Redraw();
  }
}

INT_PTR CALLBACK ExplorerStationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_edit = StationEdit{};
      g_edit.index = static_cast<int32_t>(lParam);
      ExplorerStationList& list = ExplorerStations();
      g_edit.kept = list.stations[g_edit.index];
      if (list.states[g_edit.index].state == kStationNew) {
        list.states[g_edit.index].state = kStationMissing;
        ExplorerStationLoad(g_edit.index);
        list.states[g_edit.index].state &= ~kStationNew;
        g_edit.loadedHere = true;
        Redraw();
      }
      SendDlgItemMessageA(dialog, 32101, EM_LIMITTEXT, 32, 0);
      StationFieldsShow(dialog);
      SpinsRefresh(dialog);
      return TRUE;
    }
    case WM_COMMAND: StationCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: Help(dialog, 302); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void ExplorerSetupBox(HWND owner) {
  if (!ExplorerAvailable() || !ShellResources()) return;
  ExplorerSettingsLoad();
  // The view is switched on; a map that the start has not loaded yet is loaded first.
  ExplorerOpen();
  DialogBoxParamA(ShellResources(), "Explorer_Setup_Box", owner, ExplorerSetupDlgProc, 0);
}

}  // namespace volmark

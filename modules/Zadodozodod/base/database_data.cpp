// Database data and planning time.
#include "base/database_data.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "base/manager_state.h"
#include "moduleframe/module_frame.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kRecordSize = 64000;
constexpr int kHeaderSize = 7;
constexpr uint8_t kNameTag = 254;
constexpr uint8_t kUserTag = 253;
constexpr uint8_t kPeriodTag = 252;
constexpr int kCompressBuffer = 2 * 1024 * 1024;
constexpr int kPlanningList = 2025;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

int g_mode = kDatabaseOfProject;
ListControlDesc g_planningList = {"UserList", 0, 6, 0, -1, 14930, kPlanningList, {},
                                  {150, 130, 80, 50, 40, 40}, {150, 130, 80, 50, 40, 40}};
HWND g_planningWindow = nullptr;

int Unit() { return g_mode == kDatabaseOfProject ? kProjectUnit : kFieldUnit; }

std::string DataFilePath(const char* extension) {
  char path[kFieldPathSize];
  if (g_mode == kDatabaseOfProject) {
    ProjectFilePathMake(FieldProject().projectName, extension, path);
  } else {
    FieldFilePathMake("Mezo", extension, path);
  }
  return path;
}

bool Available() { return g_mode == kDatabaseOfProject ? ProjectIsOpen() : FieldIsOpen(); }
bool Editable() { return g_mode == kDatabaseOfProject ? ProjectEditable() : FieldUnit().fieldWritable != 0; }

std::string Text(const uint8_t* text, int size, bool scrambled) {
  std::vector<uint8_t> copy(text, text + size);
  if (scrambled) PlanningTextUnscramble(copy.data(), size);
  return std::string(reinterpret_cast<const char*>(copy.data()), strnlen(reinterpret_cast<const char*>(copy.data()), size));
}

void DurationCells(int32_t seconds, PlanningRow& row) {
  row[3] = std::to_string(seconds / 3600) + "h";
  row[4] = std::to_string(seconds / 60 % 60) + "'";
  row[5] = std::to_string(seconds % 60) + "''";
}

void DatabaseDataShow(HWND dialog) {
  if (!Available()) return;
  EnableWindow(GetDlgItem(dialog, IDOK), Editable() ? TRUE : FALSE);
  SetDlgItemTextA(dialog, 2042, DataFilePath(g_mode == kDatabaseOfProject ? ".Let" : ".Dat").c_str());
  char kind[64];
  ManagerString(g_mode == kDatabaseOfProject ? 23 : 24, kind, sizeof kind, "");
  SetDlgItemTextA(dialog, 2041, kind);
  SYSTEMTIME times[3] = {};
  if (DataBaseGetTime(Unit(), &times[0], &times[1], &times[2]) == 0) {
    for (int i = 0; i < 3; ++i) {
      char text[64] = "";
      DateString(text, times[i], 17);
      SetDlgItemTextA(dialog, 2043 + i, text);
    }
  }
  int lost = 0;
  int size = 0;
  if (DataBaseGetLostSpace(Unit(), &lost, &size) == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%10i. (byte)", lost);
    SetDlgItemTextA(dialog, 2047, text);
    std::snprintf(text, sizeof text, "%10i. (byte)", size);
    SetDlgItemTextA(dialog, 2046, text);
    SetDlgItemTextA(dialog, 2048, LostSpaceShare(lost, size).c_str());
  }
}

// The compacted copy is written beside the file and takes its name only when whole.
void DatabaseCompressCommand(HWND dialog) {
  const std::string file = DataFilePath(g_mode == kDatabaseOfProject ? ".Let" : ".Dat");
  const std::string target = DataFilePath(".Tmp");
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(kCompressBuffer);
  } catch (...) {
    return;
  }
  HCURSOR was = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const int unit = Unit();
  if (UnitCompressBeside(unit, kScratchUnit, file.c_str(), target.c_str(), buffer.data(), kCompressBuffer,
                         GetDlgItem(dialog, 2049)) != UnitCompressResult::kNotCompressed) {
    // The compression has closed both units. A failed rename leaves the file as it was; it is opened again either way.
    DataBaseUnitOpen(unit, file.c_str(), 1);
    DatabaseDataShow(dialog);
  }
  SetCursor(was);
}

void PlanningTimeListFill(HWND list) {
  ListView_DeleteAllItems(list);
  std::vector<uint8_t> record(kRecordSize, 0);
  int length = 0;
  if (DataBaseSegmensRead(kFieldUnit, 0, 10, 1, record.data(), kRecordSize, &length) != 0) return;
  const std::vector<PlanningRow> rows = PlanningTimeRows(record.data(), length);
  for (size_t r = 0; r < rows.size(); ++r) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(r);
    item.lParam = static_cast<LPARAM>(r);
    std::string first = rows[r][0];
    item.pszText = first.data();
    const int at = ListView_InsertItem(list, &item);
    for (int c = 1; c < 6 && at >= 0; ++c) {
      std::string cell = rows[r][static_cast<size_t>(c)];
      ListView_SetItemText(list, at, c, cell.data());
    }
  }
}

INT_PTR CALLBACK PlanningTimeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_planningWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_planningList, kListIni);
      if (g_planningWindow) PlanningTimeListFill(g_planningWindow);
      return TRUE;
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_planningWindow, &g_planningList,
                      GetFocus() == g_planningWindow);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_planningWindow, &g_planningList, kListIni);
      return FALSE;
    default: break;
  }
  return FALSE;
}

}  // namespace

std::string LostSpaceShare(int lost, int size) {
  const double share = lost > 0 && size > 0 ? lost * 100.0 / size : 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f (%%)", share);
  return text;
}

std::vector<PlanningRow> PlanningTimeRows(const uint8_t* record, int length) {
  std::vector<PlanningRow> rows;
  if (!record || length < kHeaderSize) return rows;
  const std::string version(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), 6));
  if (version != "V8.00" && version != "V7.00") return rows;
  const bool scrambled = version == "V8.00";
  std::string name;
  std::string user;
  int32_t total = 0;
  int32_t last = 0;
  for (int at = kHeaderSize; at < length;) {
    const uint8_t tag = record[at];
    if (tag == kNameTag && at + 38 <= length) {
      name = Text(record + at + 1, 37, scrambled);
      at += 38;
    } else if (tag == kUserTag && at + 32 <= length) {
      user = Text(record + at + 1, 31, scrambled);
      at += 32;
    } else if (tag == kPeriodTag && at + 9 <= length) {
      int16_t year = 0;
      int32_t seconds = 0;
      std::memcpy(&year, record + at + 1, 2);
      std::memcpy(&seconds, record + at + 5, 4);
      char date[24];
      std::snprintf(date, sizeof date, "%4i.%02i.%02i.", year, record[at + 3], record[at + 4]);
      PlanningRow row{name, user, date, "", "", ""};
      DurationCells(seconds, row);
      rows.push_back(row);
      total += seconds;
      last = seconds;
      at += 9;
    } else {
      break;
    }
  }
  if (!rows.empty() && last < total) {
    rows.push_back({"_____________________________________", "_________________________________",
                    "__________________", "__________________", "__________________", "__________________"});
    PlanningRow sum{"Összegzett tervezési idő:"_cp.c_str(), "", "", "", "", ""};
    DurationCells(total, sum);
    rows.push_back(sum);
  }
  return rows;
}

void DatabaseDataDlgShow(HWND owner, int mode) {
  g_mode = mode;
  DialogBoxParamA(ModuleResourceInstance(), "RizezerDataBox", owner, RizezerDataDlg, 0);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK RizezerDataDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: DatabaseDataShow(dialog); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        DatabaseCompressCommand(dialog);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    case WM_HELP: ModuleHelpTopicShow(dialog, 110); return TRUE;
    default: break;
  }
  return FALSE;
}

void PlanningTimeDlgShow(HWND owner) {
  DialogBoxParamA(ModuleResourceInstance(), "PlaningTimeBox", owner, PlanningTimeDlgProc, 0);
}

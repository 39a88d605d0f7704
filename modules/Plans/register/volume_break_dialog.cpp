// The volume break dialog.
#include "register/volume_break_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/worker.h"
#include "paths.h"
#include "register/plan_list_settings.h"
#include "register/register_layout.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kFrame = 32101;
constexpr int kList = 32102;
constexpr int kStatusText = 10502;
constexpr int kInsert = 1614;
constexpr int kDelete = 1615;
constexpr int kDeleteAll = 1616;
constexpr int kHelp = 2082;
constexpr UINT kRestoreSize = 397;
constexpr int32_t kHelpBreaks = 103;
constexpr char kPlaceSection[] = "RegistryBreakDlg";
constexpr UINT kFirstFill = WM_APP + 1;
constexpr int kColumns = 15;

struct BreakDialog {
  HWND list = nullptr;
  ListControlDesc record{};
  RECT initial{};
  DialogPosRecord placeWritten{}, place{};
  int32_t volumes = 0;
  int32_t largest = 0;
  bool filled = false;
  std::string noBreakText, brokenText;
};
BreakDialog g_break;

const int32_t kWidths[kColumns] = {120, 120, 90, 90, 70, 80, 80, 120, 40, 70, 120, 60, 60, 80, 80};

std::vector<int32_t> RowCodes(HWND list) {
  std::vector<int32_t> codes;
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    ListView_GetItem(list, &item);
    codes.push_back(static_cast<int32_t>(item.lParam));
  }
  return codes;
}

int FirstSelected(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

// Counts the volumes again and, unless stopped, fills the list anew.
void Rebuild(HWND dialog) {
  WorkerKeepRunningSet(1);
  RegistryListFromPlanList();
  g_break.volumes = docoutput::BuildCollectionRegistryList(g_break.list, &g_break.record, 0, 0, 0, 0);
  if (WorkerKeepRunning()) docoutput::BuildCollectionRegistryList(g_break.list, &g_break.record, g_break.volumes, 1, 0, 0);
  g_break.largest = docoutput::RegistryLargestVolume();
  VolumeBreakStatusShow(dialog);
}

void FirstFill(HWND dialog) {
  if (g_break.filled) return;
  g_break.filled = true;
  docoutput::CollectionRegistryListSet(g_break.list, &g_break.record);
  RegistryListFromPlanList();
  docoutput::ShowCollectionRegistryDialog(dialog);
  // The progress dialog's end leaves the keep-running word as the user left it.
  WorkerKeepRunningSet(1);
  g_break.volumes = docoutput::RegisterVolumeCount();
  g_break.largest = docoutput::RegistryLargestVolume();
  VolumeBreakStatusShow(dialog);
}

void Init(HWND dialog) {
  g_break.list = nullptr;
  g_break.filled = false;
  g_break.volumes = g_break.largest = 0;
  GetWindowRect(dialog, &g_break.initial);
  if (HMENU system = GetSystemMenu(dialog, FALSE)) {
    char text[128] = "";
    ElSysString(1536, text, sizeof text);
    if (!text[0]) std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Eredeti méret").c_str());
    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system, MF_STRING, kRestoreSize, text);
  }
  DialogPosRead(kPlaceSection, &g_break.placeWritten, &g_break.place);
  DialogSizeRead(kPlaceSection, &g_break.placeWritten, &g_break.place);
  g_break.record = ListCtrlRecordMake("SetBreak", kColumns, 1320, kList, kWidths);
  g_break.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_break.record, kUserListIni);
  VolumeBreakDlgLayout(dialog);
  VolumeBreakStatusShow(dialog);
  PostMessageA(dialog, kFirstFill, 0, 0);
}

void Close(HWND dialog, INT_PTR result) {
  RECT r{};
  GetWindowRect(dialog, &r);
  g_break.place = DialogPosRecord{r.left, r.top, r.right - r.left, r.bottom - r.top};
  DialogPosWrite(kPlaceSection, &g_break.placeWritten, &g_break.place);
  DialogSizeWrite(kPlaceSection, &g_break.placeWritten, &g_break.place);
  ListCtrlColumnWidthsSave(&g_break.list, &g_break.record, kUserListIni);
  EndDialog(dialog, result);
}

void RestoreInitialSize(HWND dialog) {
  g_break.place = DialogPosRecord{DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
  const RECT& r = g_break.initial;
  MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  ListCtrlColumnWidthsSet(g_break.list, kWidths, kColumns);
  VolumeBreakDlgLayout(dialog);
}

bool Command(HWND dialog, int id) {
  switch (id) {
    case kInsert: VolumeBreakToggle(dialog, g_break.list, true, false); return true;
    case kDelete: VolumeBreakToggle(dialog, g_break.list, false, true); return true;
    case kDeleteAll: VolumeBreaksClearAll(dialog); return true;
    case kHelp: {
      char help[260] = "";
      SetSystemHelpName("Register", help, sizeof help);
      HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpBreaks);
      return true;
    }
    case IDOK: Close(dialog, 1); return true;
    case IDCANCEL: Close(dialog, 0); return true;
    default: return false;
  }
}

bool Notify(HWND dialog, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kList) return false;
  if (n->code == NM_DBLCLK) {
    VolumeBreakToggle(dialog, g_break.list, true, true);
    return true;
  }
  if (n->code == NM_RCLICK) {
    VolumeBreakPopupMenu(dialog);
    return true;
  }
  if (n->code == LVN_KEYDOWN) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
    if (key->wVKey == VK_INSERT || key->wVKey == VK_DELETE) {
      VolumeBreakToggle(dialog, g_break.list, true, true);
      return true;
    }
  }
  return false;
}

}  // namespace

bool VolumeBreakOfRow(const int32_t* codes, int32_t count, int32_t row, BreakAt* out) {
  if (row < 0 || row >= count) return false;
  const int32_t code = codes[row];
  if (code == kBreakRowTitle || code == kBreakRowFirstVolume || code <= kBreakRowManual) return false;
  if (code >= 0) {
    const docoutput::RegisterPageEntry* e = docoutput::RegisterPageAt(code);
    if (!e) return false;
    *out = BreakAt{e->field, e->type, e->sequence};
    return true;
  }
  if (code > kBreakRowKind) {  // a field heading
    *out = BreakAt{-code, -1, -1};
    return true;
  }
  const bool automatic = code == kBreakRowAutomatic;
  for (int32_t r = row + 1; r < count; ++r) {
    const int32_t below = codes[r];
    if (automatic && below < 0 && below > kBreakRowKind) {
      *out = BreakAt{-below, -1, -1};
      return true;
    }
    if (below >= 0) {
      const docoutput::RegisterPageEntry* e = docoutput::RegisterPageAt(below);
      if (!e) return false;
      *out = BreakAt{e->field, e->type, -1};
      return true;
    }
  }
  return false;
}

int VolumeBreakChange(const int32_t* codes, int32_t count, int32_t row, bool insert, bool remove) {
  if (row < 0 || row >= count) return 0;
  const int32_t code = codes[row];
  if (code == kBreakRowTitle || code == kBreakRowFirstVolume) return 0;
  if (code <= kBreakRowManual) {
    if (!remove) return 0;
    std::vector<docoutput::VolumeBreak> kept;
    docoutput::VolumeBreakRewind();
    for (docoutput::VolumeBreak b; docoutput::VolumeBreakNext(&b);) kept.push_back(b);
    const size_t index = static_cast<size_t>(kBreakRowManual - code);
    if (index >= kept.size()) return 0;
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(index));
    docoutput::VolumeBreakClear();
    for (const docoutput::VolumeBreak& b : kept) docoutput::VolumeBreakAdd(b.field, b.type, b.sequence);
    return 1;
  }
  if (!insert) return 0;
  BreakAt at{};
  if (!VolumeBreakOfRow(codes, count, row, &at)) return 0;
  std::vector<docoutput::VolumeBreak> breaks;
  docoutput::VolumeBreakRewind();
  for (docoutput::VolumeBreak b; docoutput::VolumeBreakNext(&b);) breaks.push_back(b);
  for (docoutput::VolumeBreak& b : breaks) {
    if (b.field != at.field || b.type != at.type) continue;
    if (b.sequence == at.sequence) return 0;
    // A break on the first plan of a group becomes the group's break.
    if (b.sequence == 0 && at.sequence == -1) {
      b.sequence = -1;
      docoutput::VolumeBreakClear();
      for (const docoutput::VolumeBreak& k : breaks) docoutput::VolumeBreakAdd(k.field, k.type, k.sequence);
      MessageBeep(MB_OK);
      return 2;
    }
    if (b.sequence == -1 && at.sequence == 0) return 0;
  }
  docoutput::VolumeBreakAdd(at.field, at.type, at.sequence);
  return 1;
}

void VolumeBreakToggle(HWND dialog, HWND list, bool insert, bool remove) {
  const std::vector<int32_t> codes = RowCodes(list);
  const int changed = VolumeBreakChange(codes.data(), static_cast<int32_t>(codes.size()), FirstSelected(list), insert,
                                        remove);
  if (changed == 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (changed == 1) Rebuild(dialog);
}

void VolumeBreaksClearAll(HWND dialog) {
  docoutput::VolumeBreakClear();
  Rebuild(dialog);
}

void VolumeBreakStatusShow(HWND dialog) {
  if (g_break.noBreakText.empty()) {
    g_break.noBreakText =
        ModuleString(1309, cp1250::FromUtf8("Nincs tervjegyzék kötet tördelés!..............").c_str());
    g_break.brokenText =
        ModuleString(1310, cp1250::FromUtf8("A tervjegyzék '%i' kötetre tördelve!..............").c_str());
  }
  int32_t icon = 4;
  if (g_break.volumes > 0) {
    char text[256];
    std::snprintf(text, sizeof text, g_break.brokenText.c_str(), static_cast<int>(g_break.volumes));
    SetDlgItemTextA(dialog, kStatusText, text);
    icon = g_break.largest > PlanList().MaxVolumePages ? 3 : 1;
  } else {
    SetDlgItemTextA(dialog, kStatusText, g_break.noBreakText.c_str());
  }
  SetWindowLongPtrA(GetDlgItem(dialog, kStatusIconItem), GWLP_USERDATA, icon);
  StatusIconDraw(dialog, icon);
}

void VolumeBreakPopupMenu(HWND dialog) {
  static std::string twice, insert, remove, all;
  if (twice.empty()) {
    char text[128] = "";
    std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Dupla...").c_str());
    LoadStringA(GetModuleHandleA(nullptr), 208, text, sizeof text);
    twice = text;
    insert = ModuleString(1311, cp1250::FromUtf8("Új kötet tördelés beszúrása.................").c_str());
    remove = ModuleString(1312, cp1250::FromUtf8("Kötet tördelés törlése.................").c_str());
    all = ModuleString(1313, cp1250::FromUtf8("Minden kötet tördelés törlése................").c_str());
  }
  const std::vector<int32_t> codes = RowCodes(g_break.list);
  const int32_t row = FirstSelected(g_break.list);
  BreakAt at{};
  const bool canInsert = VolumeBreakOfRow(codes.data(), static_cast<int32_t>(codes.size()), row, &at);
  const bool isManual = row >= 0 && row < static_cast<int32_t>(codes.size()) && codes[row] <= kBreakRowManual;
  HMENU menu = CreatePopupMenu();
  const std::string first = insert + "\t /Insert, " + twice, second = remove + "\t /Delete, " + twice;
  AppendMenuA(menu, MF_STRING | (canInsert ? MF_ENABLED : MF_GRAYED), kInsert, first.c_str());
  AppendMenuA(menu, MF_STRING | (isManual ? MF_ENABLED : MF_GRAYED), kDelete, second.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (docoutput::VolumeBreakRewind() > 0 ? MF_ENABLED : MF_GRAYED), kDeleteAll, all.c_str());
  POINT p{};
  GetCursorPos(&p);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void VolumeBreakDlgLayout(HWND dialog) {
  const DialogPosRecord& p = g_break.place;
  DialogRestoreLayoutEx(dialog, -1, -1, kFrame, kList, p.x, p.y, p.width, p.height);
}

INT_PTR CALLBACK VolumeBreakDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case kFirstFill: FirstFill(dialog); return TRUE;
    case WM_SIZE:
      if (g_break.list) {
        RECT r{};
        GetWindowRect(dialog, &r);
        g_break.place.width = r.right - r.left;
        g_break.place.height = r.bottom - r.top;
        VolumeBreakDlgLayout(dialog);
      }
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kList) {
        docoutput::RegistryListDrawItem(item, g_break.list, &g_break.record);
        return TRUE;
      }
      if (item && static_cast<int>(item->CtlID) == kStatusIconItem) {
        StatusIconDraw(dialog, static_cast<int32_t>(GetWindowLongPtrA(item->hwndItem, GWLP_USERDATA)));
        return TRUE;
      }
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreSize || wParam == kRestoreSize) {
        RestoreInitialSize(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: return Command(dialog, kHelp) ? TRUE : FALSE;
    case WM_GETMINMAXINFO: SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

INT_PTR VolumeBreakDialog(HWND owner) {
  std::vector<docoutput::VolumeBreak> copy;
  docoutput::VolumeBreakRewind();
  for (docoutput::VolumeBreak b; docoutput::VolumeBreakNext(&b);) copy.push_back(b);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetRegistryBreakBox", owner, VolumeBreakDlgProc, 0);
  if (result == 0) {
    docoutput::VolumeBreakClear();
    for (const docoutput::VolumeBreak& b : copy) docoutput::VolumeBreakAdd(b.field, b.type, b.sequence);
  }
  return result;
}

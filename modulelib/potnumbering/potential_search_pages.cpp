// The criteria pages of the potential search: AC and DC by group, sub-group (with the
// alphabetic part on the AC page) and number, bus wire and unique signs by name, each with
// the boxes that widen a criterion to every value.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/module_shell.h"
#include "packed_field.h"
#include "potnumbering/potential_listing.h"
#include "potential_names.h"
#include "potnumbering/potential_result_list.h"
#include "potnumbering/potential_search.h"
#include "potnumbering/potential_sign_record.h"
#include "potnumbering/sign_edit_flow.h"
#include "sign_pages.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace potnumbering {

namespace {

constexpr int32_t kBox1 = 32101, kBox2 = 32102, kBox3 = 32103, kBox4 = 32104, kNameEdit = 105;
constexpr uint32_t kListingBits = 0x1FF;

uint32_t& Flags() { return PotentialSearchFlags(); }
bool On(uint32_t bit) { return (Flags() & bit) != 0; }

void Box(HWND page, int32_t id, uint32_t bit) { CheckDlgButton(page, id, On(bit) ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int32_t id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

void AcEnables(HWND page) {
  const bool group = !On(kAcGroupAll);
  Enable(page, kBox2, group);
  Enable(page, kBox3, group);
  Enable(page, kBox4, group);
  Enable(page, kGroupCombo, group);
  Enable(page, kAlphabeticCombo, group && !On(kAcAlfaAll));
  Enable(page, kSubGroupCombo, group && !On(kAcSubGroupAll));
  Enable(page, kNumberCombo, group && !On(kAcNumberAll));
}

void DcEnables(HWND page) {
  const bool group = !On(kDcGroupAll);
  Enable(page, kBox3, group);
  Enable(page, kBox4, group);
  Enable(page, kGroupCombo, group);
  Enable(page, kSubGroupCombo, group && !On(kDcSubGroupAll));
  Enable(page, kNumberCombo, group && !On(kDcNumberAll));
}

// The chosen entry's ID of a list combo box; -1 (after a beep) for none or one beyond it.
template <typename Rows>
int32_t ChosenId(HWND page, int32_t control, const Rows& rows) {
  const LRESULT at = SendDlgItemMessageA(page, control, CB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) >= rows.size()) {
    MessageBeep(0);
    return -1;
  }
  return rows[static_cast<size_t>(at)].ID;
}

int32_t ChosenPosition(HWND page) {
  const LRESULT at = SendDlgItemMessageA(page, kNumberCombo, CB_GETCURSEL, 0, 0);
  const LRESULT count = SendDlgItemMessageA(page, kNumberCombo, CB_GETCOUNT, 0, 0);
  if (at < 0 || at >= count) {
    MessageBeep(0);
    return -1;
  }
  return static_cast<int32_t>(at);
}

// The number index after a new sub-group: never beyond its range, "*" kept.
void NumberIndexClamp(int32_t& index) { index = std::min(index, PotentialNaming().subGroup.IDELTA + 1); }

void AcPageOpen(HWND page) {
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  r.mainGroup = kMainAc;
  if (!SignGroupsLoad(page, kMainAc) || !SignSubGroupsLoad(page, r.acGroupId) ||
      !SignAlphabeticsLoad(page, r.acGroupId) || !SignAlphabeticLoad(page, r.acAlphabeticId) ||
      !SignSubGroupLoad(page, r.acSubGroupId))
    return;
  AcGroupComboFill(page, r);
  AlphabeticComboFill(page, r);
  SubGroupComboFill(page, r);
  SubGroupPotentialsLoad(page, r.acSubGroupId, r.acAlphabeticId);
  SearchNumberComboFill(page, kMainAc);
  Box(page, kBox1, kAcGroupAll);
  Box(page, kBox3, kAcSubGroupAll);
  Box(page, kBox2, kAcAlfaAll);
  Box(page, kBox4, kAcNumberAll);
  AcEnables(page);
  PotentialSearchListingRefresh(page, false);
}

void DcPageOpen(HWND page) {
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  r.mainGroup = kMainDc;
  if (!SignGroupsLoad(page, kMainDc)) return;
  if (r.dcGroupId < 1) DcSelectionDefaults(page, r);
  if (!SignSubGroupsLoad(page, r.dcGroupId) || !SignSubGroupLoad(page, r.dcSubGroupId)) return;
  DcGroupComboFill(page, r);
  DcSubGroupComboFill(page, r);
  SubGroupPotentialsLoad(page, r.dcSubGroupId, -1);
  SearchNumberComboFill(page, kMainDc);
  Box(page, kBox1, kDcGroupAll);
  Box(page, kBox3, kDcSubGroupAll);
  Box(page, kBox4, kDcNumberAll);
  DcEnables(page);
  PotentialSearchListingRefresh(page, false);
}

// A widening box: its bit toggled, the page's enables, a new listing.
void BoxToggle(HWND page, int32_t id, uint32_t bit, void (*enables)(HWND)) {
  Flags() ^= bit;
  Box(page, id, bit);
  enables(page);
  PotentialSearchListingRefresh(page, false);
}

// A choice that may load another sub-group keeps the number index inside its range.
template <class Choose>
// The index is a field of the packed sign record: its bytes are copied.
bool ChooseKeepingNumber(int32_t* index, Choose choose) {
  int32_t kept = PackedLoad(index);
  const bool changed = choose();
  NumberIndexClamp(kept);
  PackedStore(index, kept);
  return changed;
}

bool NumberChoose(HWND page, int32_t* index) {
  const int32_t n = ChosenPosition(page);
  if (n < 0 || n == PackedLoad(index)) return false;
  PackedStore(index, n);
  return true;
}

bool AcCommand(HWND page, int32_t id, int32_t code) {
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  const SignPageLists& lists = SignLists();
  switch (id) {
    case kBox1: BoxToggle(page, id, kAcGroupAll, AcEnables); return true;
    case kBox2: BoxToggle(page, id, kAcAlfaAll, AcEnables); return true;
    case kBox3: BoxToggle(page, id, kAcSubGroupAll, AcEnables); return true;
    case kBox4: BoxToggle(page, id, kAcNumberAll, AcEnables); return true;
    default: break;
  }
  if (code != CBN_SELCHANGE) return false;
  bool changed = false;
  switch (id) {
    case kGroupCombo:
      if (const int32_t g = ChosenId(page, kGroupCombo, lists.groups); g >= 0 && g != r.acGroupId)
        changed = ChooseKeepingNumber(&r.acNumberIndex, [&] { return AcGroupChoose(page, r, g); });
      break;
    case kAlphabeticCombo:
      if (const int32_t a = ChosenId(page, kAlphabeticCombo, lists.alphabetics); a >= 0)
        changed = AcAlphabeticChoose(page, r, a);
      break;
    case kSubGroupCombo:
      if (const int32_t sub = ChosenId(page, kSubGroupCombo, lists.subGroups); sub >= 0 && sub != r.acSubGroupId)
        changed = ChooseKeepingNumber(&r.acNumberIndex, [&] {
          PotentialNaming().subGroup.Clear();
          return AcSubGroupChoose(page, r, sub);
        });
      break;
    case kNumberCombo: changed = NumberChoose(page, &r.acNumberIndex); break;
    default: return false;
  }
  if (changed) PotentialSearchListingRefresh(page, true);
  return true;
}

bool DcCommand(HWND page, int32_t id, int32_t code) {
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  const SignPageLists& lists = SignLists();
  switch (id) {
    case kBox1: BoxToggle(page, id, kDcGroupAll, DcEnables); return true;
    case kBox3: BoxToggle(page, id, kDcSubGroupAll, DcEnables); return true;
    case kBox4: BoxToggle(page, id, kDcNumberAll, DcEnables); return true;
    default: break;
  }
  if (code != CBN_SELCHANGE) return false;
  bool changed = false;
  switch (id) {
    case kGroupCombo:
      if (const int32_t g = ChosenId(page, kGroupCombo, lists.groups); g >= 0 && g != r.dcGroupId)
        changed = ChooseKeepingNumber(&r.dcNumberIndex, [&] { return DcGroupChoose(page, r, g); });
      break;
    case kSubGroupCombo:
      if (const int32_t sub = ChosenId(page, kSubGroupCombo, lists.subGroups); sub >= 0 && sub != r.dcSubGroupId)
        changed = ChooseKeepingNumber(&r.dcNumberIndex, [&] {
          PotentialNaming().subGroup.Clear();
          return DcSubGroupChoose(page, r, sub);
        });
      break;
    case kNumberCombo: changed = NumberChoose(page, &r.dcNumberIndex); break;
    default: return false;
  }
  if (changed) PotentialSearchListingRefresh(page, true);
  return true;
}

INT_PTR CALLBACK AcSearchPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    AcPageOpen(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return AcCommand(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
}

INT_PTR CALLBACK DcSearchPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    DcPageOpen(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return DcCommand(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
}

// The bus-wire and unique pages: one name and its box.
INT_PTR NamePage(HWND page, UINT message, WPARAM wParam, int32_t mainGroup, char (&name)[32], uint32_t bit) {
  if (message == WM_INITDIALOG) {
    SearchPotentialSign().mainGroup = mainGroup;
    SendDlgItemMessageA(page, kNameEdit, EM_LIMITTEXT, 31, 0);
    SetDlgItemTextA(page, kNameEdit, name);
    Box(page, kBox1, bit);
    Enable(page, kNameEdit, !On(bit));
    PotentialSearchListingRefresh(page, false);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kNameEdit && code == EN_CHANGE) {
    char text[32] = "";
    GetDlgItemTextA(page, kNameEdit, text, sizeof text);
    if (std::strncmp(text, name, sizeof name) == 0) return TRUE;
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text, std::strlen(text));
    PotentialSearchListingRefresh(page, false);
    return TRUE;
  }
  if (id == kBox1) {
    Flags() ^= bit;
    Box(page, kBox1, bit);
    Enable(page, kNameEdit, !On(bit));
    PotentialSearchListingRefresh(page, false);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK BusWireSearchPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return NamePage(page, message, wParam, kMainBusWire, SearchPotentialSign().busName, kBusWireAll);
}

INT_PTR CALLBACK UniqueSearchPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return NamePage(page, message, wParam, kMainUnique, SearchPotentialSign().uniqueName, kUniqueAll);
}

}  // namespace

HWND PotentialSearchPageCreate(HWND tab, int32_t index) {
  struct Page {
    const char* name;
    DLGPROC proc;
  } const pages[] = {{"PotencialSignSearch_A", AcSearchPageDlgProc},
                     {"PotencialSignSearch_B", DcSearchPageDlgProc},
                     {"PotencialSignSearch_C", BusWireSearchPageDlgProc},
                     {"PotencialSignSearch_D", UniqueSearchPageDlgProc}};
  if (index < 0 || index > 3 || !tab) return nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), pages[index].name, tab, pages[index].proc, 0);
  if (!page) return nullptr;
  RECT area{};
  GetClientRect(tab, &area);
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  SetWindowPos(page, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(page, SW_SHOW);
  return page;
}

void SearchNumberComboFill(HWND page, int32_t mainGroup) {
  const logical::PotentialDisplayRecord& r = SearchPotentialSign();
  const int32_t n = mainGroup == kMainAc ? r.acNumberIndex : r.dcNumberIndex;
  const Potencial_SubGroup& sub = PotentialNaming().subGroup;
  const int32_t first = sub.IFIRST, span = sub.IDELTA;
  HWND combo = GetDlgItem(page, kNumberCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  int32_t added = 0;
  const bool star = span >= 1 || n != 0;
  if (star) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("*"));
  if (span >= 0) {
    for (int32_t i = 0; i <= span; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "%i", mainGroup == kMainAc ? i + 1 : first + i);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      ++added;
    }
  }
  if (mainGroup == kMainAc) {
    char preview[32];
    std::snprintf(preview, sizeof preview, "%s%i", PotentialNaming().alphabetic.NAME.c_str(), n == 0 ? first : first - 1 + n);
    SetDlgItemTextA(page, kNumberPreview, preview);
  }
  const int32_t position = n >= 1 && n <= added ? n : 0;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

void PotentialSearchListingRefresh(HWND page, bool numbers) {
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  if (numbers && (r.mainGroup == kMainAc || r.mainGroup == kMainDc)) SearchNumberComboFill(page, r.mainGroup);
  BuildPotentialNames(r);
  QueryPotentialsOrdered(page, r, static_cast<int32_t>(PotentialSearchFlags() & kListingBits), true);
  const PotentialSearchWindow& w = PotentialSearchState();
  PotentialSearchTargetClear(w.dialog);
  if (w.list) FillPotentialList(w.list, &PotentialSearchListRecord(), r, (PotentialSearchFlags() & kShowAll) != 0);
}

}  // namespace potnumbering

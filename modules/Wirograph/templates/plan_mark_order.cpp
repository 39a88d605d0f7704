// The plan-mark order settings and the plan marks they compose.
#include "templates/plan_mark_order.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "devices/device_lists.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/device_signs.h"
#include "stores/record_text.h"
#include "typechange/plan_mark_renumber.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "DevicePlanSignOrder";
constexpr int kPlaceRepeat = 32101, kQuestionIs = 32105, kFirstSymbol = 32106;
constexpr int kPageInSign = 32111, kIsPrefix = 32112, kPrefix = 32113, kIsSufix = 32114, kSufix = 32115;
constexpr int kAfterClass = 32116, kBeforeClass = 32117, kSample = 32119;
constexpr int kHorizontalButton = 10327, kVerticalButton = 10329, kHorizontalRadio = 32102, kVerticalRadio = 32103;
constexpr size_t kMarkLength = 16;
constexpr int kProgressText = 1670, kRunPanel = 32121, kSampleTitle = 32104, kCloseButton = 7, kHelpButton = 2082;
constexpr int kDeviceList = 10408, kRestoreWidths = 1006, kHelpTopic = 278;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// The direction pictures, loaded by the commands for the life of their dialog.
enum { kHorN, kVerN, kHorNh, kVerNh, kDirectionPictures };
HBITMAP g_directionPictures[kDirectionPictures] = {};

struct FlagKey {
  const char* key;
  int32_t PlanSignOrderSettings::*field;
};
constexpr FlagKey kFlags[] = {
    {"Horizontal", &PlanSignOrderSettings::Horizontal},   {"PlaceRepeat", &PlanSignOrderSettings::PlaceRepeat},
    {"FirstSymbol", &PlanSignOrderSettings::FirstSymbol}, {"PageInSign", &PlanSignOrderSettings::PageInSign},
    {"IsPrefix", &PlanSignOrderSettings::IsPrefix},       {"IsSufix", &PlanSignOrderSettings::IsSufix},
    {"AfterClass", &PlanSignOrderSettings::AfterClass},   {"QuestionIs", &PlanSignOrderSettings::QuestionIs},
};

void FlagsExchange(PlanSignOrderSettings& s, int write) {
  for (const FlagKey& f : kFlags) {
    int32_t bits = s.*f.field ? 1 : 0;
    SettingFlagExchange(kSection, f.key, '-', &bits, write, 1);
    if (!write) s.*f.field = bits & 1;
  }
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

}  // namespace

PlanSignOrderSettings& PlanSignOrder() {
  static PlanSignOrderSettings settings;
  return settings;
}

void PlanSignOrderSettingsRead() {
  PlanSignOrderSettings& s = PlanSignOrder();
  FlagsExchange(s, 0);
  IniTextExchange(SettingsFilePath(), kSection, "Prefix", "", s.Prefix, sizeof s.Prefix, 1);
  IniTextExchange(SettingsFilePath(), kSection, "Sufix", "", s.Sufix, sizeof s.Sufix, 1);
}

void PlanSignOrderSettingsWrite() {
  PlanSignOrderSettings& s = PlanSignOrder();
  FlagsExchange(s, 1);
  IniTextExchange(SettingsFilePath(), kSection, "Prefix", "", s.Prefix, sizeof s.Prefix, 0);
  IniTextExchange(SettingsFilePath(), kSection, "Sufix", "", s.Sufix, sizeof s.Sufix, 0);
}

void PlanSignOrderSeparatorsCheck(PlanSignOrderSettings& s) {
  if (s.IsPrefix && !s.Prefix[0]) s.IsPrefix = 0;
  if (s.IsSufix && !s.Sufix[0]) s.IsSufix = 0;
}

std::string PlanSignCompose(const PlanSignOrderSettings& s, const char* code, int32_t number, int32_t page) {
  const std::string prefix = s.IsPrefix ? std::string(s.Prefix, strnlen(s.Prefix, 3)) : "";
  const std::string sufix = s.IsSufix ? std::string(s.Sufix, strnlen(s.Sufix, 3)) : "";
  const std::string numberText = std::to_string(number);
  const std::string pageText = std::to_string(page);
  std::string mark = code ? code : "";
  if (!s.PageInSign)
    mark += prefix + numberText + sufix;
  else if (s.AfterClass)
    mark += prefix + pageText + sufix + numberText;
  else
    mark += numberText + prefix + pageText + sufix;
  if (mark.size() > kMarkLength) mark.resize(kMarkLength);
  return mark;
}

void PlanSignSamplePreview(HWND dialog, const PlanSignOrderSettings& s) {
  SetDlgItemTextA(dialog, kSample, PlanSignCompose(s, "SR", 12, 24).c_str());
}

void PlanSignOrderDialogSwitches(HWND dialog, const PlanSignOrderSettings& s) {
  Check(dialog, kIsPrefix, s.IsPrefix != 0);
  Check(dialog, kIsSufix, s.IsSufix != 0);
  Check(dialog, kPageInSign, s.PageInSign != 0);
  Enable(dialog, kPrefix, s.IsPrefix != 0);
  Enable(dialog, kSufix, s.IsSufix != 0);
  Enable(dialog, kAfterClass, s.PageInSign != 0);
  Enable(dialog, kBeforeClass, s.PageInSign != 0);
  Check(dialog, kAfterClass, s.AfterClass != 0);
  Check(dialog, kBeforeClass, s.AfterClass == 0);
  Check(dialog, kPlaceRepeat, s.PlaceRepeat == 0);
  Check(dialog, kQuestionIs, s.QuestionIs == 0);
  Check(dialog, kFirstSymbol, s.FirstSymbol == 0);
}

void PlanSignOrderDirectionButtons(HWND dialog, const PlanSignOrderSettings& s) {
  const bool vertical = s.Horizontal == 1;
  const auto picture = [dialog](int id, int which) {
    if (g_directionPictures[which])
      SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_directionPictures[which]));
  };
  picture(kVerticalButton, vertical ? kVerNh : kVerN);
  picture(kHorizontalButton, vertical ? kHorN : kHorNh);
  SendDlgItemMessageA(dialog, kVerticalButton, BM_SETSTATE, vertical ? TRUE : FALSE, 0);
  SendDlgItemMessageA(dialog, kHorizontalButton, BM_SETSTATE, vertical ? FALSE : TRUE, 0);
  Check(dialog, kHorizontalRadio, !vertical);
  Check(dialog, kVerticalRadio, vertical);
}

std::string PlanSignRenamed(const char* mark, const char* oldCode, const char* newCode) {
  const std::string m = mark ? mark : "";
  const std::string old = oldCode ? oldCode : "";
  size_t common = 0;
  while (common < 3 && common < m.size() && common < old.size() && m[common] == old[common]) ++common;
  std::string renamed = std::string(newCode ? newCode : "") + m.substr(common);
  if (renamed.size() > kMarkLength) renamed.resize(kMarkLength);
  return renamed;
}

namespace {

ListControlDesc& OrderListRecord() {
  static const int32_t widths[12] = {56, 68, 66, 100, 102, 120, 72, 72, 72, 68, 72, 96};
  static ListControlDesc record = ListCtrlRecordMake("PlanSignListL", 12, 20201, kDeviceList, widths);
  return record;
}

struct OrderDialogState {
  PlanSignOrderSettings work;  // what the close button writes back
  bool all = false;
  int changed = 0;
  HWND list = nullptr;
  HBRUSH white = nullptr;
  HBRUSH face = nullptr;
};
OrderDialogState& Order() {
  static OrderDialogState state;
  return state;
}

void PicturesLoad() {
  static const char* const names[kDirectionPictures] = {"DeviceAreaHorN", "DeviceAreaVerN", "DeviceAreaHorNh",
                                                        "DeviceAreaVerNh"};
  for (int i = 0; i < kDirectionPictures; ++i) g_directionPictures[i] = LoadBitmapA(ModuleResourceInstance(), names[i]);
}

void PicturesFree() {
  for (HBITMAP& picture : g_directionPictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

void Refresh(HWND dialog) {
  PlanSignOrderDialogSwitches(dialog, Order().work);
  PlanSignSamplePreview(dialog, Order().work);
}

void OrderListFill() {
  if (Order().list) FillCircuitDeviceListView(0, Order().list, &OrderListRecord());
}

void OrderDialogOpen(HWND dialog, bool all) {
  OrderDialogState& o = Order();
  o.work = PlanSignOrder();
  o.all = all;
  o.changed = 0;
  o.list = nullptr;
  circuit::PlanMarkStopWordSet(0);
  circuit::PlanMarkRun() = circuit::PlanMarkRunState{};
  Enable(dialog, kRunPanel, false);
  Enable(dialog, kProgressText, false);
  SendDlgItemMessageA(dialog, kPrefix, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(dialog, kSufix, EM_LIMITTEXT, 3, 0);
  Refresh(dialog);
  PlanSignOrderDirectionButtons(dialog, o.work);
  SetDlgItemTextA(dialog, kPrefix, o.work.Prefix);
  SetDlgItemTextA(dialog, kSufix, o.work.Sufix);
  o.white = CreateSolidBrush(RGB(255, 255, 255));
  o.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (all) return;
  SetDlgSysMenu(dialog);
  o.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &OrderListRecord(), kUserList);
  OrderListFill();
}

void OrderDialogClose(HWND dialog) {
  OrderDialogState& o = Order();
  if (o.list) ListCtrlColumnWidthsSave(&o.list, &OrderListRecord(), kUserList);
  o.list = nullptr;
  if (o.white) DeleteObject(o.white);
  if (o.face) DeleteObject(o.face);
  o.white = o.face = nullptr;
  EndDialog(dialog, o.changed);
}

// The separator text typed into its field, taken while its switch is on.
void SeparatorEdited(HWND dialog, int id, int32_t on, char* text, size_t size) {
  char typed[8] = {};
  GetDlgItemTextA(dialog, id, typed, sizeof typed);
  if (!on || std::strncmp(typed, text, size) == 0) return;
  std::snprintf(text, size, "%s", typed);
  PlanSignSamplePreview(dialog, Order().work);
}

// OK: asked first unless switched off, then the renumbering with the dialog's settings.
void OrderRun(HWND dialog) {
  OrderDialogState& o = Order();
  if (!o.work.QuestionIs &&
      DialogBoxParamA(ModuleResourceInstance(), "PlanSignOrderQuestionBox", dialog, PlanSignOrderQuestionDlgProc,
                      reinterpret_cast<LPARAM>(&o.work)) != IDOK) {
    PlanSignOrderDialogSwitches(dialog, o.work);
    return;
  }
  PlanSignOrderDialogSwitches(dialog, o.work);
  PlanSignOrderSeparatorsCheck(o.work);
  Refresh(dialog);
  // The marks are composed with the settings the dialog shows, kept or not at its close.
  const PlanSignOrderSettings kept = PlanSignOrder();
  PlanSignOrder() = o.work;
  const DeviceEditState& d = DeviceEdit();
  const int result =
      o.all ? circuit::ApplyPlanMarkChanges(dialog, d.group, o.work.PlaceRepeat, o.work.FirstSymbol, o.work.Horizontal)
            : circuit::ApplyPlanMarkChangesSign(dialog, d.group, d.signCode, o.work.PlaceRepeat, o.work.FirstSymbol,
                                                o.work.Horizontal);
  PlanSignOrder() = kept;
  if (!o.all) OrderListFill();
  if (!result) return;
  o.changed = 1;
  if (circuit::PlanMarkRun().redrawNeeded) WindowRedraw();
}

bool OrderCommand(HWND dialog, int id, int code) {
  PlanSignOrderSettings& w = Order().work;
  const auto toggled = [dialog](int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; };
  switch (id) {
    case kIsPrefix: w.IsPrefix = toggled(id); break;
    case kIsSufix: w.IsSufix = toggled(id); break;
    case kPageInSign: w.PageInSign = toggled(id); break;
    case kAfterClass: w.AfterClass = 1; break;
    case kBeforeClass: w.AfterClass = 0; break;
    case kPlaceRepeat: w.PlaceRepeat = !toggled(id); return true;
    case kQuestionIs: w.QuestionIs = !toggled(id); return true;
    case kFirstSymbol: w.FirstSymbol = !toggled(id); return true;
    case kHorizontalButton:
    case kHorizontalRadio:
    case kVerticalButton:
    case kVerticalRadio:
      w.Horizontal = id == kVerticalButton || id == kVerticalRadio ? 1 : 0;
      PlanSignOrderDirectionButtons(dialog, w);
      return true;
    case kPrefix:
      if (code == EN_CHANGE) SeparatorEdited(dialog, id, w.IsPrefix, w.Prefix, sizeof w.Prefix);
      return true;
    case kSufix:
      if (code == EN_CHANGE) SeparatorEdited(dialog, id, w.IsSufix, w.Sufix, sizeof w.Sufix);
      return true;
    case IDOK: OrderRun(dialog); return true;
    case IDCANCEL:
      if (circuit::PlanMarkRun().running) circuit::PlanMarkStopWordSet(1);
      else OrderDialogClose(dialog);
      return true;
    case kCloseButton:
      PlanSignOrderSeparatorsCheck(w);
      PlanSignOrder() = w;
      PlanSignOrderSettingsWrite();
      OrderDialogClose(dialog);
      return true;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return true;
    default: return false;
  }
  Refresh(dialog);
  return true;
}

INT_PTR OrderColour(HWND dialog, HDC dc, HWND control) {
  const OrderDialogState& o = Order();
  const bool sample = control == GetDlgItem(dialog, kSample) ||
                      (control == GetDlgItem(dialog, kProgressText) && circuit::PlanMarkRun().running);
  if (sample && o.white) {
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<INT_PTR>(o.white);
  }
  if (control == GetDlgItem(dialog, kSampleTitle) && o.face) {
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(o.face);
  }
  return FALSE;
}

INT_PTR OrderDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool all) {
  switch (message) {
    case WM_INITDIALOG: OrderDialogOpen(dialog, all); return TRUE;
    case WM_CTLCOLORSTATIC: return OrderColour(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths) || !Order().list) return FALSE;
      ListCtrlColumnWidthsSet(Order().list, OrderListRecord().storedWidths, OrderListRecord().columnCount);
      return TRUE;
    case WM_COMMAND: return OrderCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

int OrderBoxRun(HWND parent, const char* name, DLGPROC procedure) {
  PicturesLoad();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), name, parent, procedure, 0);
  PicturesFree();
  return result == 1 ? 1 : 0;
}

}  // namespace

INT_PTR CALLBACK AllPlanMarkOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return OrderDialog(dialog, message, wParam, lParam, true);
}

INT_PTR CALLBACK PlanMarkOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return OrderDialog(dialog, message, wParam, lParam, false);
}

int AllPlanSignOrderCommand(HWND parent) { return OrderBoxRun(parent, "AllPlanSignOrderBox", AllPlanMarkOrderDlgProc); }

int PlanSignOrderCommand(HWND parent) { return OrderBoxRun(parent, "PlanSignOrderBox", PlanMarkOrderDlgProc); }

INT_PTR CALLBACK PlanSignOrderQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* settings = reinterpret_cast<PlanSignOrderSettings*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      RECT owner{}, own{};
      GetWindowRect(GetParent(dialog), &owner);
      GetWindowRect(dialog, &own);
      SetWindowPos(dialog, nullptr, (owner.left + owner.right - (own.right - own.left)) / 2,
                   (owner.top + owner.bottom - (own.bottom - own.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      const auto* s = reinterpret_cast<const PlanSignOrderSettings*>(lParam);
      Check(dialog, kFirstSymbol, s && s->QuestionIs);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFirstSymbol:
          if (settings) settings->QuestionIs = settings->QuestionIs ? 0 : 1;
          return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

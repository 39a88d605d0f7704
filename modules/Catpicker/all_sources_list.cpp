// What the list dialogs over all sources share.
#include "all_sources_list.h"

#include <cstring>
#include <string>

#include "catpicker_frame.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

namespace catpicker {

void ListTextSet(char* to, size_t size, const char* text) {
  std::memset(to, 0, size);
  if (text) std::memcpy(to, text, strnlen(text, size - 1));
}

bool ListCaseExact(int32_t kind) {
  const QualifiedKindState* state = KindState(kind);
  return state && state->ABCabc != 0;
}

bool ListFieldContains(const char* field, size_t size, const char* pattern, bool caseExact) {
  const std::string text(field, strnlen(field, size));
  return !text.empty() && IsTextInText(text.c_str(), pattern, caseExact ? 1 : 0) == 0;
}

bool ListSourceIs(const ListSource& source, int32_t code, const char* manufacturer) {
  return code == source.code &&
         (source.code != kCodeManufacturer || std::strncmp(source.label, manufacturer, QUALIFIED_NAME_SIZE) == 0);
}

int32_t ListLastSourceCode() {
  const Run& r = G().run;
  return r.previousActive                 ? kCodeManufacturer
         : (r.callerFlags & kFlagCentral)   ? kCodeCentral
         : (r.callerFlags & kFlagWorkplace) ? kCodeWorkplace
                                            : kCodeProject;
}

void ListKindSourceSet(int32_t kind, int32_t qualified, const char* name) {
  QualifiedKindState* state = KindState(kind);
  if (!state) return;
  state->Qualified = qualified;
  ListTextSet(state->Name, QUALIFIED_NAME_SIZE, name);
}

bool ListCommonHears(UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG || message == WM_NOTIFY) return false;
  const int id = LOWORD(wParam);
  return !(message == WM_COMMAND && (id == kIdSourceCombo || id == kIdPresetLast || id == kIdPresetMarked));
}

bool ListSourceCommand(HWND dialog, int id, int code, void (*sourceChanged)(HWND), void (*presetRadio)(HWND, int)) {
  if (id == kIdSourceCombo) {
    if (code == CBN_SELCHANGE) sourceChanged(dialog);
    return true;
  }
  if (id != kIdPresetLast && id != kIdPresetMarked) return false;
  if (code == BN_CLICKED) presetRadio(dialog, id);
  return true;
}

bool ListRowNewlySelected(LPARAM notice) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notice);
  return (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
}

void ListColumnsSave(HWND* list, ListControlDesc* columns) {
  if (*list) ListCtrlColumnWidthsSave(list, columns, kUserListIni);
  *list = nullptr;
}

void ListFlagSave(HWND owner, int32_t kind, const char* key, bool stored, bool now) {
  int32_t on = stored;
  Shell().flagSave(owner, kind, key, &on, now ? 1 : 0);
}

INT_PTR ListDialogRun(HWND owner, int32_t kind, const char* name, DLGPROC proc) {
  AllSourcesBegin(kind);
  const HWND previousOwner = GetDatabaseHwnd();
  const INT_PTR result = DialogBoxParamA(G().resources, name, owner, proc, 0);
  SetNewHwnd(previousOwner);
  if (QualifiedKindState* state = KindState(kind)) state->SelectFromAll = G().run.code == kCodeAll ? 1 : 0;
  return result;
}

void ListUnitsClose() {
  for (int32_t& unit : G().run.allUnits) {
    if (unit >= 0) DataBaseUnitCloseQuiet(unit);
    unit = -1;
  }
}

}  // namespace catpicker

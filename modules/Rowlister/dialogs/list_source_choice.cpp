// The list source of the module's dialogs.
#include "dialogs/list_source_choice.h"

#include <cstdint>

#include "cp1250.h"
#include "datasources/data_sources.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "pages/list_unit.h"
#include "base/rowlister_module_state.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"

using namespace modulekit;

namespace {

std::string UtilityText() {
  const Ell* ell = ModuleEll();
  const int mode = ell ? ell->SingleLineProjectKind : 0;
  if (!ell || !ell->UtilityCentreFolder[0]) return ListSourceText(kSourceCentral);
  if (mode == 1) return cp1250::FromUtf8("DUNO Központi adatbázis");
  if (mode == 2) return cp1250::FromUtf8("PELO Központi adatbázis");
  return ListSourceText(kSourceCentral);
}

bool UtilityMode() {
  const Ell* ell = ModuleEll();
  return ell && ell->SingleLineProjectKind > 0;
}

int SourceKind() { return RowlisterModule().source.sourceKind; }

}  // namespace

std::string ListSourceText(int kind) {
  const RowlisterModuleState& m = RowlisterModule();
  if (kind == kSourceQualified) return m.qualifiedName;
  return m.sourceNames[kind];
}

void ListSourceComboFill(HWND dialog, bool setsPermission) {
  HWND combo = GetDlgItem(dialog, 1111);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  RowlisterModuleState& m = RowlisterModule();
  if (UtilityMode()) {
    const std::string text = UtilityText();
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    EnableWindow(combo, FALSE);
    if (m.source.sourceKind != kSourceCentral) {
      m.source.sourceKind = kSourceCentral;
      m.source.changed = 1;
    }
    if (setsPermission) datasources::DataSourceEditFlagSet(kSourceCentral, dialog);
    return;
  }
  datasources::DataHandleSettingsRead();
  const datasources::DataHandleSettings& switches = datasources::DataSources().settings;
  const bool isCenter = switches.isWork == 0 ? true : switches.isCenter != 0;
  std::string texts[4];
  int count = 0;
  if (ListProjectOpen()) texts[count++] = ListSourceText(kSourceProject);
  if (switches.isWork) texts[count++] = ListSourceText(kSourceWorkplace);
  if (isCenter) texts[count++] = ListSourceText(kSourceCentral);
  texts[count++] = ListSourceText(kSourceQualified);
  for (int i = 0; i < count; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i].c_str()));
  const std::string current = ListSourceText(m.source.sourceKind);
  const LRESULT at = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current.c_str()));
  SendMessageA(combo, CB_SETCURSEL, at == CB_ERR ? 0 : static_cast<WPARAM>(at), 0);
}

bool ListSourceChange(HWND dialog, void (*opened)(HWND)) {
  HWND combo = GetDlgItem(dialog, 1111);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  char text[64] = "";
  if (at != CB_ERR) SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  int kind = -1;
  if (ListSourceText(kSourceWorkplace) == text) kind = kSourceWorkplace;
  else if (ListSourceText(kSourceQualified) == text) kind = kSourceQualified;
  else if (ListSourceText(kSourceCentral) == text) kind = kSourceCentral;
  else if (ListProjectOpen() && ListSourceText(kSourceProject) == text) kind = kSourceProject;
  if (kind < 0) {
    MessageBeep(MB_OK);
    return false;
  }
  RowlisterModuleState& m = RowlisterModule();
  ListStateSave();
  ListUnitClose();
  m.source.sourceKind = static_cast<uint8_t>(kind);
  m.source.changed = 1;
  if (kind == kSourceProject) ProjectSettingsApply(ProjectDrawSettingsBlock());
  else ProjectDrawSettingsClear();
  ListUnitOpen();
  if (opened) opened(dialog);
  return true;
}

void ListSourceSymbolTableSelect() { datasources::DataSourceSymbolTableLoad(SourceKind(), 1); }

void ListSourceShow(HWND dialog) {
  datasources::DataSourceShow(dialog, SourceKind());
  InvalidateRect(GetDlgItem(dialog, 4104), nullptr, TRUE);
}

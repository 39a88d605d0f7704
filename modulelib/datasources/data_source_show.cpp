// The current data source shown in a dialog's source items.
#include <cstdio>

#include "cp1250.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "frame/ell.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace datasources {

namespace {

void Show(HWND dialog, int id, bool shown) {
  if (HWND item = GetDlgItem(dialog, id)) ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

void Enable(HWND dialog, int id, bool enabled) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, enabled ? TRUE : FALSE);
}

std::string SourceLabel(int source) {
  switch (source) {
    case kDataSourceWorkplace: return cp1250::FromUtf8("<Munkahelyi>");
    case kDataSourceProject: return cp1250::FromUtf8("<Létesítmény>");
    case kDataSourceQualified: return cp1250::FromUtf8("<Minősített szimbólumok>");
    case kDataSourceCentral: {
      const Ell* ell = ModuleEll();
      if (ell && ell->UtilityCentreFolder[0] && ell->SingleLineProjectKind == 1)
        return cp1250::FromUtf8("DUNO Központi adatbázis");
      if (ell && ell->UtilityCentreFolder[0] && ell->SingleLineProjectKind == 2)
        return cp1250::FromUtf8("PELO Központi adatbázis");
      return cp1250::FromUtf8("<Központi>");
    }
    default: return "-";
  }
}

}  // namespace

void DataSourceShow(HWND dialog, int source) {
  if (!dialog) return;
  const char* name = ManufacturerChosenName();
  if (source == kDataSourceQualified && name) {
    Show(dialog, 4101, false);
    SetDlgItemTextA(dialog, 4102, name);
    for (int id : {4102, 4103, 4104}) Show(dialog, id, true);
    for (int id : {4103, 4104, 4105}) Enable(dialog, id, true);
    return;
  }
  for (int id : {4102, 4103, 4104}) Show(dialog, id, false);
  Enable(dialog, 4103, false);
  Enable(dialog, 4104, false);
  Enable(dialog, 4105, source == kDataSourceQualified);
  if (source != kDataSourceQualified) SetDlgItemTextA(dialog, 4102, "-");
  char label[25];
  std::snprintf(label, sizeof label, "%s", SourceLabel(source).c_str());
  Show(dialog, 4101, true);
  SetDlgItemTextA(dialog, 4101, label);
}

}  // namespace datasources

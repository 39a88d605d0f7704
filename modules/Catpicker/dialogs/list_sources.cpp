// The sources of the lists over all sources.
#include "dialogs/list_sources.h"

#include <algorithm>
#include <cstring>

#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "segbase.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace catpicker {

bool SourceRowItemSplit(LPARAM item, int32_t* source, int32_t* row) {
  *source = *row = -1;
  if (item < 0 || item % 2 != 0) return false;
  const LPARAM half = item / 2;
  const int32_t s = static_cast<int32_t>(half % 32768);
  if (s >= 512) return false;
  *source = s;
  *row = static_cast<int32_t>(half / 32768);
  return true;
}

std::vector<int32_t> SourcesOfCode(HWND dialog) {
  const Run& r = Selection().run;
  std::vector<int32_t> sources;
  switch (r.code) {
    case kCodeAll: {
      for (int item : {kItemProject, kItemWorkplace, kItemCentral})
        if (r.comboPosition[item] != kNotInCombo) sources.push_back(r.comboPosition[item]);
      HWND combo = GetDlgItem(dialog, kIdSourceCombo);
      const int32_t first = r.comboPosition[kItemFirstManufacturer];
      const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; first != kNotInCombo && i < count; ++i) {
        const int32_t data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (data >= first) sources.push_back(data);
      }
      break;
    }
    case kCodeProject: sources.push_back(r.comboPosition[kItemProject]); break;
    case kCodeWorkplace: sources.push_back(r.comboPosition[kItemWorkplace]); break;
    case kCodeCentral: sources.push_back(r.comboPosition[kItemCentral]); break;
    case kCodeManufacturer: sources.push_back(r.currentPosition); break;
  }
  return sources;
}

namespace {

void Copy(char* to, size_t size, const std::string& text) {
  std::memset(to, 0, size);
  std::memcpy(to, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

bool ListSourceOpen(HWND dialog, int32_t data, int32_t kind, int32_t catalogueType, const char* base,
                    const char* identification, ListSource* source) {
  Run& r = Selection().run;
  *source = ListSource{};
  int item = -1;
  for (int own = kItemProject; own <= kItemCentral; ++own)
    if (r.comboPosition[own] != kNotInCombo && r.comboPosition[own] == data) item = own;
  if (item >= 0) {
    const int index = item - kItemProject;
    const int32_t code = item == kItemProject ? kCodeProject : item == kItemWorkplace ? kCodeWorkplace : kCodeCentral;
    OwnSourceFolder(code, source->folder, sizeof source->folder);
    if (item == kItemProject)
      ProjectSourceLabel(source->label, sizeof source->label);
    else
      Copy(source->label, sizeof source->label, cp1250::FromUtf8(item == kItemCentral ? "<Központi>" : "<Munkahelyi>"));
    source->state = index;
    source->code = index == 0 ? kCodeProject : index == 1 ? kCodeWorkplace : kCodeCentral;
    int32_t unit = r.allUnits[index];
    if (unit < 0) {
      unit = GetFirstFreeUnit();
      if (unit < 0 || MsfDataBaseOpen(unit, source->folder, catalogueType, base, identification, 0) < 0) return false;
      r.allUnits[index] = unit;
      r.allFormats[index] = Catalogues().formatMark;
    }
    source->unit = unit;
    source->format = r.allFormats[index];
    return true;
  }
  const int32_t first = r.comboPosition[kItemFirstManufacturer];
  if (first == kNotInCombo || data < first) return false;
  const int32_t slot = data - first;
  const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, slot);
  if (!entry || !entry->InUse) return false;
  int32_t write = 0;
  const int32_t unit = Shell().manufacturerReopen(dialog, kind, slot, &write);
  if (unit < 17) return false;
  source->state = kStateManufacturer;
  source->code = kCodeManufacturer;
  source->unit = unit;
  source->format = kManufacturerFormat;
  source->slot = slot;
  Copy(source->label, sizeof source->label, std::string(entry->Name, strnlen(entry->Name, QUALIFIED_NAME_SIZE)));
  Copy(source->folder, sizeof source->folder, SystemFolder(kPathsManufacturerFolder));
  return true;
}

std::string ListSourceStateFile(const ListSource& source, const char* base) {
  const std::string label(source.label, strnlen(source.label, QUALIFIED_NAME_SIZE));
  return std::string(source.folder) + (source.state == kStateManufacturer ? label + "-" : std::string()) + base +
         ".Sta";
}

std::string ListSourceResultFile(const ListSource& source, const char* base) {
  if (source.state != kStateManufacturer || (Selection().run.callerFlags & kFlagManufacturer))
    return ListSourceStateFile(source, base);
  return std::string(source.folder) + base + ".Sta";
}

bool ListSourceChange(HWND dialog, int32_t kind, const char* base) {
  Run& r = Selection().run;
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return false;
  const int32_t data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (data == r.currentPosition) return false;
  QualifiedKindState* state = KindState(kind);
  if (r.comboPosition[kItemAll] != kNotInCombo && data == r.comboPosition[kItemAll]) {
    r.code = kCodeAll;
  } else if (data == r.comboPosition[kItemProject] || data == r.comboPosition[kItemWorkplace] ||
             data == r.comboPosition[kItemCentral]) {
    const int index = data == r.comboPosition[kItemProject] ? 0 : data == r.comboPosition[kItemWorkplace] ? 1 : 2;
    r.code = index == 0 ? kCodeProject : index == 1 ? kCodeWorkplace : kCodeCentral;
    r.state = index;
    if (state) state->Qualified = 0;
  } else if (r.comboPosition[kItemFirstManufacturer] != kNotInCombo && data >= r.comboPosition[kItemFirstManufacturer]) {
    r.code = kCodeManufacturer;
    r.state = kStateManufacturer;
    if (ManufacturerSourceSelect(dialog, kind, data - r.comboPosition[kItemFirstManufacturer], base) != 0) {
      EndDialog(dialog, 0);
      return false;
    }
  } else {
    SourceSelectionErrorShow(dialog);
    EndDialog(dialog, 0);
    return false;
  }
  r.currentPosition = data;
  return true;
}

}  // namespace catpicker

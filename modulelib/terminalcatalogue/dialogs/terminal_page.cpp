// The terminal page "WeidTerminalBox" of a maker's catalogue: kinds, types with their
// data and codes as three report lists over the module's terminal tree, the fields of
// the chosen type and code under their columns, the function rows, the item's picture,
// online page and cost data, and the hover window over the type and code lists.
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "moduleentry/list_editors.h"
#include "numeric_fields.h"
#include "optical_data.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int kKinds = 1402, kTypes = 1408, kCodes = 1421, kKindShown = 10401, kTypeFields = 10411,
              kCodeFields = 10421, kFunctions = 1651, kLevelText = 2104, kJackType = 2102, kJackNature = 2103,
              kMaterial = 1221, kCost = 1220, kPicture = 32101, kOnline = 32102;
constexpr int32_t kLevelWord = 1604;
constexpr int32_t kMostElement[3] = {2048, 4096, 8192};

struct Page {
  TerminalPageModel model;
  HWND page = nullptr;
  HWND lists[3] = {};
  ListColumnEdits typeFields{}, codeFields{};
  bool typeFieldsKept = false, codeFieldsKept = false;
  HFONT font = nullptr;
  std::vector<TypeDataRecord> typeRows;
  std::vector<std::vector<uint8_t>> codeRows;
};
Page& P() {
  static Page page;
  return page;
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
int32_t Count(const int32_t* count) { return count ? *count : 0; }

std::string Size(float value) {
  char text[32] = {};
  FormatNumberSafe(text, "%6.2f", value);
  return text;
}

std::string KindCell(void* context, int32_t row, int32_t) {
  const TerminalPageModel& m = *static_cast<const TerminalPageModel*>(context);
  return Text(m.kinds[row].name, sizeof m.kinds[row].name);
}

std::string TypeCell(void* context, int32_t row, int32_t column) {
  const TerminalPageModel& m = *static_cast<const TerminalPageModel*>(context);
  const TypeDataRecord& d = P().typeRows[static_cast<size_t>(row)];
  switch (column) {
    case 0: return Text(m.types[row].name, sizeof m.types[row].name);
    case 1: return RailText(d, m.maker, "-");
    case 2: return Text(d.nominalCurrent, sizeof d.nominalCurrent);
    case 3: return Text(d.nominalVoltage, sizeof d.nominalVoltage);
    case 4: return Text(d.crossSection, sizeof d.crossSection);
    default: return Size(d.size[column - 5]);
  }
}

std::string CodeCell(void* context, int32_t row, int32_t column) {
  const TerminalPageModel& m = *static_cast<const TerminalPageModel*>(context);
  if (column == 0) return Text(m.codes[row].name, sizeof m.codes[row].name);
  const std::vector<uint8_t>& d = P().codeRows[static_cast<size_t>(row)];
  return d.empty() ? "?" : Text(reinterpret_cast<const char*>(d.data()) + 24 * (column - 1), 24);
}

// The fields kept under their columns; true when they moved.
bool FieldsPlace(HWND list, CatalogueListKind kind, ListColumnEdits* fields, bool kept) {
  if (!kept || !list) return false;
  ListControlDesc& d = CatalogueListDesc(kind);
  for (int32_t c = 0; c < d.columnCount; ++c)
    d.currentWidths[c] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
  return ListCtrlEditsPlace(list, &d, fields) != 0;
}

void FieldsKeep(HWND page, CatalogueListKind kind, int first, ListColumnEdits* fields, bool* kept) {
  ListCtrlButtonBarInit(page, &CatalogueListDesc(kind), fields, first, 1);
  RECT at{};
  *kept = fields->edits[0] && GetWindowRect(fields->edits[0], &at);
  if (!*kept) return;
  POINT corner{at.left, at.top};
  ScreenToClient(page, &corner);
  fields->x = corner.x;
  fields->y = corner.y;
}

void TerminalTypeFieldsShow() {
  Page& p = P();
  const TerminalPageModel& m = p.model;
  const bool type = Count(m.typeCount) > 0 && m.selection->type >= 1;
  TypeDataRecord none{};
  const TypeDataRecord& d = type && m.typeData ? *m.typeData : none;
  SetDlgItemTextA(p.page, kTypeFields, Text(m.selection->typeName, kCatalogNameSize).c_str());
  SetDlgItemTextA(p.page, kTypeFields + 1, type ? RailText(d, m.maker, "_").c_str() : "_");
  const char* nominals[3] = {d.nominalCurrent, d.nominalVoltage, d.crossSection};
  for (int i = 0; i < 3; ++i) {
    SetDlgItemTextA(p.page, kTypeFields + 2 + i, type ? Text(nominals[i], 11).c_str() : "");
    SetDlgItemTextA(p.page, kTypeFields + 5 + i, type ? Size(d.size[i]).c_str() : "");
  }
  FunctionRowsFill(GetDlgItem(p.page, kFunctions), type ? d.functions : 0);
  std::string levels = "-";
  if (type && d.levels[0] > 1) {
    char word[64] = {};
    ElSysString(kLevelWord, word, sizeof word);
    char text[96];
    std::snprintf(text, sizeof text, "%i - %s", d.levels[0], word);
    levels = text;
  }
  SetDlgItemTextA(p.page, kLevelText, levels.c_str());
  int32_t jack[3];
  std::memcpy(jack, d.jack, sizeof jack);
  char kind[64] = "-", nature[64] = "-";
  if (type && IsOpticalJack(jack[0])) GetOpticalJackTypeText(jack[0], jack[1], jack[2], kind, 64, nature, 64);
  SetDlgItemTextA(p.page, kJackType, kind);
  SetDlgItemTextA(p.page, kJackNature, nature);
}

void TerminalItemFieldsShow() {
  Page& p = P();
  const TerminalPageModel& m = p.model;
  const int32_t n = Count(m.codeCount);
  int32_t row = -1;
  for (int32_t i = 0; i < n; ++i)
    if (m.codes[i].element == m.selection->code) row = i;
  SetDlgItemTextA(p.page, kCodeFields, Text(m.selection->codeName, kCatalogNameSize).c_str());
  for (int i = 1; i <= 3; ++i) SetDlgItemTextA(p.page, kCodeFields + i, row >= 0 ? CodeCell(&p.model, row, i).c_str() : "");
  EnableWindow(GetDlgItem(p.page, kCost), n > 0 ? TRUE : FALSE);
  SetDlgItemTextA(p.page, kMaterial, m.material && m.material[0] ? m.material : "?");
  const bool picture = n > 0 && m.selection->code >= 1 && !CatalogPictureMissing(m.unit, m.selection->code);
  EnableWindow(GetDlgItem(p.page, kPicture), picture ? TRUE : FALSE);
  EnableWindow(GetDlgItem(p.page, kOnline), m.maker >= 1 && n > 0 ? TRUE : FALSE);
}

void TerminalItemListFill() {
  Page& p = P();
  const TerminalPageModel& m = p.model;
  const int32_t n = Count(m.codeCount);
  p.codeRows.assign(static_cast<size_t>(n), {});
  std::vector<uint8_t> marks(static_cast<size_t>(n) + 1, 0);
  const bool typeFlagged = m.typeData && m.typeData->lifeCycle != 0;
  for (int32_t i = 0; i < n; ++i) {
    std::vector<uint8_t>& d = p.codeRows[static_cast<size_t>(i)];
    d.assign(kTerminalDataSize, 0);
    if (TerminalDataRead(m.unit, m.codes[i].element, d.data()) != 0) d.clear();
    marks[static_cast<size_t>(i)] = typeFlagged || (!d.empty() && d[kTerminalDataLifeCycleAt] != 0);
  }
  CatalogueListFill(p.lists[2], kWeidKodList, m.codes, n, m.selection->code, CodeCell, &p.model,
                    reinterpret_cast<const bool*>(marks.data()));
  TerminalItemFieldsShow();
}

void TerminalTypeListFill() {
  Page& p = P();
  const TerminalPageModel& m = p.model;
  const int32_t n = Count(m.typeCount);
  p.typeRows.assign(static_cast<size_t>(n), TypeDataRecord{});
  std::vector<uint8_t> marks(static_cast<size_t>(n) + 1, 0);
  for (int32_t i = 0; i < n; ++i) {
    TypeDataRead(m.unit, m.types[i].element, &p.typeRows[static_cast<size_t>(i)]);
    marks[static_cast<size_t>(i)] = p.typeRows[static_cast<size_t>(i)].lifeCycle != 0;
  }
  CatalogueListFill(p.lists[1], kWeidTermList, m.types, n, m.selection->type, TypeCell, &p.model,
                    reinterpret_cast<const bool*>(marks.data()));
  TerminalTypeFieldsShow();
  TerminalItemListFill();
}

void TerminalGroupListFill() {
  Page& p = P();
  const TerminalPageModel& m = p.model;
  const int32_t n = Count(m.kindCount);
  if (n == 0 || m.selection->kind < 1)
    SetDlgItemTextA(p.page, kKindShown, Text(m.selection->kindName, kCatalogNameSize).c_str());
  std::vector<uint8_t> marks(static_cast<size_t>(n) + 1, 0);
  for (int32_t i = 0; i < n; ++i) marks[static_cast<size_t>(i)] = CatalogueGroupFlagged(m.unit, 1, m.kinds[i].element, false);
  CatalogueListFill(p.lists[0], kWeidTypeList, m.kinds, n, m.selection->kind, KindCell, &p.model,
                    reinterpret_cast<const bool*>(marks.data()));
  TerminalTypeListFill();
}

void Refresh() {
  Page& p = P();
  SetDlgItemTextA(p.page, kKindShown, Text(p.model.selection->kindName, kCatalogNameSize).c_str());
  if (p.model.refresh) p.model.refresh(p.page);
  FieldsPlace(p.lists[1], kWeidTermList, &p.typeFields, p.typeFieldsKept);
  FieldsPlace(p.lists[2], kWeidKodList, &p.codeFields, p.codeFieldsKept);
}

// A row chosen in one of the lists: a new element is taken by the module and the lists
// below it follow; the current one again only refreshes what is shown.
void TerminalRowSelect(int32_t level, int32_t row) {
  Page& p = P();
  const TerminalPageModel& m = p.model;
  const TerminalListEntry* entries = level == 0 ? m.kinds : level == 1 ? m.types : m.codes;
  const int32_t count = Count(level == 0 ? m.kindCount : level == 1 ? m.typeCount : m.codeCount);
  if (row < 0 || row >= count || entries[row].element < 1 || entries[row].element > kMostElement[level]) {
    MessageBeep(0);
    return;
  }
  const int16_t current = level == 0 ? m.selection->kind : level == 1 ? m.selection->type : m.selection->code;
  if (entries[row].element != current && m.choose) {
    m.choose(level, row);
    if (level == 0) TerminalTypeListFill();
    else if (level == 1) {
      TerminalTypeFieldsShow();
      TerminalItemListFill();
    }
  } else if (level > 0 && m.reread) {
    m.reread(level);
    if (level == 1) TerminalTypeFieldsShow();
  }
  if (level == 2) TerminalItemFieldsShow();
  Refresh();
}

void TerminalGroupSelect(int32_t row) { TerminalRowSelect(0, row); }
void TerminalTypeSelect(int32_t row) { TerminalRowSelect(1, row); }
void TerminalItemSelect(int32_t row) { TerminalRowSelect(2, row); }

void Confirm() {
  const TerminalPageModel& m = P().model;
  if (m.accessoryLock && *m.accessoryLock) {
    MessageBeep(0);
    return;
  }
  PostMessageA(m.main, WM_COMMAND, IDOK, 0);
}

void Start(HWND page) {
  Page& p = P();
  p.page = page;
  const int ids[3] = {kKinds, kTypes, kCodes};
  for (int i = 0; i < 3; ++i) {
    p.lists[i] = CatalogueListCreate(page, static_cast<CatalogueListKind>(kWeidTypeList + i));
    if (!p.lists[i]) p.lists[i] = GetDlgItem(page, ids[i]);
  }
  FieldsKeep(page, kWeidTermList, kTypeFields, &p.typeFields, &p.typeFieldsKept);
  FieldsKeep(page, kWeidKodList, kCodeFields, &p.codeFields, &p.codeFieldsKept);
  FunctionRowBitmap();
  TerminalGroupListFill();
  p.font = UnderlinedFontCreate(6, 10, 400, "MS Sans Serif", 238);
  if (p.font) SendDlgItemMessageA(page, kOnline, WM_SETFONT, reinterpret_cast<WPARAM>(p.font), TRUE);
  Refresh();
}

void HoverSourceSet() {
  const TerminalPageModel& m = P().model;
  HoverInfoSource s;
  s.unit = m.unit;
  s.page = 0;
  s.maker = m.maker;
  s.makerName = m.makerName;
  s.selection = m.selection;
  s.types = m.types;
  s.typeCount = Count(m.typeCount);
  s.items = m.codes;
  s.itemCount = Count(m.codeCount);
  HoverInfoSourceSet(s);
}

void End(HWND page) {
  Page& p = P();
  terminalcatalogue::HoverInfoWindowClose(page);
  for (int i = 0; i < 3; ++i) CatalogueListSave(&p.lists[i], static_cast<CatalogueListKind>(kWeidTypeList + i));
  if (p.font) DeleteObject(p.font);
  p.font = nullptr;
  p.page = nullptr;
  p.typeFieldsKept = p.codeFieldsKept = false;
}

}  // namespace


void TerminalPageModelSet(const TerminalPageModel& model) { P().model = model; }

INT_PTR CALLBACK TerminalPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  Page& p = P();
  switch (message) {
    case WM_INITDIALOG:
      if (!p.model.selection) return TRUE;
      Start(page);
      return TRUE;
    case WM_SETCURSOR:
      terminalcatalogue::HoverInfoTimerRestart(lParam, page);
      return FALSE;
    case WM_TIMER:
      if (wParam != static_cast<WPARAM>(kHoverTimer)) return FALSE;
      HoverSourceSet();
      HoverInfoTimerCheck(page, p.lists[1], p.lists[2], 0);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!measure || measure->CtlID != static_cast<UINT>(kFunctions)) return FALSE;
      measure->itemHeight = 16;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      switch (item->CtlID) {
        case kKinds: CatalogListItemDraw(item, p.lists[0], kWeidTypeList); return TRUE;
        case kTypes: CatalogListItemDraw(item, p.lists[1], kWeidTermList); return TRUE;
        case kCodes: CatalogListItemDraw(item, p.lists[2], kWeidKodList); return TRUE;
        case kFunctions: TerminalPropertyItemDraw(item); return TRUE;
        case kOnline: LinkButtonDraw(item); return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || !p.model.selection) return FALSE;
      const int id = static_cast<int>(header->idFrom);
      const int32_t level = id == kKinds ? 0 : id == kTypes ? 1 : id == kCodes ? 2 : -1;
      if (level < 0) return FALSE;
      if (level == 1 && FieldsPlace(p.lists[1], kWeidTermList, &p.typeFields, p.typeFieldsKept)) TerminalTypeFieldsShow();
      if (level == 2 && FieldsPlace(p.lists[2], kWeidKodList, &p.codeFields, p.codeFieldsKept)) TerminalItemFieldsShow();
      bool doubleClick = false;
      const int32_t row = CatalogueListChosen(header, &doubleClick);
      if (row < 0) return FALSE;
      if (doubleClick) {
        if (p.model.activate) p.model.activate();
        else if (level == 2) Confirm();
        return TRUE;
      }
      if (level == 0) TerminalGroupSelect(row);
      else if (level == 1) TerminalTypeSelect(row);
      else TerminalItemSelect(row);
      return TRUE;
    }
    case WM_COMMAND:
      if (!p.model.selection) return FALSE;
      switch (LOWORD(wParam)) {
        case kPicture:
          TerminalPictureShow(page, Text(p.model.selection->typeName, kCatalogNameSize).c_str(),
                          Text(p.model.selection->codeName, kCatalogNameSize).c_str(), p.model.unit,
                          p.model.selection->code);
          return TRUE;
        case kOnline:
          if (p.model.online) p.model.online(page);
          return TRUE;
        case kCost:
          if (p.model.cost) p.model.cost(page);
          return TRUE;
        case IDOK:
          Confirm();
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      End(page);
      return FALSE;
  }
  return FALSE;
}

}  // namespace terminalcatalogue

// The strip findings logs of a mounting place: an emptied strip's log deleted, the
// strip logs joined into the place's log, a log opened in the viewer; the painters of
// the catalogue source combo and of attribute lists; a level-4 element's segments.
#include "terminalcatalogue/strip_logs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int32_t kLogMissing = 1100;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kSourceCombo = 1111;
constexpr char kLogExtension[] = ".Txt";
constexpr int32_t kNewAttributeText = 474;

// The path of a log in the folder of the given field (0: the editor's place's field), as
// the strip check writes it: strip -1 or no flag is the place's log.
std::string LogPath(int32_t field, int32_t strip, int32_t withStrip, char* name /* 260 */) {
  StripLogBaseName(name, strip, withStrip);
  char path[kFieldPathSize] = {};
  const int current = FieldUnit().currentField;
  FieldUnit().currentField = field > 0 ? field : StripEditorFieldNumber();
  FieldFilePathMake(name, kLogExtension, path);
  FieldUnit().currentField = current;
  return path;
}

HANDLE OpenRead(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Where the strip's part of its first chunk begins: the carriage return of the tenth
// line break (or of the last one when there are fewer), searched from the second byte;
// -1 without any.
int32_t HeaderEnd(const char* chunk, int32_t length) {
  int32_t found = -1, pairs = 0;
  for (int32_t i = 1; i + 1 < length && pairs < kStripLogHeaderLines; ++i) {
    if (chunk[i] != '\r' || chunk[i + 1] != '\n') continue;
    found = i;
    ++pairs;
  }
  return found;
}

// False when the read of the strip's log or the write into the place's failed.
bool StripLogAppend(FileBeside& place, HANDLE strip, bool keepHeader) {
  std::vector<char> chunk(kStripLogChunk);
  bool first = true;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(strip, chunk.data(), kStripLogChunk, &read, nullptr)) return false;
    if (read == 0) return true;
    const char* from = chunk.data();
    DWORD count = read;
    if (first && !keepHeader) {
      const int32_t at = HeaderEnd(chunk.data(), static_cast<int32_t>(read));
      if (at >= 0) {
        if (!place.Write(std::string(kStripLogSeparator, '-'))) return false;
        from += at;
        count -= static_cast<DWORD>(at);
      }
    }
    first = false;
    if (!place.Write(from, count)) return false;
  }
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Text(HDC dc, const char* text, RECT rect, UINT format) {
  char buffer[260] = {};
  std::snprintf(buffer, sizeof buffer, "%s", text);
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &rect,
                 format | DT_SINGLELINE | DT_NOPREFIX);
}

const QualifiedDatabaseEntry* ManufacturerSlot(int32_t kind, int32_t slot) {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->QualifiedTable) return nullptr;
  const int32_t group = kind - QUALIFIED_SYMBOL_KINDS;
  if (group < 0 || group >= QUALIFIED_KINDS - QUALIFIED_SYMBOL_KINDS) return nullptr;
  return &reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable)->Manufacturer[group][slot];
}

bool Offered(uint8_t index) { return index != 255; }

}  // namespace

void StripErrorLogDelete(int32_t strip, connectionplace::TerminalStripRowList* const* rows) {
  if (strip < 0 || strip >= kStripsOfPlace) return;
  if (rows && rows[strip] && rows[strip]->count >= 1) return;
  char name[260] = {};
  DeleteFileA(LogPath(0, strip, 1, name).c_str());
}

void PlaceErrorLogMerge(HWND owner) {
  if (!TerminalState().current.errMapWrite) return;
  char name[260] = {};
  // Joined beside the place's log and put in its place whole: a failed write keeps the
  // log joined before and is told.
  FileBeside place(LogPath(0, -1, 0, name));
  bool written = place.Open();
  for (int32_t strip = 0; written && strip < kStripsOfPlace; ++strip) {
    HANDLE log = OpenRead(LogPath(0, strip, 1, name));
    if (log == INVALID_HANDLE_VALUE) continue;
    written = StripLogAppend(place, log, strip == 0);
    CloseHandle(log);
  }
  if (written && place.Commit()) return;
  FileWriteFailureTell(owner, place.Path(), place.Error() != 0 ? place.Error() : ERROR_READ_FAULT);
}

void StripErrorLogOpen(HWND owner, int32_t field, int32_t strip, int32_t withStrip) {
  char name[260] = {};
  const std::string path = LogPath(field, strip, withStrip, name);
  // Opening it for writing finds a log that is missing, write-protected or in use.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    terminalcatalogue::Globals().box(owner, terminalcatalogue::Globals().resources, kLogMissing, name, kStopIcon, 0);
    return;
  }
  CloseHandle(file);
  OpenLogInEditor(owner, 0, field, name);
}

void DatabaseSourceItemDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != static_cast<UINT>(kSourceCombo) || item->itemID == static_cast<UINT>(-1)) return;
  const CatalogueSourceState& s = CatalogueSource();
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) back = RGB(0, 0, 127), fore = RGB(255, 255, 255);
  else if (item->itemState & (ODS_DISABLED | ODS_FOCUS)) back = RGB(192, 192, 192);
  HDC dc = item->hDC;
  Fill(dc, item->rcItem, back);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, fore);
  RECT rect = item->rcItem;
  rect.top += 2;
  const auto data = static_cast<int32_t>(item->itemData);
  // The positions of all databases, the project, the workspace, the central one, the
  // qualified ones, then the first manufacturer list.
  const uint8_t* at = s.items;
  if (Offered(at[0]) && data == at[0]) Text(dc, "Valamennyi adatbázis"_cp, rect, DT_LEFT);
  else if (Offered(at[1]) && data == at[1]) Text(dc, "Project...", rect, DT_LEFT);
  else if (Offered(at[2]) && data == at[2]) Text(dc, "WorkSpace...", rect, DT_LEFT);
  else if (Offered(at[3]) && data == at[3]) Text(dc, "Central...", rect, DT_LEFT);
  else if (Offered(at[4]) && data >= at[4]) Text(dc, "Qualified...", rect, DT_LEFT);
  else if (Offered(at[5]) && data >= at[5]) {
    int32_t slot = data - at[5];
    if (slot > QUALIFIED_SLOTS - 1) slot = QUALIFIED_SLOTS - 1;
    const QualifiedDatabaseEntry* entry = ManufacturerSlot(s.qualifiedKind, slot);
    RECT name = item->rcItem;
    name.top += 3;
    char text[300] = {};
    std::snprintf(text, sizeof text, "%.*s", QUALIFIED_NAME_SIZE, entry ? entry->Name : "");
    Text(dc, text, name, DT_LEFT);
    name.left += 90;
    // The entry's logo slot stays 0 (the live logo is kept beside the table); the drawer
    // itself draws nothing for a maker without a logo.
    if (entry)
      ManufacturerDLGListBMPDraw(dc, name.left, name.top, name.right, name.bottom, 0,
                                 s.qualifiedKind - QUALIFIED_SYMBOL_KINDS, slot);
    name.left += 108;
    std::snprintf(text, sizeof text, "| %.*s", static_cast<int>(sizeof entry->FirstText), entry ? entry->FirstText : "");
    Text(dc, text, name, DT_LEFT);
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

void AttributeListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* desc, int32_t newRow, int32_t valueColumns,
                           const AttributeListSource& source) {
  if (!item || !desc || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != desc->controlId) return;
  ListColumnWidthsGet(item, desc);
  // The shell's text of the new-attribute row, at most 19 bytes.
  static char newText[20] = {};
  if (!newText[0]) {
    std::snprintf(newText, 20, "%.19s", "<Új jellemző>....."_cp.c_str());
    char text[20] = {};
    ElSysString(kNewAttributeText, text, 20);
    if (text[0]) std::snprintf(newText, 20, "%s", text);
  }
  HWND list = item->hwndItem;
  const int32_t rows = list ? static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
  const auto index = static_cast<int32_t>(item->itemData);
  const bool title = item->itemData == static_cast<ULONG_PTR>(kAttributeTitleRow);
  const bool valid = !title && index >= 0 && index < kAttributeListMost;
  const bool isNew = newRow && rows >= 1 && rows <= kAttributeListMost &&
                     static_cast<int32_t>(item->itemID) == rows - 1 && valid && source.names &&
                     source.names[index][0] == 0;
  const bool marked = valid && source.marks && source.marks[index] != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  bool valueWindow = false;
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    fore = isNew && !valueColumns ? RGB(255, 127, 127) : RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  } else if (title) {
    back = RGB(192, 192, 192), fore = RGB(255, 0, 0);
  } else if (marked) {
    back = RGB(186, 255, 186);
  } else if (isNew) {
    back = valueColumns ? RGB(224, 224, 224) : RGB(196, 196, 196);
    valueWindow = valueColumns != 0;
  } else if (valueColumns) {
    back = RGB(224, 224, 224);
    valueWindow = true;
  }
  HDC dc = item->hDC;
  Fill(dc, item->rcItem, back);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, fore);
  if (title) {
    SetTextColor(dc, RGB(255, 0, 0));
    Text(dc, source.title ? source.title : "", item->rcItem, DT_LEFT | DT_VCENTER);
  } else {
    RECT cell = item->rcItem;
    cell.right = cell.left + (desc->currentWidths[0] & 0xFFFF);
    char name[64] = {};
    if (isNew) std::snprintf(name, sizeof name, "%s", newText);
    else if (valid && source.names && source.names[index][0]) std::snprintf(name, sizeof name, "%.36s", source.names[index]);
    else std::snprintf(name, sizeof name, "(%i.) ???", index + 1);
    Text(dc, name, cell, DT_LEFT | DT_VCENTER);
    if (valueColumns) {
      cell.left = cell.right;
      cell.right = cell.left + (desc->currentWidths[1] & 0xFFFF);
      Text(dc, "=", cell, DT_CENTER | DT_VCENTER);
      cell.left = cell.right;
      cell.right = cell.left + (desc->currentWidths[2] & 0xFFFF);
      if (valueWindow) Fill(dc, cell, GetSysColor(COLOR_WINDOW));
      if (valid && source.values) {
        char value[80] = {};
        std::snprintf(value, sizeof value, "%.72s", source.values[index]);
        Text(dc, value, cell, DT_LEFT | DT_VCENTER);
      }
    }
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

int32_t ElementSegmentsEnsure(int32_t unit, int32_t element, int32_t wanted) {
  int count = 0;
  std::vector<int> lengths(static_cast<size_t>(wanted > 0 ? wanted : 1));
  const int read = DataBaseGetSegmens(unit, 4, element, &count, lengths.data(), static_cast<int>(lengths.size()));
  if (read < 0) return read;
  if (count < wanted) return DataBaseSetSegmens(unit, 4, element, wanted) != 0 ? 1 : 0;
  return 0;
}

}  // namespace terminalcatalogue

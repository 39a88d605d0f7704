// The page connection work file as the module reads and updates it, and the connection
// list of the connection dialogs.
#include "raster/connections/page_wire.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/list_ctrl.h"
#include "logical/logical_page.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int kMessageOpen = 131;
constexpr int kMessageSignature = 132;
constexpr int kMessageOldFile = 142;

void CopyLimited(char* out, size_t size, const std::string& text) {
  std::snprintf(out, size, "%s", text.c_str());
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string FieldSign(int field) {
  char text[64] = "";
  AppendFieldPrefix(text);
  return text + std::string(FieldDesignation(field < 1 ? 1 : field > 255 ? 255 : field));
}

std::string PlacePrefixed(const PageWireRecord& record) {
  char prefix[4] = "";
  AppendPlacePrefix(prefix);
  std::string text = prefix + Bounded(record.PlaceName, sizeof record.PlaceName);
  if (record.RailNumber > 0) {
    text += '/';
    text += Bounded(record.RailName, sizeof record.RailName);
  }
  return text;
}

std::string Prefixed(void (*append)(char*), const char* text, size_t size) {
  char prefix[4] = "";
  append(prefix);
  return prefix + Bounded(text, size);
}

void Report(HWND owner, int message, int field) {
  ModuleMessageBox(owner, message, PageWireFieldText(field).c_str(), 16, 0);
}

std::string ShellText(int id, const char* fallback) {
  char text[64] = "";
  if (ModuleEll()) ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

struct ListTexts {
  std::string page, activePage, notAnalysed, toField, junction, notInterpreted, pageConnection, leaving;
};

const ListTexts& Texts() {
  static const ListTexts texts = {ShellText(101, "lap..."),
                                  ShellText(103, "aktív lap..."_cp),
                                  ModuleString(161, "Nem elemzett!..."_cp),
                                  ModuleString(162, "Mezőbe!...."_cp),
                                  ModuleString(163, "Átkötéspont!..."_cp),
                                  ModuleString(164, "Nem értelmezett kapcsolat!..."_cp),
                                  ModuleString(165, "Lapkapcsolat..."_cp),
                                  ModuleString(166, "- (?/?) Lapot/mezőt elhagyó!!!...."_cp)};
  return texts;
}

std::string Formatted(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string GridRef(int page, int column, int row) {
  char text[64] = "";
  PageGridRefFormat(page, column, row, text);
  return text;
}

// An int32 of the settings record inside the bytes the record keeps for the modules.
int SettingsWord(size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + offset, sizeof value);
  return value;
}

}  // namespace

ConnectListOptions& CurrentConnectListOptions() {
  static ConnectListOptions options;
  return options;
}

int AlwaysFieldDesignation() { return SettingsWord(3822); }
int ShowConnectionDesignations() { return SettingsWord(3826); }
int ShowSecondText() { return SettingsWord(3901); }

int PageWireFileOpen(int field, bool write, PageWireFile& file) {
  file = PageWireFile{};
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(2, field, folder);
  const std::string path = std::string(folder) + "PageWire.Inf";
  file.handle = CreateFileA(path.c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, write ? OPEN_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) return kMessageOpen;
  char signature[kPageWireSignatureSize] = {};
  DWORD read = 0;
  ReadFile(file.handle, signature, sizeof signature, &read, nullptr);
  if (read == 0 && write) {
    // A new or empty file: it starts with the signature of the records the module writes.
    SetFilePointer(file.handle, 0, nullptr, FILE_BEGIN);
    DWORD written = 0;
    if (!WriteFile(file.handle, kPageWireSignature, sizeof kPageWireSignature, &written, nullptr) ||
        written != sizeof kPageWireSignature) {
      PageWireFileClose(file);
      return kMessageOpen;
    }
    file.recordSize = kPageWireRecordSize;
    file.current = true;
    return 0;
  }
  if (read == 0) {
    PageWireFileClose(file);
    return kMessageOpen;
  }
  file.recordSize = read == sizeof signature ? PageWireRecordSizeOf(signature, sizeof signature) : 0;
  if (file.recordSize == 0) {
    PageWireFileClose(file);
    return kMessageSignature;
  }
  file.current = std::strcmp(signature, kPageWireSignature) == 0;
  return 0;
}

void PageWireFileClose(PageWireFile& file) {
  if (file.handle != INVALID_HANDLE_VALUE) CloseHandle(file.handle);
  file.handle = INVALID_HANDLE_VALUE;
}

bool PageWireRecordNext(PageWireFile& file, PageWireRecord& record) {
  uint8_t bytes[kPageWireRecordSize] = {};
  DWORD read = 0;
  if (!ReadFile(file.handle, bytes, static_cast<DWORD>(file.recordSize), &read, nullptr)) return false;
  if (static_cast<int>(read) < file.recordSize) return false;
  PageWireRecordUpgrade(bytes, file.recordSize);
  std::memcpy(&record, bytes, sizeof record);
  return true;
}

std::string PageWireFieldText(int field) {
  char text[128];
  std::snprintf(text, sizeof text, "(%i.) %s", field, field == 0 ? "ME??" : FieldSign(field).c_str());
  return text;
}

namespace {

// The work file opened for an update: the messages of a file that cannot be opened, of
// an unknown one and, for a write, of an older one. True when it is open.
bool PageWireOpenForUpdate(HWND owner, int field, int report, int write, PageWireFile& file) {
  const int opened = PageWireFileOpen(field, true, file);
  if (opened == kMessageOpen) {
    if (report) Report(owner, kMessageOpen, FieldUnit().currentField);
    return false;
  }
  if (opened != 0) {
    if (report) Report(owner, kMessageSignature, field);
    return false;
  }
  if (write && !file.current) {
    // Only the analysis rewrites an older file whole; records of another size would
    // corrupt it.
    PageWireFileClose(file);
    if (report) {
      if (ModuleMessagesOn())
        Report(owner, kMessageOldFile, field);
      else
        MessageBeep(0);
    }
    return false;
  }
  return true;
}

}  // namespace

int PageWireWriteCheck(HWND owner, int field) {
  PageWireFile file;
  if (!PageWireOpenForUpdate(owner, field, 1, 1, file)) return 0;
  PageWireFileClose(file);
  return 1;
}

int PageWireRecordUpdate(HWND owner, int field, int report, int write, char* deviceText, char* placeText,
                         int* placeField, int page, int column, int row, int partnerField, int partnerPage,
                         int partnerColumn, int partnerRow, int number, const char* name, int partnerNumber) {
  // The outputs first describe the cell of the loaded page.
  *placeField = logical::LogicalCellPlaceField(column, row);
  placeText[0] = 0;
  int rail = 0;
  const int place = logical::LogicalCellPlaceNumber(column, row, nullptr, &rail);
  if ((logical::LogicalWord(1, column, row) >> 2) & 0xFF) PlaceSignText(1, place, rail, placeText);
  std::strcpy(deviceText, "?/?");

  PageWireFile file;
  if (!PageWireOpenForUpdate(owner, field, report, write, file)) return 0;
  const int size = file.recordSize;
  const int at = static_cast<int>(SetFilePointer(file.handle, 0, nullptr, FILE_CURRENT));
  int index = 0;
  PageWireRecord record;
  bool found = false;
  while (PageWireRecordNext(file, record)) {
    if (PageWireRecordInRange(record) && record.Page == page && record.Column == column && record.Row == row) {
      found = true;
      break;
    }
    ++index;
  }
  if (!found) {
    if (write) {
      PageWireRecord added{};
      added.Number = static_cast<uint16_t>(number);
      added.Page = static_cast<uint16_t>(page);
      added.Column = static_cast<uint8_t>(column);
      added.Row = static_cast<uint8_t>(row);
      added.PartnerNumber = static_cast<uint16_t>(partnerNumber);
      added.PartnerField = static_cast<uint8_t>(partnerField);
      added.PartnerPage = static_cast<int16_t>(partnerPage);
      added.PartnerColumn = static_cast<uint8_t>(partnerColumn);
      added.PartnerRow = static_cast<uint8_t>(partnerRow);
      std::snprintf(added.ConnectionName, sizeof added.ConnectionName, "%s", name ? name : "");
      // A short last record is dropped: the new one goes where whole records end.
      SetFilePointer(file.handle, at + index * size, nullptr, FILE_BEGIN);
      DWORD written = 0;
      const bool whole = WriteFile(file.handle, &added, sizeof added, &written, nullptr) && written == sizeof added;
      if (whole) SetEndOfFile(file.handle);
      PageWireFileClose(file);
      return whole ? 1 : 0;
    }
    PageWireFileClose(file);
    return 1;
  }
  if (write) {
    record.PartnerField = static_cast<uint8_t>(partnerField);
    record.PartnerPage = static_cast<int16_t>(partnerPage);
    record.PartnerColumn = static_cast<uint8_t>(partnerColumn);
    record.PartnerRow = static_cast<uint8_t>(partnerRow);
    record.PartnerNumber = static_cast<uint16_t>(partnerNumber);
  }
  *placeField = record.PlaceField;
  deviceText[0] = 0;
  CopyLimited(placeText, 64, PlacePrefixed(record));
  const int alwaysField = AlwaysFieldDesignation();
  if (ShowConnectionDesignations()) {
    std::string text;
    switch (record.State) {
      case 1:
        if (alwaysField) text = " - ";
        text += Bounded(record.TerminalText, sizeof record.TerminalText);
        if (size == kPageWireRecordSize && ShowSecondText()) {
          text += ' ';
          text += Bounded(record.SecondText, sizeof record.SecondText);
        }
        break;
      case 2:
      case 3:
        text = Prefixed(AppendDevicePrefix, record.DeviceText, sizeof record.DeviceText) +
               Prefixed(AppendTerminalStripPrefix, record.TerminalText, sizeof record.TerminalText);
        break;
      case 8:
        if (alwaysField) text = " - ";
        text += Bounded(record.DeviceText, sizeof record.DeviceText);
        break;
      default:
        text = "?/?";
    }
    CopyLimited(deviceText, 64, text);
  }
  int result = 1;
  if (write) {
    SetFilePointer(file.handle, at + index * size, nullptr, FILE_BEGIN);
    DWORD written = 0;
    if (!WriteFile(file.handle, &record, static_cast<DWORD>(size), &written, nullptr) ||
        written != static_cast<DWORD>(size))
      result = 0;
  }
  PageWireFileClose(file);
  return result;
}

SelectedConnection& CurrentSelectedConnection() {
  static SelectedConnection selected;
  return selected;
}

std::vector<ConnectListRow> ConnectListRowsBuild(PageWireFile& file, const ConnectListContext& context,
                                                 int* selectedRow, SelectedConnection& selected) {
  const ListTexts& texts = Texts();
  std::vector<ConnectListRow> rows;
  *selectedRow = -1;
  PageWireRecord record;
  while (PageWireRecordNext(file, record)) {
    if (PageWireRecordEndsList(record)) break;
    if (!PageWireRecordInRange(record)) continue;
    const bool pairedInField = record.PartnerField == context.currentField && record.PartnerPage != 0 &&
                               record.PartnerColumn != 0;
    if (!context.showPageConnections && pairedInField) continue;
    const bool otherField = record.PartnerField != 0 && record.PartnerField != context.currentField;
    if (!context.showFieldConnections && otherField) continue;
    if (*selectedRow < 0 && record.Page == context.currentPage) {
      *selectedRow = static_cast<int>(rows.size());
      selected.page = record.Page;
      selected.column = record.Column;
      selected.row = record.Row;
      selected.partnerField = record.PartnerField;
    }
    ConnectListRow row(kConnectListColumns);
    const int shownPage = record.Page + context.pageOffset;
    row[0] = Formatted("%3i. ", shownPage) + (record.Page == context.currentPage ? texts.activePage : texts.page);
    row[1] = GridRef(shownPage, record.Column, record.Row);
    row[2] = Bounded(record.ConnectionName, sizeof record.ConnectionName);
    row[3] = record.Number ? Formatted("%i", record.Number) : "-";
    if (record.PlaceField != context.currentField) row[4] = FieldSign(record.PlaceField);
    row[5] = PlacePrefixed(record);
    switch (record.State) {
      case 0:
        row[6] = texts.notAnalysed;
        break;
      case 1:
        row[6] = Bounded(record.DeviceText, sizeof record.DeviceText);
        row[7] = Bounded(record.TerminalText, sizeof record.TerminalText);
        if (file.recordSize == kPageWireRecordSize)
          row[7] += "->" + Bounded(record.SecondText, sizeof record.SecondText);
        break;
      case 2:
      case 3:
        row[6] = Prefixed(AppendDevicePrefix, record.DeviceText, sizeof record.DeviceText);
        row[7] = Prefixed(AppendTerminalStripPrefix, record.TerminalText, sizeof record.TerminalText);
        break;
      case 4:
        row[6] = texts.junction;
        break;
      case 8:
        row[6] = Bounded(record.DeviceText, sizeof record.DeviceText);
        break;
      default:
        row[6] = texts.notInterpreted;
    }
    const std::string otherFieldText = Formatted("- (%3i.) ", record.PartnerField) + FieldSign(record.PartnerField);
    if (record.PartnerPage != 0 && record.PartnerColumn != 0) {
      int partnerOffset = 0;
      if (record.PartnerField == context.currentField)
        partnerOffset = context.pageOffset;
      else if (record.PartnerField >= 1 && record.PartnerField <= 254 && context.partnerPageOffset)
        partnerOffset = context.partnerPageOffset(record.PartnerField);
      if (record.PartnerField == context.currentField)
        row[8] = texts.pageConnection;
      else if (record.PartnerField == 0)
        row[8] = "- (?) =ME??";
      else
        row[8] = otherFieldText;
      row[9] = GridRef(record.PartnerPage + partnerOffset, record.PartnerColumn, record.PartnerRow);
    } else if (record.PartnerField != 0) {
      row[8] = otherFieldText;
      row[9] = texts.toField;
    } else {
      row[8] = texts.leaving;
    }
    row[10] = record.PartnerNumber ? Formatted("%i", record.PartnerNumber) : "-";
    char key[64];
    std::snprintf(key, sizeof key, "(%i,%i,%i,%i,%i)", record.Page, record.Column, record.Row, record.PartnerField,
                  record.Number);
    row[11] = key;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ConnectListRow>& ConnectListRows() {
  static std::vector<ConnectListRow> rows;
  return rows;
}

namespace {

}  // namespace

const int32_t* ConnectListDefaultWidths() {
  static const int32_t widths[kConnectListColumns] = {70, 90, 120, 30, 74, 78, 88, 72, 120, 98, 30, 0};
  return widths;
}

ListControlDesc& ConnectListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetConnectList", kConnectListColumns, 20121,
                                                     kConnectListControl, ConnectListDefaultWidths());
  return record;
}

namespace {

void EnableItem(HWND dialog, int id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

}  // namespace

void AnalysePageConnections(HWND dialog, int listMode) {
  EnableItem(dialog, 13004, false);
  EnableItem(dialog, 13005, false);
  EnableItem(dialog, 12001, listMode != 2);
  const int field = FieldUnit().currentField;
  SelectedConnection& selected = CurrentSelectedConnection();
  selected.page = selected.column = selected.row = 0;
  selected.partnerField = field;
  HWND list = GetDlgItem(dialog, kConnectListControl);
  if (!list) return;
  ListControlDesc& record = ConnectListRecord();
  std::vector<ConnectListRow>& rows = ConnectListRows();
  rows.clear();
  ListCtrlRowsReset(list, &record, 0, -1);
  PageWireFile file;
  const int opened = PageWireFileOpen(field, false, file);
  if (opened != 0) {
    Report(dialog, opened, field);
  } else {
    ConnectListContext context;
    context.currentField = field;
    context.currentPage = logical::LogicalPage().page;
    context.pageOffset = PageList().firstPage;
    const ConnectListOptions& options = CurrentConnectListOptions();
    context.showPageConnections = options.showPageConnections != 0;
    context.showFieldConnections = options.showFieldConnections != 0;
    int selectedRow = -1;
    rows = ConnectListRowsBuild(file, context, &selectedRow, selected);
    PageWireFileClose(file);
    ListCtrlRowsReset(list, &record, static_cast<int32_t>(rows.size()), selectedRow);
    for (size_t i = 0; i < rows.size(); ++i)
      for (int column = 0; column < kConnectListColumns; ++column) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = const_cast<char*>(rows[i][column].c_str());
        SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      }
  }
  ListSelectCurrent(list, &record);
  ListCtrlSelectionShow(list, &record);
  EnableItem(dialog, 1, record.currentRow >= 0);
  EnableItem(dialog, 10414, record.currentRow >= 0);
}

bool ConnectListRowKeyParse(const char* key, int values[5]) {
  if (!key || key[0] != '(') return false;
  const char* at = key + 1;
  for (int i = 0; i < 5; ++i) {
    char* end = nullptr;
    const long value = std::strtol(at, &end, 10);
    if (end == at) return false;
    values[i] = static_cast<int>(value);
    if (*end == 0) return i == 4;
    at = end + 1;
  }
  return true;
}

bool ConnectListRowSelect(HWND dialog, int row) {
  SelectedConnection& selected = CurrentSelectedConnection();
  const std::vector<ConnectListRow>& rows = ConnectListRows();
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    MessageBeep(0);
    return false;
  }
  int values[5] = {};
  const bool parsed = ConnectListRowKeyParse(rows[row][11].c_str(), values);
  selected.page = values[0];
  selected.listPage = values[0];
  selected.column = values[1];
  selected.row = values[2];
  selected.partnerField = values[3];
  selected.number = values[4] >= 0 && values[4] <= 4096 ? values[4] : 0;
  CopyLimited(selected.name, sizeof selected.name, rows[row][2]);
  const bool valid = parsed && selected.page >= 1 && selected.page <= 512 && selected.column >= 0 &&
                     selected.column <= 79 && selected.row >= 0 && selected.row <= 49;
  if (!valid) selected = SelectedConnection{};
  EnableItem(dialog, 1, valid);
  EnableItem(dialog, 10414, valid);
  return valid;
}

int PageListRowSelect(int row) {
  if (row < 0 || row >= PageList().currentCount) {
    MessageBeep(0);
    return 0;
  }
  CurrentSelectedConnection().listPage = row + 1;
  return row + 1;
}

}  // namespace raster

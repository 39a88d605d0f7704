// The function list's job. A place's devices and strips are gathered with their rows
// before anything is written, so the merged HTML layout knows its row spans from the
// same reading that fills the rows.
#include "function_list_job.h"

#include "spreadsheet_output.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "docoutput/company_sign.h"
#include "cp1250.h"
#include "docoutput/csv_lines.h"
#include "frame/ell.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "docoutput/fixed_text.h"
#include "docoutput/doc_output_state.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/file_beside.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "function_list_settings.h"
#include "plans/error_log.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "base/project_work.h"
#include "spreadsheet_output.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kStrips = 62;
constexpr int kRunFinished = 21010;
constexpr const char* kCancelled = "A lista készítés félbeszakítva!!!"_cp;

struct JobState {
  std::atomic<int32_t> running{0};
  HWND owner = nullptr;
  char path[260] = "";
  std::unique_ptr<FileBeside> csv;  // the CSV list, written beside its place
  int fields = 0;
  int sum = 0;
  bool fieldFailed = false;
};
JobState& Job() {
  static JobState state;
  return state;
}

template <size_t N>
std::string Bounded(const char (&text)[N], size_t limit = N) {
  return docoutput::FixedText(text, limit < N ? limit : N);
}

std::string Bytes(const void* data, size_t limit) {
  const char* text = static_cast<const char*>(data);
  size_t n = 0;
  while (n < limit && text[n]) ++n;
  return std::string(text, n);
}

std::string WithPrefix(const std::string& label) {
  const char p = TerminalTexts().prefix;
  if (static_cast<uint8_t>(p) >= 33 && static_cast<uint8_t>(p) <= 127) return std::string(1, p) + label;
  return label;
}

// A designation character of the project settings (its stand-by where the byte is 0).
std::string Sign(void (*append)(char*)) {
  char text[4] = "";
  append(text);
  return text;
}

std::string PlaceFieldName(const PlaceRecord& place) {
  const int field = place.field;
  return field >= 1 && field <= kFieldSlots ? Bounded(ProjectFieldNames().designation[field - 1]) : std::string();
}

// The mounting place cell: the name of the place's field, the place prefix and the place
// name; the HTML page puts the field prefix before it, the CSV file and the workbook do
// not.
std::string PlaceText(const PlaceRecord& place, bool fieldPrefix) {
  return (fieldPrefix ? Sign(AppendFieldPrefix) : std::string()) + PlaceFieldName(place) + Sign(AppendPlacePrefix) +
         Bounded(place.name);
}

// The progress line of a place: its field with the field's number, then the place.
std::string PlaceProgressText(const PlaceRecord& place) {
  return Sign(AppendFieldPrefix) + PlaceFieldName(place) + " (" + std::to_string(place.field) + ") " +
         Sign(AppendPlacePrefix) + Bounded(place.name) + " " + Bounded(place.description);
}

const FunctionListSettings& S() { return FunctionListOpt(); }
bool Html() { return S().Format == 2; }
bool Merged() { return Html() && S().HtmlTable.HTMDeviceSum; }

bool Stopped() { return !WorkerKeepRunning(); }

std::string FieldHeading(int field) {
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  std::string text = Sign(AppendFieldPrefix) + Bounded(names.designation[field - 1]);
  text += "  -  :" + Bounded(titles.title[field - 1]);
  const std::string second = Bounded(titles.title2[field - 1]);
  if (!second.empty()) text += ", " + second;
  return text;
}

// The items of one kind of a place, written in the chosen form.
bool ItemsWrite(const std::vector<FunctionListItem>& items, bool device, bool& tableOpen, bool& headerDone,
                int field) {
  if (items.empty()) return true;
  if (Html()) {
    if (!headerDone) {
      if (!HtmlFieldHeaderWrite(FieldHeading(field))) return false;
      headerDone = true;
    }
    if (Merged()) {
      int span = 0;
      for (const FunctionListItem& item : items) span += static_cast<int>(item.rows.size());
      if (!HtmlPlaceCellsWrite(items.front(), span, device)) return false;
      for (size_t i = 0; i < items.size(); ++i) {
        const bool ok = device ? HtmlDeviceRowsMergedWrite(items[i], i == 0) : HtmlStripRowsMergedWrite(items[i], i == 0);
        if (!ok) return false;
      }
      return HtmlTableEnd();
    }
    for (const FunctionListItem& item : items) {
      const bool ok = device ? HtmlDeviceRowsWrite(item, !tableOpen) : HtmlStripRowsWrite(item, !tableOpen);
      if (!ok) return false;
      tableOpen = true;
    }
    return true;
  }
  for (const FunctionListItem& item : items) {
    if (S().Format == 1) {
      FunctionListXlsItem(item, device);
      continue;
    }
    // A failed device line skips that device; a failed strip line ends the field.
    if (!FunctionListCsvItem(*Job().csv, Job().path, item, device) && !device) return false;
  }
  return true;
}

bool Pass(bool device, int field, bool& headerDone) {
  const PlaceStore& places = Places();
  bool tableOpen = false;
  bool wroteHeader = false;
  for (int i = 0; i < places.inUse && i < kPlaceMaximum && !Stopped(); ++i) {
    const int index = places.order[i];
    if (index < 0 || index >= places.count) continue;
    const PlaceRecord& place = places.records[static_cast<size_t>(index)];
    ProgressInfoText(PlaceProgressText(place).c_str());
    const std::vector<FunctionListItem> items = device ? PlaceDeviceItems(index) : PlaceStripItems(index);
    if (!items.empty() && Html() && !wroteHeader) {
      if (!headerDone) {
        if (!HtmlFieldHeaderWrite(FieldHeading(field))) return false;
        headerDone = true;
      }
      if (!(device ? HtmlDeviceHeaderWrite() : HtmlTerminalHeaderWrite())) return false;
      wroteHeader = true;
    }
    if (!ItemsWrite(items, device, tableOpen, headerDone, field)) return false;
    PageProgressAdvance(1);
  }
  if (tableOpen && !HtmlTableEnd()) return false;
  return true;
}


int CountedField(int index) {
  if (index < 0 || index >= 254 || FieldState(index) != 2) return 0;
  if (S().Content == 1 && !S().FieldSelected[index]) return 0;
  ++Job().fields;
  return 0;
}

int ListedField(int index) {
  if (index < 0 || index >= 254 || FieldState(index) != 2) return 0;
  if (S().Content == 1 && !S().FieldSelected[index]) return 0;
  if (FunctionListFieldWrite(index + 1) != 0) {
    Job().fieldFailed = true;
    return 1;
  }
  return 0;
}

void NotCreated(const char* path) {
  VolmarkBoxQuestion(Job().owner, ModuleResourceInstance(), 1615, path, MB_ICONSTOP, 0);
}

HWND TellOwner() { return Worker().progressDialog ? Worker().progressDialog : Job().owner; }

// Every form is written beside the list and replaces the old one only when all of it
// was written: the old list stays through a stop or a failed write. The beside file
// made first shows that the list's folder takes it, before any work.
bool OutputOpen() {
  FunctionListPathBuild(Job().path, sizeof Job().path);
  auto file = std::make_unique<FileBeside>(Job().path);
  if (!file->Open()) {
    NotCreated(Job().path);
    return false;
  }
  if (S().Format == 0) {
    Job().csv = std::move(file);
    return true;
  }
  file.reset();
  if (S().Format == 1) return true;
  if (xml::Open(Job().path) != 0) {
    NotCreated(Job().path);
    WorkerKeepRunningSet(0);
    return false;
  }
  xml::XmlRawAttributesSet();
  return true;
}

// `whole` when every part of the list was written; a stopped or broken list is dropped,
// and a write that failed is told with the file's name.
void OutputClose(bool whole) {
  whole = whole && !Stopped();
  DWORD error = 0;
  if (S().Format == 0 && Job().csv) {
    FileBeside& csv = *Job().csv;
    if (csv.Error() != 0 || (whole && !csv.Commit())) error = csv.Error();
    Job().csv.reset();
  } else if (S().Format == 1) {
    if (!whole) XlsWorkbookDiscard();
    else if (!XlsWorkbookFinish(Job().path, &error) && error == 0) error = ERROR_WRITE_FAULT;
  } else if (S().Format == 2) {
    if (!whole) xml::XmlDiscard();
    else if (xml::Close() != 0 && xml::XmlWriteError() == 0) error = ERROR_WRITE_FAULT;
    if (error == 0) error = xml::XmlWriteError();
  }
  if (error == 0) return;
  FileWriteFailureTell(TellOwner(), Job().path, error);
  // The list was not made: the run ends as a stopped one, not as a finished list.
  WorkerKeepRunningSet(0);
}

void Finish(HWND progress) {
  if (!progress) return;
  if (Stopped()) {
    ErrorLogHeaderLine(kCancelled);
    ProgressStatusText(kCancelled);
    SetDlgItemTextA(progress, IDCANCEL, "Kilépés"_cp);
    PostMessageA(progress, WM_COMMAND, kWorkerEndedCommand, 0);
    return;
  }
  if (ErrorLog().errorCount < 1) {
    PostMessageA(progress, WM_COMMAND, kWorkerEndedCommand, 0);
    return;
  }
  char line[96];
  std::snprintf(line, sizeof line, "A lista elkészült, hibák száma:  %i."_cp, static_cast<int>(ErrorLog().errorCount));
  ProgressInfoText("A funkciólista elkészült."_cp);
  ProgressStatusText(line);
  SetDlgItemTextA(progress, IDCANCEL, "Kilépés"_cp);
  MessageBeep(MB_ICONWARNING);
  PostMessageA(progress, WM_COMMAND, kRunFinished, 0);
}

INT_PTR CALLBACK MadeProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kRunFinished) return TRUE;
  return TextSearchProgressDlgProc(dialog, message, wParam, lParam);
}

// The terminal prefix and the level suffix of the designation settings.
void TerminalTextsFromSettings() {
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  TerminalTextSettings& t = TerminalTexts();
  t.prefix = static_cast<char>(settings[10]);
  t.levelSuffix = settings[9318] != 0;
  t.separator = static_cast<char>(settings[9319]);
  t.base = static_cast<char>(settings[9320]);
}

}  // namespace

TerminalTextSettings& TerminalTexts() {
  static TerminalTextSettings settings;
  return settings;
}

void TerminalLabelBuild(const ConnectionPointEntry& entry, int t, int level, int first, char* out, int size) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&entry);
  const int8_t mode = static_cast<int8_t>(bytes[4]);
  const int levels = bytes[9];
  std::string label;
  if (mode <= 0) {
    label = std::to_string(first + t + 1);
  } else {
    const int at = 58 + 287 * (level < 0 ? 0 : level > 3 ? 3 : level);
    label = Bytes(bytes + at, 5);
    const TerminalTextSettings& s = TerminalTexts();
    if ((mode & 0x10) && levels >= 1 && s.levelSuffix) {
      if (s.separator > 0) label += s.separator;
      if (s.base > 0) label += level > levels ? '?' : static_cast<char>(s.base + level);
    }
  }
  std::snprintf(out, static_cast<size_t>(size), "%s", WithPrefix(label).c_str());
}

std::vector<FunctionListRow> DeviceFunctionRows() {
  std::vector<FunctionListRow> rows;
  const ApparatusStore& a = Apparatus();
  const int cards = a.record.symbolCount;
  for (int c = 0; c < cards && c < kApparatusSymbols; ++c) {
    const ApparatusSymbolRecord& card = a.symbols.symbol[c];
    if (card.symbolNumber <= 0) continue;
    char group[16] = "";
    const bool grouped = TerminalGroupNameGet(c, 0, group) != 0;
    const int terminals = card.terminalTextCount;
    for (int k = 0; k < terminals && k < 16; ++k) {
      const std::string function = Bytes(card.terminalLabel[k], 105);
      if (function.empty()) continue;
      char label[16] = "";
      const std::string stored = Bytes(card.terminalText[k].text, 9);
      if (grouped) TerminalLabelJoin(label, group, stored.c_str());
      else std::snprintf(label, sizeof label, "%s", stored.c_str());
      rows.push_back({grouped ? Bytes(group, 8) : std::string(), WithPrefix(label), function});
    }
  }
  const int singles = a.record.terminalCount;
  for (int j = 0; j < singles && j < kApparatusTerminals; ++j) {
    const TerminalPointRecord& point = a.terminals.point[j];
    const std::string function = Bytes(point.secondLabel, 105);
    if (function.empty()) continue;
    char group[16] = "";
    const bool grouped = TerminalGroupNameGet(j, 1, group) != 0;
    char label[16] = "";
    const std::string stored = Bytes(point.number, 9);
    if (grouped) TerminalLabelJoin(label, group, stored.c_str());
    else std::snprintf(label, sizeof label, "%s", stored.c_str());
    rows.push_back({grouped ? Bytes(group, 8) : std::string(), WithPrefix(label), function});
  }
  return rows;
}

std::vector<FunctionListRow> StripFunctionRows(const ConnectionPointEntry* entries, int count, int first) {
  std::vector<FunctionListRow> rows;
  for (int t = 0; t < count; ++t) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&entries[t]);
    if (static_cast<int8_t>(bytes[0]) <= 0) continue;
    const int levels = bytes[9] > 4 ? 4 : bytes[9];
    for (int l = 0; l < (levels > 1 ? levels : 1); ++l) {
      const std::string function = Bytes(bytes + 63 + 287 * l, 73);
      if (function.empty()) continue;
      char label[24] = "";
      TerminalLabelBuild(entries[t], t, l, first, label, sizeof label);
      rows.push_back({std::string(), label, function});
    }
  }
  return rows;
}

std::vector<FunctionListItem> PlaceDeviceItems(int placeIndex) {
  std::vector<FunctionListItem> items;
  const PlaceRecord place = Places().records[static_cast<size_t>(placeIndex)];
  const int unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) != 0) return items;
  std::vector<int16_t> groups;
  for (int c = 0; c < lists.codeCount && c < kSignEntries; ++c) groups.push_back(lists.codes[c].group);
  for (int16_t group : groups) {
    if (Stopped()) break;
    if (SignNumbersRead(unit, group) != 0) continue;
    std::vector<int32_t> devices;
    for (int n = 0; n < lists.numberCount && n < kSignEntries; ++n)
      if (lists.numbers[n].apparatus > 0 && lists.numbers[n].place == placeIndex + 1)
        devices.push_back(lists.numbers[n].apparatus);
    for (int32_t device : devices) {
      if (Stopped()) break;
      if (ApparatusRecordRead(unit, device, 1, 1) < 0) {
        ErrorListAddMessage(1415, 0, 0, 0);
        WorkerKeepRunningSet(0);
        break;
      }
      FunctionListItem item;
      item.place = PlaceText(place, Html());
      item.placeDescription = Bounded(place.description);
      item.name = Sign(AppendDevicePrefix) + Bytes(Apparatus().record.designation, 18);
      ProgressStatusText(item.name.c_str());
      item.rows = DeviceFunctionRows();
      if (!item.rows.empty()) items.push_back(std::move(item));
    }
  }
  return items;
}

std::vector<FunctionListItem> PlaceStripItems(int placeIndex) {
  std::vector<FunctionListItem> items;
  const PlaceRecord place = Places().records[static_cast<size_t>(placeIndex)];
  for (int strip = 1; strip <= kStrips && !Stopped(); ++strip) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, placeIndex + 1, strip);
    const ConnectionPointTable& table = ConnectionPoints();
    const int count = table.count < kConnectionPointsBuffer ? table.count : kConnectionPointsBuffer;
    if (count < 1) continue;
    FunctionListItem item;
    item.place = PlaceText(place, Html());
    item.placeDescription = Bounded(place.description);
    item.name = Sign(AppendDevicePrefix) + Bytes(place.stripName[strip - 1], 17);
    item.rows = StripFunctionRows(table.entries, count, place.railValue[strip - 1]);
    if (!item.rows.empty()) items.push_back(std::move(item));
  }
  return items;
}

bool FunctionListCsvHead(FileBeside& file, const char* path) {
  docoutput::CsvStart(S().Delemiter, S().TextDelemiter);
  docoutput::CsvLineBegin();
  for (int i = 0; i < 6; ++i) {
    if ((i == 1 && !S().IsPlaceName) || (i == 3 && !S().IsSubDevice)) continue;
    char name[34];
    std::snprintf(name, sizeof name, "%.33s", S().XlsTable.column[i].name);
    if (docoutput::CsvFieldAdd(name) != 0) return false;
  }
  return docoutput::CsvLineEnd(file, path) == 0;
}

std::vector<std::string> FunctionListRowCells(const FunctionListItem& item, const FunctionListRow& row, bool device,
                                              int* cardColumn) {
  std::vector<std::string> cells{item.place};
  if (S().IsPlaceName) cells.push_back(item.placeDescription);
  cells.push_back(item.name);
  *cardColumn = -1;
  if (S().IsSubDevice) {
    *cardColumn = static_cast<int>(cells.size());
    cells.push_back(device ? row.card : std::string());
  }
  cells.push_back(row.terminal);
  cells.push_back(row.function);
  return cells;
}

bool FunctionListCsvItem(FileBeside& file, const char* path, const FunctionListItem& item, bool device) {
  for (const FunctionListRow& row : item.rows) {
    docoutput::CsvLineBegin();
    int card = -1;
    bool ok = true;
    for (const std::string& cell : FunctionListRowCells(item, row, device, &card))
      if (ok) ok = docoutput::CsvFieldAdd(cell.c_str()) == 0;
    if (!ok || docoutput::CsvLineEnd(file, path) != 0) return false;
  }
  return true;
}

void FunctionListXlsItem(const FunctionListItem& item, bool device) {
  const int32_t colour = device ? S().XlsTable.XLSDeviceColor : S().XlsTable.XLSTerminalColor;
  for (const FunctionListRow& row : item.rows) {
    int card = -1;
    const std::vector<std::string> cells = FunctionListRowCells(item, row, device, &card);
    const int last = static_cast<int>(cells.size()) - 1;
    for (int k = 0; k <= last; ++k)
      XlsCellWrite(cells[k].c_str(), k, k == card ? 1 : 0, (k == 0 ? 1 : 0) | (k == last ? 2 : 0), colour);
    XlsRowEnd();
  }
}

void ProgressAdvance(int steps) {
  JobState& job = Job();
  job.sum += steps;
  if (HWND progress = Worker().progressDialog) {
    const int position = job.fields > 0 ? job.sum * 1000 / job.fields : 1;
    SendDlgItemMessageA(progress, 1623, 1026, static_cast<WPARAM>(position), 0);
  }
}

int FunctionListFieldWrite(int field) {
  docoutput::FieldUnitClose();
  if (CurrentFieldOpen(Job().owner, field) != 0) return 1;
  char status[160];
  std::snprintf(status, sizeof status, "%i. %s", field, FieldHeading(field).c_str());
  ProgressStatusText(status);
  PlacesRead(0, 0);
  PlaceOrderIndexBuild();
  const int places = Places().inUse;
  bool headerDone = false;
  bool ok = true;
  bool points = false;
  // A field whose strips were never edited has no terminal file: it has no strip to
  // list, which is no reason to stop the whole list.
  char pointsFile[kFieldPathSize] = "";
  FieldFilePathMake("Conection", ".Inf", pointsFile);
  const bool pointsExist = GetFileAttributesA(pointsFile) != INVALID_FILE_ATTRIBUTES;
  if (S().Terminal && places > 0 && pointsExist) {
    if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) > 0) {
      ErrorListAddMessage(1416, 0, 0, 0);
      WorkerKeepRunningSet(0);
      return 1;
    }
    points = true;
  }
  if (ok && S().Device) ok = Pass(true, field, headerDone);
  if (ok && !Stopped() && points) ok = Pass(false, field, headerDone);
  if (ok && Html() && headerDone) ok = HtmlSeparatorWrite() && xml::WriteStatment("<br>", 1) == 0;
  if (points) DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  ProgressAdvance(1);
  return Stopped() ? 1 : 0;
}

DWORD WINAPI FunctionListWorker(LPVOID) {
  JobState& job = Job();
  HWND progress = Worker().progressDialog;
  const int current = FieldUnit().currentField;
  job.running = 1;
  job.fields = 0;
  job.sum = 0;
  job.fieldFailed = false;
  if (WriteErrorLogHeader(progress, S().PathMode == 1 ? current : -1, S().ErrorName,
                          "  Funkciólista írás napló."_cp) != 0) {
    ErrorLogHeaderLine(kCancelled);
    ProgressStatusText(kCancelled);
    if (progress) SetDlgItemTextA(progress, IDCANCEL, "Kilépés"_cp);
  } else {
    ErrorLogWriteStartTime();
    if (progress) SendDlgItemMessageA(progress, 1623, 1025, 0, MAKELPARAM(0, 1000));
    if (S().Content == 0) {
      if (current > 0 && current < 255 && FieldState(current - 1) == 2) job.fields = 1;
    } else {
      FieldGroupTableBuild();
      ForEachFieldInSelectedGroups(CountedField, 0);
    }
    if (job.fields == 0) {
      ErrorListAddMessage(22001, 0, 0, 0);
    } else if (OutputOpen()) {
      bool ok = true;
      if (S().Format == 0) ok = FunctionListCsvHead(*job.csv, job.path);
      else if (S().Format == 1) XlsHeaderWrite();
      else ok = WriteFunctionListHtml(docoutput::ProjectHtmlPageInfo());
      if (!ok) WorkerKeepRunningSet(0);
      if (ok && S().Content == 0) ok = FunctionListFieldWrite(current) == 0;
      else if (ok) ForEachFieldInSelectedGroups(ListedField, 0);
      if (ok && !job.fieldFailed && Html() && !Stopped()) HtmlFooterWrite(docoutput::ProjectHtmlPageInfo());
      OutputClose(ok && !job.fieldFailed);
    }
    ErrorLogClose();
  }
  docoutput::FieldUnitClose();
  if (current > 0) CurrentFieldOpen(job.owner, current);
  job.running = 0;
  Worker().busy = 0;
  Finish(progress);
  return 0;
}

int ShowFunctionListMadeDialog(HWND owner) {
  if (Job().running || Worker().busy) return 1;
  Job().owner = owner;
  TerminalTextsFromSettings();
  ListJobSwitches switches;
  switches.messages = S().ErrorMessage;
  switches.errors = S().Error;
  switches.writeLog = S().ErrorWrite;
  switches.newLog = S().ErrorNew;
  ListJobRun(owner, "FunctionListMade", FunctionListWorker, MadeProgressProc, switches);
  FunctionListOpt().ErrorMessage = switches.messages;
  FunctionListOpt().Error = switches.errors;
  return ErrorLog().errorCount > 0 ? 1 : 0;
}

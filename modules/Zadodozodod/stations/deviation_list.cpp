// The station deviation list and the deviation scan of a project's fields.
#include "stations/deviation_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "deviationlists/deviation_list_dialog.h"
#include "deviationlists/deviation_list_writers.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/path_component.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "base/manager_state.h"
#include "panels/zadodozodod_project_list.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLineWidth = 131;
constexpr int kCentre = 65;
constexpr int kMessageNotCreated = 2101;
constexpr int kStopIcon = 16;
constexpr int kCommonIndex = 254;
constexpr int kEnglishDates = 0x80000;

const char* const kMonths[12] = {"január",    "február", "március",  "április",  "május",    "június",
                                 "július",    "augusztus", "szeptember", "október", "november", "december"};

std::string Utf(const char* text) { return cp1250::FromUtf8(text); }
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A text placed from a column of the line: the line is filled with blanks up to it.
void At(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column) line.append(column - line.size(), ' ');
  line += text;
}

std::string Centred(const std::string& text) {
  const int start = kCentre - static_cast<int>(text.size()) / 2;
  return std::string(start > 0 ? static_cast<size_t>(start) : 0, ' ') + text;
}

// The list's pages as they are written: each line counted on its page.
class TextPages {
 public:
  TextPages(const DeviationListHead& head, const deviationlists::DeviationListSettings& settings) : head_(head), settings_(settings) {
    lines_ = settings.LinePage < 10 ? 10 : settings.LinePage > 1024 ? 1024 : settings.LinePage;
  }
  void Head() {
    ++page_;
    if (settings_.PageFeed && page_ > 1) out_ += '\f';
    line_ = 0;
    Raw("");
    Raw(std::string(52, ' ') + Utf("Tervlap eltérések jegyzéke"));
    Raw(std::string(kLineWidth, '_'));
  }
  void Foot() {
    while (line_ < lines_ - 4) Raw("");
    Raw(std::string(kLineWidth, '_'));
    const SYSTEMTIME& d = head_.date;
    const std::string month = Utf(kMonths[d.wMonth >= 1 && d.wMonth <= 12 ? d.wMonth - 1 : 0]);
    char date[96];
    if (head_.english) std::snprintf(date, sizeof date, "Created: %i. %s %i.", d.wDay, month.c_str(), d.wYear);
    else std::snprintf(date, sizeof date, "%s %i. %s %i.", Utf("Készült:").c_str(), d.wYear, month.c_str(), d.wDay);
    Raw(date);
    char number[24];
    std::snprintf(number, sizeof number, "-%i.-", page_);
    Raw(Centred(number));
    Raw(std::string(109, ' ') + "TarvoCAD VOLMARK V10.1");
  }
  void NewPage() {
    Foot();
    Head();
  }
  void Line(const std::string& text) {
    if (line_ + 1 > lines_ - 4) NewPage();
    Raw(text);
  }
  int Left() const { return lines_ - line_; }
  void PadTo(int line) {
    while (line_ < line) Raw("");
  }
  int Lines() const { return lines_; }
  const std::string& Text() const { return out_; }

 private:
  void Raw(const std::string& text) {
    out_ += "\r\n";
    if (!text.empty()) out_ += "    " + text;
    ++line_;
  }
  const DeviationListHead& head_;
  const deviationlists::DeviationListSettings& settings_;
  std::string out_;
  int lines_ = 64;
  int line_ = 0;
  int page_ = 0;
};

void FieldHead(TextPages& pages, const DeviationListHead& head, const deviationlists::DeviationListSettings& settings, int fieldIndex,
               bool first) {
  if (first) {
    // The project's second text stands under its name.
    pages.Line(Utf("Létesítmény neve:   ") + head.projectName);
    pages.Line(std::string(20, ' ') + head.projectText);
  } else if (settings.PageField) {
    pages.NewPage();
  }
  char kind[96];
  if (fieldIndex == kCommonIndex) std::snprintf(kind, sizeof kind, "  (%s)", Utf("létesítmény közös tervek").c_str());
  else std::snprintf(kind, sizeof kind, "  (%2i. %s)", fieldIndex + 1, Utf("mező").c_str());
  pages.Line(Utf("Mező neve       :   ") + StationFieldDesignation(fieldIndex) + kind);
  pages.Line(Field(ProjectFieldTitles().title[fieldIndex], 37));
  pages.Line(Field(ProjectFieldTitles().title2[fieldIndex], 37));
  pages.Line("");
}

std::string CountText(const StationPage& p) {
  char count[24];
  std::snprintf(count, sizeof count, "%i./%i.", p.page, p.count);
  return count;
}

// A text of the page line in its column, cut where the next column begins.
void Column(std::string& line, size_t column, size_t next, const std::string& text) {
  At(line, column, text.substr(0, next > column + 1 ? next - column - 1 : 0));
}

std::string PageLine(const StationPage& p, bool sameAsBefore) {
  const std::string count = CountText(p);
  std::string line;
  if (!sameAsBefore) {
    if (p.kind == kStationLayout || p.kind == kStationFitting) Column(line, 0, 35, p.placeName);
    Column(line, 35, 60, p.drawingNumber);
    Column(line, 60, 85, p.drawingCode);
    Column(line, 85, 101, p.drawingDate);
    Column(line, 101, 105, p.revisionMark);
    Column(line, 105, 122, p.revisionDate);
    Column(line, 122, kLineWidth - count.size(), p.revisionText);
  }
  const size_t end = kLineWidth - count.size();
  if (line.size() > end) line.resize(end);
  At(line, end, count);
  return line;
}

// The run of the list from the station page list. The station collected by the worker
// goes into records of its own: the station page list behind the dialogs paints from
// its records meanwhile, and takes these when the dialog has ended.
struct ListRun {
  StationPageState collection;
  bool collecting = false;   // the station is collected before the list
  bool taken = false;        // the worker has collected
  int whole = 0;             // the collection was not stopped
};
ListRun g_run;

const std::vector<StationPage>& PagesListed() { return g_run.taken ? g_run.collection.pages : StationPages().pages; }

// The worker's first step: the whole station, unless it was collected since the station
// page list opened.
bool StationCollect() {
  if (!g_run.collecting || g_run.taken) return true;
  const std::string line = Utf("Állomás összes tervlapjának kigyűjtése.");
  ProgressInfoText(line.c_str());
  ErrorLogHeaderLine(line.c_str());
  StationListBusyShow(true);
  StationPagesCollect(1, g_run.collection);
  g_run.taken = true;
  g_run.whole = KeepRunning() ? 1 : 0;
  StationListBusyShow(false);
  return KeepRunning();
}

int32_t StationPageCount() { return static_cast<int32_t>(PagesListed().size()); }

int StationListWrite(const deviationlists::DeviationListSettings& settings, const std::string& path) {
  return WriteDeviationListChosen(Worker().progressDialog, path, PagesListed(), settings.TypeSet);
}

const deviationlists::DeviationListModule kStationList = {kStationDeviationSection, StationDeviationFolder, StationCollect,
                                          StationPageCount, StationListWrite};
}  // namespace

std::string DeviationListText(const std::vector<StationPage>& pages, const DeviationListHead& head,
                              const deviationlists::DeviationListSettings& settings, int* listed, const DeviationListStep& step,
                              bool* stopped) {
  TextPages text(head, settings);
  text.Head();
  int count = 0;
  const StationPage* before = nullptr;
  if (stopped) *stopped = false;
  for (const StationPage& p : pages) {
    if (step && !step(p)) {
      if (stopped) *stopped = true;
      if (listed) *listed = count;
      return text.Text();
    }
    if (!p.deviation) continue;
    ++count;
    const bool newField = !before || before->field != p.field;
    if (newField) FieldHead(text, head, settings, p.field, before == nullptr);
    const bool newKind = newField || before->kind != p.kind;
    if (newKind) {
      text.Line("");
      text.Line(StationPageKindName(p.kind) + ":");
    }
    text.Line(PageLine(p, !newKind && before->place == p.place));
    before = &p;
  }
  if (text.Left() < 5) text.NewPage();
  text.PadTo(text.Lines() - 6);
  char summary[160];
  if (count > 0)
    std::snprintf(summary, sizeof summary, Utf("Az állomás dokumentációjában összesen %i. tervlapon van eltérés bejegyzés!!!").c_str(), count);
  else
    std::snprintf(summary, sizeof summary, "%s", Utf("Az állomás dokumentációjában nincs eltérés bejegyzés!!!").c_str());
  text.Line(Centred(summary));
  text.Foot();
  if (listed) *listed = count;
  return text.Text();
}

std::string StationDeviationFolder() {
  return DifferenceFolder() + PathComponentMake(FieldProject().projectName) + ".All\\";
}

deviationlists::DeviationPageRecord StationDeviationRecord(const StationPage& p) {
  deviationlists::DeviationPageRecord r{};
  auto put = [](char* cell, size_t size, const std::string& text) { std::snprintf(cell, size, "%s", text.c_str()); };
  r.fieldGroup = p.group;
  r.fieldIndex = p.field;
  r.kind = p.kind;
  r.sub = p.place;
  r.pageTotal = static_cast<uint16_t>(p.count);
  r.position = static_cast<uint16_t>(p.page);
  put(r.drawingNumber, sizeof r.drawingNumber, p.drawingNumber);
  if (p.kind == kStationLayout || p.kind == kStationFitting) {
    put(r.placeText, sizeof r.placeText, p.placeName);
    put(r.placeDescription, sizeof r.placeDescription, p.placeDescription);
  }
  put(r.drawingCode, sizeof r.drawingCode, p.drawingCode);
  put(r.drawingDate, sizeof r.drawingDate, p.drawingDate);
  put(r.revisionMark, sizeof r.revisionMark, p.revisionMark);
  put(r.revisionDate, sizeof r.revisionDate, p.revisionDate);
  put(r.revisionText, sizeof r.revisionText, p.revisionText);
  put(r.pageTitle, sizeof r.pageTitle, p.title);
  r.deviation = p.deviation;
  r.changeState = p.stateBits;
  return r;
}

int WriteDeviationListChosen(HWND owner, const std::string& path, const std::vector<StationPage>& pages, int typeSet,
                             int* listed) {
  if (typeSet != 1 && typeSet != 2) return WriteDeviationListTxt(owner, path, pages, listed);
  // The table and page forms read the pages from the register's tables of this module.
  deviationlists::DeviationTablesClear();
  int count = 0;
  for (const StationPage& p : pages) {
    deviationlists::DeviationPageAppend(StationDeviationRecord(p));
    count += p.deviation ? 1 : 0;
  }
  deviationlists::DeviationListContext context = deviationlists::DeviationListContextFromProject();
  context.kindName = StationPageKindName;
  const deviationlists::DeviationListSettings& settings = deviationlists::DeviationListOpt();
  context.linePage = settings.LinePage;
  context.pageFeed = settings.PageFeed;
  context.pageField = settings.PageField;
  const int result = typeSet == 1 ? deviationlists::DeviationListDbfWrite(path.c_str(), context)
                                  : deviationlists::WriteDeviationListHtml(path.c_str(), context);
  deviationlists::DeviationTablesClear();
  if (result != 0) {
    HibaNaplo(kMessageNotCreated, path.c_str());
    KeepRunningSet(0);
    return 1;
  }
  if (listed) *listed = count;
  return 0;
}

namespace {

// The listed page in the progress dialog's status line, as the library's writers show it.
void ProgressLine(const deviationlists::DeviationListContext& context, const StationPage& page) {
  deviationlists::DeviationListProgressLine(context, StationDeviationRecord(page));
}

// An output that cannot be made or written whole: message 2101 with the path, logged
// with its code, the run cancelled.
int NotWritten(const std::string& path) {
  ManagerMessage(kMessageNotCreated, path.c_str(), kStopIcon, 0);
  HibaNaplo(kMessageNotCreated, path.c_str());
  KeepRunningSet(0);
  return 1;
}

}  // namespace

int WriteDeviationListTxt(HWND owner, const std::string& path, const std::vector<StationPage>& pages, int* listed) {
  HibaNaplo(0, Utf("   --- '.Txt' formátumú lista készítése.").c_str());
  // Written beside the list and put in its place whole: a stop, a kill or a failed write
  // keeps the list made before.
  FileBeside file(path);
  if (!file.Open()) return NotWritten(path);
  DeviationListHead head;
  head.projectName = FieldProject().projectName;
  head.projectText = Field(ProjectHeader().title, sizeof ProjectHeader().title);
  GetLocalTime(&head.date);
  const ApplDllVezMu* host = ModuleHost();
  head.english = host && (host->SystemOptionBits & kEnglishDates);
  deviationlists::DeviationListContext context = deviationlists::DeviationListContextFromProject();
  context.kindName = StationPageKindName;
  // Each record advances the progress; a listed page is shown; a stop ends the walk.
  const DeviationListStep step = [&context](const StationPage& page) {
    if (!KeepRunning()) return false;
    PageProgressAdvance(1);
    if (page.deviation) ProgressLine(context, page);
    return true;
  };
  bool stopped = false;
  const std::string text = DeviationListText(pages, head, deviationlists::DeviationListOpt(), listed, step, &stopped);
  // A list the user stopped would read as the whole station's: it never takes the name.
  if (stopped) return 0;
  if (file.Write(text) && file.Commit()) return 0;
  FileWriteFailureTell(owner ? owner : GetActiveWindow(), path, file.Error());
  HibaNaplo(kMessageNotCreated, path.c_str());
  KeepRunningSet(0);
  return 1;
}

int StationDeviationListOpen(HWND owner) {
  g_run = ListRun{};
  g_run.collecting = !StationPages().collected;
  const int result = OpenDeviationListDialog(owner, kStationList);
  KeepRunningSet(1);
  if (!g_run.taken) return result;
  // The worker has ended with the dialog: its records become the list's, also those of
  // a collection that was stopped.
  StationPageState& s = StationPages();
  const int target = s.target;
  s = std::move(g_run.collection);
  s.target = target;
  s.collected = g_run.whole;
  g_run.collection = StationPageState{};
  return result;
}

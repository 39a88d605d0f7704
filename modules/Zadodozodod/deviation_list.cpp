// The station deviation list and the deviation scan of a project's fields.
#include "deviation_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_controls.h"
#include "deviation_list_writers.h"
#include "dialog_place.h"
#include "ell.h"
#include "frame/combo_history.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/path_component.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/worker_start.h"
#include "plans/error_log.h"
#include "manager_state.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

namespace {

// Settings already kept in User.ini are found by this exact spelling; with another one they would
// fall back to their defaults.
constexpr char kSection[] = "LetModDiffrentLists";
// Columns of a line without the four blanks that TextPages::Raw puts in front of it.
constexpr int kLineWidth = 131;
constexpr int kCentre = 65;
constexpr int kMessageNotCreated = 2101;
constexpr int kStopIcon = 16;
// Field indexes start at 0 while field numbers start at 1, so this is field number 255, the last
// one ProjectHasPageFiles looks at.
constexpr int kCommonIndex = 254;
constexpr int kEnglishDates = 0x80000;
constexpr int kInfoLine = 1818, kStatusLine = 1824;
constexpr int32_t kLogKind = -1000;

const char* const kMonths[12] = {"január",    "február", "március",  "április",  "május",    "június",
                                 "július",    "augusztus", "szeptember", "október", "november", "december"};

// Turns the UTF-8 literals into code page 1250, which has one byte per character. Column positions
// and centring rely on that, as they count bytes.
std::string Utf(const char* text) { return cp1250::FromUtf8(text); }
// Stops at `size` when a fixed cell is filled to its end and has no closing zero.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A text placed from a column of the line: the line is filled with blanks up to it.
void At(std::string& line, size_t column, const std::string& text) {
  // A line already past the column gets the text straight behind it, without a blank; Column
  // prevents this by cutting texts first.
  if (line.size() < column) line.append(column - line.size(), ' ');
  line += text;
}

std::string Centred(const std::string& text) {
  // A page number "-3.-" of 4 characters starts at 65 - 2 = 63. Texts of 130 characters or more
  // start at column 0.
  const int start = kCentre - static_cast<int>(text.size()) / 2;
  return std::string(start > 0 ? static_cast<size_t>(start) : 0, ' ') + text;
}

// The list's pages as they are written: each line counted on its page.
class TextPages {
 public:
  TextPages(const DeviationListHead& head, const DeviationListSettings& settings) : head_(head), settings_(settings) {
    // Head and foot take 7 lines together, so a page needs more than that to hold any text; the
    // lower bound of 10 leaves three body lines.
    lines_ = settings.linePage < 10 ? 10 : settings.linePage > 1024 ? 1024 : settings.linePage;
  }
  void Head() {
    ++page_;
    // The form feed goes between pages, so none stands before the first one.
    if (settings_.pageFeed && page_ > 1) out_ += '\f';
    line_ = 0;
    Raw("");
    Raw(std::string(52, ' ') + Utf("Tervlap eltérések jegyzéke"));
    Raw(std::string(kLineWidth, '_'));
  }
  void Foot() {
    while (line_ < lines_ - 4) Raw("");
    Raw(std::string(kLineWidth, '_'));
    const SYSTEMTIME& d = head_.date;
    // The month counts from 1, so 9 takes index 8; a month out of range falls back to the first
    // name instead of reading outside the table.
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
  // The four foot lines are included, so 4 means that the body is full.
  int Left() const { return lines_ - line_; }
  void PadTo(int line) {
    while (line_ < line) Raw("");
  }
  int Lines() const { return lines_; }
  const std::string& Text() const { return out_; }

 private:
  // The line break comes before the text, so the output begins with one and does not end with one.
  // Every line has to pass through here, or `line_` and with it the page breaks go wrong.
  void Raw(const std::string& text) {
    out_ += "\r\n";
    if (!text.empty()) out_ += "    " + text;
    ++line_;
  }
  const DeviationListHead& head_;
  const DeviationListSettings& settings_;
  std::string out_;
  int lines_ = 64;
  int line_ = 0;
  int page_ = 0;
};

void FieldHead(TextPages& pages, const DeviationListHead& head, const DeviationListSettings& settings, int fieldIndex,
               bool first) {
  // The first field continues on the page that Head has already opened, whatever `pageField` says;
  // otherwise the list could begin with an empty page.
  if (first) {
    pages.Line(Utf("Létesítmény neve:   ") + head.projectName + std::string(20, ' ') + head.projectText);
  } else if (settings.pageField) {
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
  // Leaves at least one blank before the next column: from 35 to 60 at most 24 characters are
  // kept.
  At(line, column, text.substr(0, next > column + 1 ? next - column - 1 : 0));
}

std::string PageLine(const StationPage& p, bool sameAsBefore) {
  const std::string count = CountText(p);
  std::string line;
  // A further page of the same place shows its count alone, at the right edge.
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
  // The blanks reach column 122 even when the last text is empty. A count such as "1000./1000."
  // has 11 characters and must start at 120, so the line is cut back to keep the width of 131.
  if (line.size() > end) line.resize(end);
  At(line, end, count);
  return line;
}

std::string DifferenceFolder() {
  const Ell* ell = ModuleEll();
  // An empty result means that no folder is known; ProjectHasPageFiles then reports no page files.
  if (!ell || !ell->DifferenceBlock) return "";
  const char* folder = reinterpret_cast<const char*>(ell->DifferenceBlock);
  return Field(folder, 64);
}

// Shared by the dialog and its worker. ShowDeviationListDialog fills it before the dialog opens
// and takes the results after it has closed; `busy` tells the dialog whether the worker may still
// be using it.
struct ListRun {
  int busy = 0;
  int written = 0;
  std::string path;
  // The station collected by the worker: the station page list behind the dialog paints
  // from its own records meanwhile, and takes these when the dialog has ended.
  StationPageState collection;
  bool collecting = false;
  bool taken = false;   // the worker has collected (read once it has been waited for)
  // Set when the collection ran to its end without a stop; it becomes the `collected` state of the
  // station pages.
  int whole = 0;
  bool logExists = false;
};
ListRun g_run;

void Info(HWND dialog, const char* text, bool logged) {
  SetDlgItemTextA(dialog, kInfoLine, text);
  if (logged) ErrorLogHeaderLine(text);
}

DWORD WINAPI DeviationListThread(LPVOID) {
  HWND dialog = Worker().progressDialog;
  g_run.busy = 1;
  const DeviationListSettings& settings = DeviationSettings();
  // Zero means that the log was opened. Without it the whole run is skipped: no list is written
  // and `written` stays 0.
  const bool logged =
      WriteErrorLogHeader(dialog, kLogKind, settings.errorMap, Utf("Állomás szekunder dokumentáció eltérés lista.").c_str()) == 0;
  if (logged) {
    ErrorLogWriteStartTime();
    ErrorLogHeaderLine("");
    const StationPageState& s = StationPages();
    const std::vector<StationPage>* pages = &s.pages;
    // Pages collected earlier are used as they are; otherwise the worker gathers them into its own
    // state, away from the one the window behind is painting from.
    if (g_run.collecting) {
      Info(dialog, Utf("Állomás összes tervlapjának kigyűjtése.").c_str(), true);
      StationPagesCollect(1, g_run.collection);
      g_run.taken = true;
      // Judged before the list is written, so a stop during the writing does not devalue a
      // collection that was complete.
      g_run.whole = KeepRunning() ? 1 : 0;
      pages = &g_run.collection.pages;
    }
    if (KeepRunning()) {
      Worker().total = static_cast<int32_t>(pages->size());
      Info(dialog, Utf("Állomás szekunder dokumentáció eltérés lista készítése.").c_str(), true);
      int listed = 0;
      g_run.written = WriteDeviationListChosen(dialog, g_run.path, *pages, settings.typeSet, &listed) == 0 ? 1 : 0;
      if (g_run.written) {
        int deviations = 0;
        for (const StationPage& p : *pages) deviations += p.deviation ? 1 : 0;
        char line[128];
        std::snprintf(line, sizeof line, Utf("A listázott tervlapok száma: %i/(%i).").c_str(), listed, deviations);
        ErrorLogHeaderLine(line);
      }
    }
    if (g_run.written && KeepRunning()) {
      Info(dialog, Utf("Az eltérés lista kész!").c_str(), false);
      SetDlgItemTextA(dialog, IDCANCEL, Utf("Kilépés").c_str());
      char status[128];
      std::snprintf(status, sizeof status, Utf("A lista készítéskor észlelt hibák száma: %i.").c_str(),
                    static_cast<int>(ErrorLog().errorCount));
      SetDlgItemTextA(dialog, kStatusLine, status);
    } else {
      Info(dialog, Utf("A lista készítés félbeszakítva!!!").c_str(), true);
    }
    ErrorLogClose();
  }
  g_run.logExists = settings.writeErrorMap && ErrorLogExists(kLogKind, settings.errorMap);
  // The order matters here and in the dialog. The worker clears `busy` and then asks for a stop,
  // while the dialog sets the stop and then asks for `busy`. Turned round, a stop could fall
  // between the two and the dialog would stay open.
  g_run.busy = 0;
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  // A stop asked for while the worker ran closes the dialog now.
  if (!KeepRunning()) PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

INT_PTR CALLBACK DeviationListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const DeviationListSettings& settings = DeviationSettings();
      if (settings.genDlgX == kDeviationDialogUnset || settings.genDlgY == kDeviationDialogUnset) {
        DialogBoxKozepre(GetParent(dialog), dialog);
      } else {
        RECT r{};
        GetWindowRect(dialog, &r);
        // Copies, because the call gets pointers and may change the point to fit the dialog's
        // size.
        int32_t x = settings.genDlgX, y = settings.genDlgY;
        MoveDialogBoxToPoint(&x, &y, r.right - r.left, r.bottom - r.top);
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      }
      KeepRunningSet(1);
      Worker().progressDialog = dialog;
      // Set before the worker exists, so that a Cancel arriving ahead of the start command does
      // not end the dialog.
      g_run.busy = 1;
      // Posted instead of called, so the worker starts only after WM_INITDIALOG has been dealt
      // with.
      PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
      return TRUE;
    }
    // The kept place follows each move of the window, and DeviationSettingsWrite stores the last
    // one after the dialog has closed.
    case WM_MOVE: {
      RECT r{};
      GetWindowRect(dialog, &r);
      DeviationSettings().genDlgX = r.left;
      DeviationSettings().genDlgY = r.top;
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand:
          Worker().entry = DeviationListThread;
          // If no thread was started nobody else would clear `busy`, and the dialog could not be
          // closed.
          if (LoadSaveThreadStart() != 0) g_run.busy = 0;
          return TRUE;
        case kWorkerEndedCommand:
        case IDOK: case IDCANCEL:
          // While the worker is busy a button only asks it to stop; the worker then posts
          // kWorkerEndedCommand, which comes through here again with `busy` cleared. The thread is
          // released before EndDialog, so the caller reads the results after that.
          KeepRunningSet(0);
          if (g_run.busy) return TRUE;
          WorkerThreadRelease();
          EndDialog(dialog, g_run.written ? IDOK : 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// One object for the dialog and the worker; it holds the user's values only after
// DeviationSettingsRead has run.
DeviationListSettings& DeviationSettings() {
  static DeviationListSettings settings;
  return settings;
}

// The closing 1 of each call makes the exchange read; DeviationSettingsWrite passes 0 to store.
void DeviationSettingsRead() {
  DeviationListSettings& s = DeviationSettings();
  const std::string ini = UserSettingsPath("User.ini");
  const char* file = ini.c_str();
  IniIntExchange(file, kSection, "PathSet", 0, &s.pathSet, 0, 1, 1);
  IniIntExchange(file, kSection, "NameSet", 0, &s.nameSet, 0, 1, 1);
  // 0 writes the text form, 1 the table form and 2 the page form; DeviationListFileName picks the
  // matching ending by the same number.
  IniIntExchange(file, kSection, "TypeSet", 0, &s.typeSet, 0, 2, 1);
  IniIntExchange(file, kSection, "PageFeed", 0, &s.pageFeed, 0, 1, 1);
  IniIntExchange(file, kSection, "LinePage", 64, &s.linePage, 10, 1024, 1);
  IniIntExchange(file, kSection, "PageField", 0, &s.pageField, 0, 1, 1);
  const std::string tmp = std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\";
  IniTextExchange(file, kSection, "Path", tmp.c_str(), s.path, sizeof s.path, 1);
  IniTextExchange(file, kSection, "FileName", Utf("Éltérések listája").c_str(), s.fileName, sizeof s.fileName, 1);
  IniIntExchange(file, kSection, "Messages", 1, &s.messages, 0, 1, 1);
  IniIntExchange(file, kSection, "Errors", 1, &s.errors, 0, 1, 1);
  IniIntExchange(file, kSection, "WriteErrorMap", 1, &s.writeErrorMap, 0, 1, 1);
  IniIntExchange(file, kSection, "NewErrorMap", 1, &s.newErrorMap, 0, 1, 1);
  IniTextExchange(file, kSection, "ErrorMap", Utf("EltérésHibaNapló").c_str(), s.errorMap, sizeof s.errorMap, 1);
  // A place not yet kept stays unset (the dialog is centred); a kept one is held on the
  // screen.
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t right = GetSystemMetrics(SM_CXMAXTRACK), bottom = GetSystemMetrics(SM_CYMAXTRACK);
  const struct {
    const char* key;
    int* value;
    int32_t minimum, maximum;
  } places[] = {{"MainDlgPoint.X", &s.mainDlgX, left, right},
                {"MainDlgPoint.Y", &s.mainDlgY, top, bottom},
                {"GenDlgPoint.X", &s.genDlgX, left, right},
                {"GenDlgPoint.Y", &s.genDlgY, top, bottom}};
  for (const auto& p : places) {
    IniIntExchange(file, kSection, p.key, kDeviationDialogUnset, p.value, -32768, 32767, 1);
    // The unset mark is left out of the clamping, which could turn it into a real place and stop
    // the dialog from being centred. With bounds 0 and 1936 a kept 5000 becomes 1936.
    if (*p.value != kDeviationDialogUnset) *p.value = std::clamp(*p.value, p.minimum, p.maximum);
  }
}

// Stores only the place of the progress dialog; the other settings are read here but not written
// back.
void DeviationSettingsWrite() {
  DeviationListSettings& s = DeviationSettings();
  const std::string ini = UserSettingsPath("User.ini");
  const char* file = ini.c_str();
  IniIntExchange(file, kSection, "GenDlgPoint.X", kDeviationDialogUnset, &s.genDlgX, -32768, 32767, 0);
  IniIntExchange(file, kSection, "GenDlgPoint.Y", kDeviationDialogUnset, &s.genDlgY, -32768, 32767, 0);
}

std::string DeviationListText(const std::vector<StationPage>& pages, const DeviationListHead& head,
                              const DeviationListSettings& settings, int* listed) {
  TextPages text(head, settings);
  text.Head();
  int count = 0;
  // The last page listed, not the last one seen. Headings come from comparing with it alone, so
  // pages must arrive grouped by field, kind and place, or the headings repeat.
  const StationPage* before = nullptr;
  for (const StationPage& p : pages) {
    if (!p.deviation) continue;
    ++count;
    const bool newField = !before || before->field != p.field;
    if (newField) FieldHead(text, head, settings, p.field, before == nullptr);
    // `newField` is tested first and is true while `before` is still null, so the pointer is not
    // followed then.
    const bool newKind = newField || before->kind != p.kind;
    if (newKind) {
      text.Line("");
      text.Line(StationPageKindName(p.kind) + ":");
    }
    // The first page under a kind heading is written in full, even if its place number equals that
    // of the page before.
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

std::string DeviationListFileName(const DeviationListSettings& settings) {
  std::string folder = settings.pathSet ? Field(settings.path, sizeof settings.path)
                                        : DifferenceFolder() + PathComponentMake(FieldProject().projectName) + ".All\\";
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  const std::string name = settings.nameSet ? Field(settings.fileName, sizeof settings.fileName) : FieldProject().projectName;
  static const char* const kExtensions[3] = {".Txt", ".Dbf", ".Html"};
  // A number out of range gets the text ending, in step with WriteDeviationListChosen, which
  // writes the text form for it.
  const char* extension = kExtensions[settings.typeSet >= 0 && settings.typeSet <= 2 ? settings.typeSet : 0];
  // The name is the project's or the settings' own: one file of the folder whatever it holds.
  return folder + PathComponentMake(name + extension);
}

DeviationPageRecord StationDeviationRecord(const StationPage& p) {
  DeviationPageRecord r{};
  // A text longer than its cell is cut and still closed with a zero.
  auto put = [](char* cell, size_t size, const std::string& text) { std::snprintf(cell, size, "%s", text.c_str()); };
  r.fieldGroup = p.group;
  r.fieldIndex = p.field;
  r.kind = p.kind;
  r.sub = p.place;
  r.pageTotal = static_cast<uint16_t>(p.count);
  r.position = static_cast<uint16_t>(p.page);
  put(r.drawingNumber, sizeof r.drawingNumber, p.drawingNumber);
  // Other kinds leave both place cells empty, as PageLine does with its first column.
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
  DeviationTablesClear();
  int count = 0;
  for (const StationPage& p : pages) {
    // Pages without a deviation are handed over too; only the count is limited to those that have
    // one.
    DeviationPageAppend(StationDeviationRecord(p));
    count += p.deviation ? 1 : 0;
  }
  DeviationListContext context = DeviationListContextFromProject();
  context.kindName = StationPageKindName;
  const DeviationListSettings& settings = DeviationSettings();
  context.linePage = settings.linePage;
  context.pageFeed = settings.pageFeed;
  context.pageField = settings.pageField;
  const int result = typeSet == 1 ? DeviationListDbfWrite(path.c_str(), context)
                                  : WriteDeviationListHtml(path.c_str(), context);
  // Cleared before the result is looked at, so the failure path does not leave this list's pages
  // in the tables either.
  DeviationTablesClear();
  if (result != 0) {
    HibaNaplo(kMessageNotCreated, path.c_str());
    // Ending the run makes the worker report an interruption and post the command that closes the
    // dialog.
    KeepRunningSet(0);
    return 1;
  }
  if (listed) *listed = count;
  return 0;
}

int WriteDeviationListTxt(HWND, const std::string& path, const std::vector<StationPage>& pages, int* listed) {
  HibaNaplo(0, Utf("   --- '.Txt' formátumú lista készítése.").c_str());
  DeviationListHead head;
  head.projectName = FieldProject().projectName;
  head.projectText = Field(ProjectHeader().title, sizeof ProjectHeader().title);
  GetLocalTime(&head.date);
  const ApplDllVezMu* host = ModuleHost();
  head.english = host && (host->SystemOptionBits & kEnglishDates);
  const std::string text = DeviationListText(pages, head, DeviationSettings(), listed);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  // A short write counts as a failure, as on a full disk, and the incomplete file is deleted
  // below.
  const bool whole = file != INVALID_HANDLE_VALUE &&
                     WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                     written == text.size();
  // The file was opened without sharing, so it cannot be deleted until this handle is closed.
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (whole) return 0;
  DeleteFileA(path.c_str());
  ManagerMessage(kMessageNotCreated, path.c_str(), kStopIcon, 0);
  char line[300];
  std::snprintf(line, sizeof line, "%s", path.c_str());
  HibaNaplo(kMessageNotCreated, line);
  KeepRunningSet(0);
  return 1;
}

int ProjectHasPageFiles(const char* projectName, int stopAtFirst, int versionCode) {
  ManagerState& manager = Manager();
  // Cleared before the early return as well, so marks of a project asked about earlier do not
  // remain.
  std::memset(manager.deviation, 0, sizeof manager.deviation);
  const std::string comparison = DifferenceFolder();
  const std::string name = projectName ? projectName : "";
  if (comparison.empty() || GetFileAttributesA((comparison + name + ".All").c_str()) == INVALID_FILE_ATTRIBUTES)
    return 0;
  FieldProjectState& project = FieldProject();
  // FieldDirectoryGet is told neither project nor field and works from shared state. The project
  // record is therefore pointed at the comparison folder for the search, and the three members
  // changed here and the current field are put back at the end.
  const FieldProjectState saved = project;
  const int current = CurrentField();
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", comparison.c_str());
  std::snprintf(project.projectName, sizeof project.projectName, "%s", name.c_str());
  project.versionCode = versionCode;
  int found = 0;
  for (int field = 1; field <= 255; ++field) {
    // With `stopAtFirst` all 255 fields are tried without regard to the title table; otherwise
    // only fields with flag 2 are searched.
    if (!stopAtFirst && ProjectFieldTitles().flag[field - 1] != 2) continue;
    CurrentFieldSet(field);
    char folder[kFieldPathSize];
    FieldDirectoryGet(folder);
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA((std::string(folder) + "\\*.Grf").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) continue;
    FindClose(search);
    manager.deviation[field - 1] = 1;
    found = 1;
    // Leaves the loop instead of returning, so that the shared state is still restored. Only the
    // first field found is marked in this mode.
    if (stopAtFirst) break;
  }
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", saved.projectFolder);
  std::snprintf(project.projectName, sizeof project.projectName, "%s", saved.projectName);
  project.versionCode = saved.versionCode;
  CurrentFieldSet(current);
  return found;
}

void ShowDeviationListDialog(HWND owner) {
  DeviationSettingsRead();
  // Reset before the path and `collecting` are set, so nothing from an earlier run is taken for
  // this one's result.
  g_run = ListRun{};
  g_run.path = DeviationListFileName(DeviationSettings());
  g_run.collecting = !StationPages().collected;
  DialogBoxParamA(ModuleResourceInstance(), "ElteresListaBox", owner, DeviationListDlgProc, 0);
  DeviationSettingsWrite();
  // Closing the dialog has cleared the run flag, even after a finished list; left at 0 it would
  // read as a stop to later work.
  KeepRunningSet(1);
  // Nothing was collected, so the station pages held before remain untouched.
  if (!g_run.taken) return;
  // The worker has ended with the dialog: its records become the list's, also those of
  // a collection that was stopped.
  StationPageState& s = StationPages();
  // The move replaces the whole state, so the target is carried over by hand.
  const int target = s.target;
  s = std::move(g_run.collection);
  s.target = target;
  // A stopped collection keeps its pages but counts as not collected, so the next list gathers
  // them anew.
  s.collected = g_run.whole;
  g_run.collection = StationPageState{};
}

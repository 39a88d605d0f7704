// The QXV-PELO utility jobs on their workers: the plan check, the HTML device list and
// the TERONIS refresh, each with its options, log and final texts.
#include "utility/utility_jobs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "utility/html_device_list.h"
#include "logical/html_page_footer.h"
#include "plandata/plan_data.h"
#include "stores/project_services.h"
#include "teronis/teronis_refresh.h"
#include "iec/page_fields.h"
#include "moduleentry/progress_dialogs.h"
#include "checks/single_line_check.h"
#include "plans/error_log.h"
#include "appl_dll_vez_mu.h"
#include "highlight.h"
#include "plans/main_window_title.h"
#include "plans/page_progress.h"
#include "record_render.h"
#include "single_line_stamp.h"
#include "view.h"
#include "plans/plan_pages.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"
#include "utility/utility_dialog.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// PlanCheckBody makes the buffer of met devices this long and UnplacedDevicesReport passes the
// same figure on as its bound, so the allocation and the scan must keep using this one constant.
constexpr int32_t kCheckDevices = 4090;
constexpr int32_t kDeviceNotMet = 2158;
// Start writes the user's choice back to these two check boxes on whichever page began the job, so
// the ids are shared by the three jobs.
constexpr int32_t kMessageBoxItem = 1811, kErrorBoxItem = 1812;
constexpr int32_t kSingleLinePlanKind = 3;
constexpr int32_t kReadOnly = 0;

// What tells the three jobs apart.
struct JobTexts {
  const char* caption;  // null: the dialog's own
  const char* title;
  const char* info;
  const char* heading;
  const char* done;
  // Must hold exactly one %i, since FinalTexts formats it with the error count and nothing else.
  const char* status;   // with the error count
  const char* cancelled;
};

const JobTexts kCheckTexts = {nullptr,
                              "QXV-Pelo egyvonalas terv ellenőrzése."_cp,
                              "QXV-Pelo egyvonalas terv ellenőrzése."_cp,
                              "TarvoCAD VOLMARK QXV-Pelo egyvonalas terv ellenőrzése:"_cp,
                              "Az ellenőrzés kész!"_cp,
                              "Ellenőrzéskor észlelt hibák száma: %i."_cp,
                              "Az ellenőrzés félbeszakítva!!!"_cp};
const JobTexts kListTexts = {"Készülék lista készítés:"_cp,
                             "QXV-Pelo egyvonalas készülék lista."_cp,
                             "QXV-Pelo egyvonalas készülék lista készítése."_cp,
                             "TarvoCAD VOLMARK QXV-Pelo egyvonalas készülék lista készítése:"_cp,
                             "A készülék lista kész!"_cp,
                             "A lista készítéskor észlelt hibák száma: %i."_cp,
                             "A lista készítés félbeszakítva!!!"_cp};
const JobTexts kRefreshTexts = {"Készülékek adatainak TERONIS frissítése:"_cp,
                                "Készülékek adatainak TERONIS frissítése."_cp,
                                "Készülékek adatainak TERONIS frissítése."_cp,
                                "TarvoCAD VOLMARK QXV-Pelo egyvonalas készülékek TERONIS frissítése:"_cp,
                                "A készülék frissítés kész!"_cp,
                                "A frissítéskor észlelt hibák száma: %i."_cp,
                                "A frissítés félbeszakítva!!!"_cp};

// The settings a job takes from its section.
struct JobOptions {
  // These point into the live settings rather than holding copies, so what Start stores through
  // them after a run is already the new setting. The log name is only read.
  int32_t* message;
  int32_t* error;
  int32_t* writeErrorMap;
  int32_t* newErrorMap;
  int32_t* x;
  int32_t* y;
  const char* logName;
};

// Job 0 is the plan check, 1 the device list, and any other number falls to the refresh. Start
// calls this for the options and WorkerFrame for the log name, so the number a starter passes and
// the number its worker passes must agree.
JobOptions OptionsOf(int job) {
  UtilitySettings& s = UtilitySettingsLive();
  switch (job) {
    case 0:
      return {&s.checkMessage, &s.checkError, &s.checkWriteErrorMap, &s.checkNewErrorMap, &s.checkDlgX, &s.checkDlgY,
              s.checkLogName};
    case 1:
      return {&s.listMessage, &s.listError, &s.listWriteErrorMap, &s.listNewErrorMap, &s.listDlgX, &s.listDlgY,
              s.listLogName};
    default:
      return {&s.refreshMessage, &s.refreshError, &s.refreshWriteErrorMap, &s.refreshNewErrorMap, &s.refreshDlgX,
              &s.refreshDlgY, s.refreshLogName};
  }
}

// Start sets this to the page before the job and to the frame after it. UtilityJobOwner hands it
// out by reference, so a caller can change it as well.
HWND g_owner = nullptr;
// The job came to its end: its dialog's Cancel button becomes "Kilépés" once the log is
// closed, so that pressing it no longer stops anything.
bool g_finished = false;

// A body calls this only after seeing that the job was not cancelled, and only when its errors are
// already logged, because the count is read here and later errors would not show in the status.
// Setting g_finished is what lets WorkerFrame rename the button afterwards.
void FinalTexts(const JobTexts& texts) {
  ProgressInfoText(texts.done);
  g_finished = true;
  char status[128];
  std::snprintf(status, sizeof status, texts.status, static_cast<int>(ErrorLog().errorCount));
  ProgressStatusText(status);
}

// Two numbers are passed to each format. One with a single %i ignores the second, which is why
// such callers give 0: "%i." with 3 and 0 gives "3.".
void LogLine(const char* format, int a, int b) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b);
  HibaNaplo(kErrorPlainText, line);
}

// The frame every worker runs its body in: the log, Segbase's errors into it, the end.
DWORD WorkerFrame(int job, const JobTexts& texts, bool (*body)(const JobTexts&)) {
  WorkerState& worker = Worker();
  // A null caption, as the plan check has, leaves the dialog's title as it was made.
  if (texts.caption && worker.progressDialog) SetWindowTextA(worker.progressDialog, texts.caption);
  // Start and StartWritable test this flag to refuse a second job, so it stays set until the log
  // is closed and the button renamed.
  worker.busy = 1;
  // The counters must start from zero, because the list and the refresh add to the total instead
  // of setting it.
  worker.total = 0;
  worker.count = 0;
  g_finished = false;
  // A non-zero result skips the whole body. g_finished then stays false, so the button keeps its
  // text.
  if (WriteErrorLogHeader(worker.progressDialog, FieldUnit().currentField, OptionsOf(job).logName, texts.title) == 0) {
    ErrorLogWriteStartTime();
    // While the body runs, database errors go to HibaNaplo and so into this log. The mapping found
    // here is put back after the log is closed, so errors outside the job go where they went
    // before.
    const DataBaseErrorMapping kept = DataBaseSetErrorMapping(HibaNaplo);
    ProgressInfoText(texts.info);
    HibaNaplo(kErrorPlainText, "");
    HibaNaplo(kErrorPlainText, texts.heading);
    // True means that the body has dealt with its own cancel line, as PlanCheckBody does on all
    // its paths. The other two return false and get the line here. It is also written when a body
    // cleared the keep-running flag itself because of a failure, for example an unknown facility.
    const bool writesOwnCancel = body(texts);
    if (!writesOwnCancel && !WorkerKeepRunning()) HibaNaplo(kErrorPlainText, texts.cancelled);
    ErrorLogClose();
    DataBaseSetErrorMapping(kept);
  }
  if (g_finished && worker.progressDialog) {
    char close[64] = "";
    std::snprintf(close, sizeof close, "%s", "Kilépés"_cp.c_str());
    SetDlgItemTextA(worker.progressDialog, IDCANCEL, close);
  }
  // A finished job leaves its dialog open with the results; a cancelled one closes it.
  if (WorkerKeepRunning())
    worker.busy = 0;
  else
    WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// A negative result of the opening counts as failure. After a success the caller has to close the
// unit on each way out, early returns included.
bool CatalogueOpen(int32_t unit, int32_t kind, const char* name, const char* identification, int32_t access) {
  return MsfDataBaseOpen(unit, utilitymode::CatalogueDataFolder(), kind, name, identification, access) >= 0;
}

// The host's no-redraw bit of its option word and the difference-page bit of its
// difference option word, set while a checked page is made current.
constexpr int32_t kNoRedrawBit = 0x10;
constexpr int32_t kDifferencePageBit = 0x80;

// Page p made the current page as the check loads it: its title block first, without
// redrawing unless "Graphics" is on, as a difference page while differences are shown;
// with `show` the page is drawn and the main window titled for it.
void PlanCheckPageMake(int32_t page, bool graphics, bool show) {
  FieldStateRecord& state = CurrentFieldState();
  // The page number goes into the field state before the title block is loaded and the page made
  // current.
  state.pageNumber = static_cast<int16_t>(page);
  SingleLineStampFileLoad(state.pageKind, page, 1);
  ApplDllVezMu* host = ModuleHost();
  const bool difference = IsDiffrent(4) != 0;
  if (host) {
    // The two bits are meant for the CurrentPageSet call alone. They are cleared straight after it
    // without a condition, so both are off on return whatever they were before.
    if (!graphics) host->SystemOptionBits |= kNoRedrawBit;
    if (difference) host->ModuleOptionBits |= kDifferencePageBit;
  }
  CurrentPageSet(page);
  if (host) {
    host->SystemOptionBits &= ~kNoRedrawBit;
    host->ModuleOptionBits &= ~kDifferencePageBit;
  }
  // Without graphics the page is current for the check but never drawn. The final return to the
  // kept page also stops here, since PlanCheckBody then restores the view and redraws by itself.
  if (!graphics || !show) return;
  set_draw_maszk(1);
  SetMainWindowTitle(1);
  ViewSet();
  SetDrawLight();
  FastWindowRedraw();
}

// Checks the pages in turn into one shared buffer, then reports the devices that no page showed,
// then restores the page and view the user had. A cancel only breaks the loop, so it passes
// through the same closing and restoring steps as a full run.
bool PlanCheckBody(const JobTexts& texts) {
  const UtilitySettings& s = UtilitySettingsLive();
  WorkerState& worker = Worker();
  if (!CatalogueOpen(utilitymode::kSymbolCatalogueUnit, 3, utilitymode::kSymbolCatalogueName, utilitymode::kSymbolCatalogueIdentification, kReadOnly)) {
    ErrorListAddMessage(utilitymode::kSymbolCatalogueNotOpened, 0, 0, 0);
    return true;
  }
  if (!CatalogueOpen(utilitymode::kDeviceCatalogueUnit, 6, utilitymode::kDeviceCatalogueName, utilitymode::kDeviceCatalogueIdentification, kReadOnly)) {
    ErrorListAddMessage(utilitymode::kDeviceCatalogueNotOpened, 0, 0, 0);
    // The symbol catalogue is already open at this point and the closing at the end is not
    // reached, so it is closed here.
    DataBaseUnitClose(utilitymode::kSymbolCatalogueUnit);
    return true;
  }
  const bool graphics = s.checkGraphics != 0;
  // The page and, below, the view rectangle are kept because the loop changes the current page;
  // both are put back at the end.
  const int32_t kept = CurrentFieldState().pageNumber;
  PageNumberRegister(kept);
  double view[4] = {};
  BaseState* base = ModuleBaseState();
  if (base) std::memcpy(view, base->ViewRect, sizeof view);  // the base state is packed
  const int32_t pages = PageList().currentCount;
  // Eight steps for each page and eight for the unplaced devices, matching the
  // PageProgressAdvance(8) calls: five pages give 8 * 5 + 8 = 48.
  worker.total = 8 * pages + 8;
  // One zeroed buffer serves all pages, so a device met on any of them is not reported as
  // unplaced.
  std::vector<uint8_t> met(kCheckDevices, 0);
  bool cancelled = false;
  for (int32_t page = 1; page <= pages; ++page) {
    // Cancelling is looked at between pages. A cancel during the last page is not seen here and
    // leaves `cancelled` false; the test after the unplaced report catches it, so the cancel line
    // is still written once.
    if (!WorkerKeepRunning()) {
      HibaNaplo(kErrorPlainText, texts.cancelled);
      cancelled = true;
      break;
    }
    char status[96];
    std::snprintf(status, sizeof status, "A %i. egyvonalas tervlap ellenőrzése."_cp.c_str(), static_cast<int>(page));
    ProgressStatusText(status);
    PlanCheckPageMake(page, graphics, true);
    BuildSingleLineCheckReport(met.data());
    PageProgressAdvance(8);
  }
  // Skipped after a cancel in the loop: devices on the pages not yet checked would still be
  // unmarked and would be reported as missing.
  if (!cancelled) {
    UnplacedDevicesReport(met.data());
    PageProgressAdvance(8);
    if (WorkerKeepRunning()) {
      FinalTexts(texts);
      LogLine("Végrehajtott feladatok száma: %i/(%i)."_cp, worker.count, worker.total);
    } else {
      HibaNaplo(kErrorPlainText, texts.cancelled);
    }
  }
  DataBaseUnitClose(utilitymode::kSymbolCatalogueUnit);
  DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  SetDrawLight();
  PlanCheckPageMake(kept, graphics, false);
  if (!graphics) SetMainWindowTitle(1);
  // The kept rectangle goes back only once the kept page is current again, and before ViewSet and
  // the redraw.
  if (base) std::memcpy(base->ViewRect, view, sizeof view);
  ViewSet();
  SetSrollButtom();
  if (graphics) WindowRedraw();
  return true;
}

// The devices of the field whose single-line symbol lies on a page of the current kind.
int32_t ListedDeviceCount() {
  const int unit = FieldUnit().unit;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  LetterListStore& lists = LetterLists();
  // An unreadable code list counts as no devices, and an unreadable number list further down just
  // skips its letter group.
  if (SignCodesRead(unit) < 0) return 0;
  int32_t count = 0;
  // The codes, and the numbers below, are copied out of the shared store first, so the loops do
  // not depend on what the reads inside them leave there.
  const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + lists.codeCount);
  for (const SignCodeEntry& letter : codes) {
    // A cancel returns the partial count. DeviceListBody tests the flag right after, before it
    // creates the list file.
    if (!WorkerKeepRunning()) return count;
    if (SignNumbersRead(unit, letter.group) < 0) continue;
    const std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + lists.numberCount);
    for (const SignNumberEntry& entry : numbers) {
      if (!WorkerKeepRunning()) return count;
      // Entries without a positive apparatus number are dropped before any record is read. The
      // record used below is the shared one, so it has to be examined before the next read.
      if (entry.apparatus <= 0 || ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) continue;
      const ApparatusRecord& r = Apparatus().record;
      if (r.symbolCount >= 1 && r.singleLinePageKind == pageKind) ++count;
    }
  }
  return count;
}

// Returns false on all paths, leaving the cancel line to WorkerFrame. The device catalogue stays
// open for the count and the writing and is closed at the one exit below.
bool DeviceListBody(const JobTexts& texts) {
  WorkerState& worker = Worker();
  if (!CatalogueOpen(utilitymode::kDeviceCatalogueUnit, 6, utilitymode::kDeviceCatalogueName, utilitymode::kDeviceCatalogueIdentification, kReadOnly)) {
    ErrorListAddMessage(utilitymode::kDeviceCatalogueNotOpened, 0, 0, 0);
    return false;
  }
  // The count becomes the total that the progress and the closing "%i/(%i)" line are measured
  // against, so it is taken before any writing.
  worker.total = worker.total + ListedDeviceCount();
  if (WorkerKeepRunning()) {
    char path[MAX_PATH * 2] = "";
    UtilityListFilePath(path, sizeof path);
    if (xml::Open(path) != 0) {
      // A list file that cannot be opened is treated as a cancel: WorkerFrame then logs the
      // cancelled text and ends the dialog.
      WorkerKeepRunningSet(0);
    } else {
      // The head, then the tables, then the page's end, each only after the one before.
      if (WriteHtmlDeviceList() == 0 && WriteHtmlDeviceTables() == 0 && logical::HtmlPageFooterWrite() != 0)
        WorkerKeepRunningSet(0);
      // Once opened, the file is closed whether or not all its parts were written, and before the
      // final texts announce the list.
      xml::Close();
      if (WorkerKeepRunning()) {
        FinalTexts(texts);
        LogLine("A listázott készülékek száma: %i/(%i)."_cp, worker.count, worker.total);
      }
    }
  }
  DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  return false;
}

// The utility's facilities that TERONIS holds data of: code and town.
constexpr int32_t kFacilities = 23;
// Four letters and the closing zero make the five bytes. A code and its town share an index (0 is
// ALBE and Albertirsa), so both tables must be changed together and kept in the same order.
const char kFacilityCodes[kFacilities][5] = {"ALBE", "BAJA", "BEKE", "CEGL", "DEBR", "DUNA", "EGER", "GYOR",
                                             "HATV", "JASZ", "KAPO", "KECS", "MISK", "NAGY", "NYIR", "PAKS",
                                             "PECS", "SALG", "SOPR", "SZEG", "SZOL", "TATA", "ZALA"};
const char* const kFacilityTowns[kFacilities] = {
    "Albertirsa", "Baja", "Békéscsaba"_cp, "Cegléd"_cp, "Debrecen", "Dunaújváros"_cp, "Eger", "Győr"_cp,
    "Hatvan", "Jászberény"_cp, "Kaposvár"_cp, "Kecskemét"_cp, "Miskolc", "Nagykanizsa", "Nyíregyháza"_cp, "Paks",
    "Pécs"_cp, "Salgótarján"_cp, "Sopron", "Szeged", "Szolnok", "Tatabánya"_cp, "Zalaegerszeg"};
constexpr int32_t kNoFacility = 2401, kUnknownFacility = 2402;
constexpr int32_t kWritable = 1;

// The facility identifier of the current plan, checked against the table; empty when
// the refresh cannot run (the messages written, the job cancelled).
std::string RefreshFacility() {
  CurrentPlanDataLoad();
  const char* stored = PlanData().record.drawingCode;
  // The stored code is a fixed-length field. strnlen stops at its end even if no closing zero is
  // there.
  std::string facility(stored, strnlen(stored, sizeof PlanData().record.drawingCode));
  if (facility.empty()) {
    ErrorListAddMessage(kNoFacility, 0, 0, 0);
    // Clearing the flag along with the empty result makes WorkerFrame write the cancelled text and
    // end the dialog instead of leaving it open.
    WorkerKeepRunningSet(0);
    return "";
  }
  // The comparison is exact, including case and length: "ALBE" is accepted, "albe" and "ALBE1" are
  // not.
  for (const char* code : kFacilityCodes)
    if (facility == code) return facility;
  ErrorListAddMessage(kUnknownFacility, 0, 0, 0);
  char line[160];
  std::snprintf(line, sizeof line, "A megadott létesítmény azonosító: %s"_cp, facility.c_str());
  HibaNaplo(kErrorPlainText, line);
  HibaNaplo(kErrorPlainText, "   Az alábbiakkal kell egyeznie:"_cp);
  // The user gets the complete table in the log, one accepted code and its town per line.
  for (int32_t i = 0; i < kFacilities; ++i) {
    std::snprintf(line, sizeof line, "      %s  --->  %s", kFacilityCodes[i], kFacilityTowns[i]);
    HibaNaplo(kErrorPlainText, line);
  }
  WorkerKeepRunningSet(0);
  return "";
}

// The facility is settled before the catalogue is opened, so a refusal has nothing to close. A
// first pass then only counts the elements for the progress total, and the refresh proper follows.
bool TeronisRefreshBody(const JobTexts& texts) {
  WorkerState& worker = Worker();
  const std::string facility = RefreshFacility();
  if (facility.empty()) return false;
  // Of the three jobs this one alone opens the device catalogue for writing.
  if (!CatalogueOpen(utilitymode::kDeviceCatalogueUnit, 6, utilitymode::kDeviceCatalogueName, utilitymode::kDeviceCatalogueIdentification, kWritable)) {
    ErrorListAddMessage(utilitymode::kDeviceCatalogueNotOpened, 0, 0, 0);
    return false;
  }
  const int unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) >= 0) {
    const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + lists.codeCount);
    for (const SignCodeEntry& letter : codes) {
      if (!WorkerKeepRunning()) {
        // This early return bypasses the closing at the end, so the unit is closed here.
        DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
        return false;
      }
      if (SignNumbersRead(unit, letter.group) < 0) continue;
      // The numbers are read straight from the store, without a copy, because nothing in this loop
      // reads the lists again. Apparatus numbers 12, 0 and 7 add 2 to the total.
      for (int32_t n = 0; n < lists.numberCount; ++n)
        if (lists.numbers[n].apparatus > 0) worker.total = worker.total + 1;
    }
  }
  // Bus wires are refreshed elements too: each place with a non-zero order adds one to the total.
  for (int32_t b = 0; b < kBusWires; ++b)
    if (FieldRecords().busWires.order[b] != 0) worker.total = worker.total + 1;
  // The counters outlive a run, so they are emptied before the refresh; otherwise the lines logged
  // below would include an earlier run's figures.
  UtilityRefreshCounters() = UtilityJobCounters{};
  TeronisDeviceRefresh(facility.c_str());
  if (WorkerKeepRunning()) {
    FinalTexts(texts);
    LogLine("A FERONIS-ban azonosított készülékek száma: %i."_cp, UtilityRefreshCounters().devicesIdentified, 0);
    LogLine("A módosított készülékek száma: %i."_cp, UtilityRefreshCounters().devicesChanged, 0);
    LogLine("A FERONIS-ban azonosított gyűjtősínek száma: %i."_cp, UtilityRefreshCounters().busBarsIdentified, 0);
    LogLine("A módosított gyűjtősínek száma: %i."_cp, UtilityRefreshCounters().busBarsChanged, 0);
    LogLine("A frissítés során az elemek száma: %i/(%i)."_cp, worker.count, worker.total);
  }
  DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  return false;
}

// Runs one job from its settings and carries the user's changes back into them. The option values
// are copied into `switches`, ListJobRun works with that copy, and the differences are stored once
// it returns.
void Start(HWND page, int job, LPTHREAD_START_ROUTINE entry) {
  if (Worker().busy) {
    MessageBeep(0);
    return;
  }
  const UtilitySettings& s = UtilitySettingsLive();
  HWND frame = UtilityMainFrame();
  // Only the plan check can hide the utility's frame, and only if its setting asks for it and the
  // frame exists. The same flag decides whether the frame is shown again at the end.
  const bool hide = job == 0 && s.checkWindowClose != 0 && frame;
  if (hide) {
    ShowWindow(frame, SW_HIDE);
    HWND main = ModuleMainWindow();
    // Making the window topmost and at once not topmost again brings it in front of other windows
    // without keeping it there.
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetFocus(main);
  }
  const JobOptions options = OptionsOf(job);
  g_owner = page;
  // The job's options are in force while it runs: the progress dialog's two boxes and
  // the project settings' error-list words, all as the user leaves them afterwards.
  ListJobSwitches switches;
  switches.messages = *options.message;
  switches.errors = *options.error;
  switches.echoLog = *options.error;
  switches.writeLog = *options.writeErrorMap;
  switches.newLog = *options.newErrorMap;
  switches.position = POINT{*options.x, *options.y};
  ListJobRun(page, "QXVEllenorzesBox", entry, TextSearchProgressDlgProc, switches);
  // The switch is reduced to 0 or 1 before it is compared, so an unchanged 1 writes nothing, while
  // a stored 5 is replaced by 1. The page may be null, in which case only the setting changes.
  if ((switches.messages ? 1 : 0) != *options.message) {
    *options.message = switches.messages ? 1 : 0;
    if (page) CheckDlgButton(page, kMessageBoxItem, *options.message ? BST_CHECKED : BST_UNCHECKED);
  }
  if ((switches.errors ? 1 : 0) != *options.error) {
    *options.error = switches.errors ? 1 : 0;
    if (page) CheckDlgButton(page, kErrorBoxItem, *options.error ? BST_CHECKED : BST_UNCHECKED);
  }
  // An unset x means that there is no new dialog position, and the stored one is kept.
  if (switches.position.x != kProgressUnset) {
    *options.x = switches.position.x;
    *options.y = switches.position.y;
  }
  g_owner = frame;
  if (hide) ShowWindow(frame, SW_SHOWNORMAL);
}

}  // namespace

HWND& UtilityJobOwner() { return g_owner; }

namespace {

// Every job writes its log into the field's folder (the device list its list too, the
// refresh the field's devices): a field another instance holds is refused before
// anything of it is written.
void StartWritable(HWND page, int job, const JobTexts& texts, LPTHREAD_START_ROUTINE entry) {
  // While a job runs the field is not asked about, so the user gets only the beep from Start and
  // no message box. Without a page the main window owns the message.
  if (!Worker().busy && !FieldWritableOrTell(page ? page : ModuleMainWindow(), texts.title)) return;
  Start(page, job, entry);
}

}  // namespace

// Each job's number and texts are given twice, here and in its worker below. Here the texts supply
// the title of the refusal; in the worker they supply the log and the dialog.
void PlanCheckStart(HWND page) { StartWritable(page, 0, kCheckTexts, UtilityPlanCheckWorker); }
void DeviceListStart(HWND page) { StartWritable(page, 1, kListTexts, UtilityDeviceListWorker); }
void TeronisRefreshStart(HWND page) { StartWritable(page, 2, kRefreshTexts, TeronisRefreshWorker); }

// The thread parameter is ignored: a worker finds its job through the fixed number here, the
// shared Worker() state and the live settings.
DWORD WINAPI UtilityPlanCheckWorker(LPVOID) { return WorkerFrame(0, kCheckTexts, PlanCheckBody); }
DWORD WINAPI UtilityDeviceListWorker(LPVOID) { return WorkerFrame(1, kListTexts, DeviceListBody); }
DWORD WINAPI TeronisRefreshWorker(LPVOID) { return WorkerFrame(2, kRefreshTexts, TeronisRefreshBody); }

// Each device gets three entries in a fixed order: the message, a continuation line with its
// position, and the location reference. The numbers are padded to six places, so page 3 with X
// 12.5 reads "3.lap [X= 12.50".
int32_t UnplacedDevicesReport(const uint8_t* met) {
  return SingleLineDevicesNotMet(met, kCheckDevices, [](int32_t, const ApparatusRecord& r) {
    ErrorListAddMessage(kDeviceNotMet, -1, 0, 0);
    char line[160];
    std::snprintf(line, sizeof line, "   Készülék pozíció: %i.lap [X=%6.2f, Y=%6.2f, Fi=%6.2f]"_cp.c_str(),
                  static_cast<int>(r.singleLinePage), r.singleLineX, r.singleLineY, r.singleLineAngle);
    HibaNaplo(kErrorContinuation, line);
    char place[256];
    ErrorPointRefFormat(r.singleLinePage, r.singleLineX, r.singleLineY, place, sizeof place);
    ErrorListAddLocation(place, kSingleLinePlanKind, FieldUnit().currentField, 0, r.singleLinePage, r.singleLineX,
                         r.singleLineY);
    return true;
  });
}

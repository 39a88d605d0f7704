/*
 * Carries one run of the updater from the search through a summary and the download to the
 * installation, on a worker thread of lowered priority. UpdateRun calls the phases in that order
 * and goes no further once one returns false; the phases take the switched-on parts in turn and
 * work on g_Store. The download and installation functions below them answer the other way round:
 * true means a failure or a cancel. They poll g_UpdateCancel between steps, and the cleanup after
 * a failure clears it for a while so that it can finish. Versions are numbered from 1, while their
 * list is indexed from 0.
 */
#include "update_run.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "frame/file_beside.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "update_state.h"
#include "update_store.h"

using namespace modulekit;

namespace {

// Both handles belong to the current run: ConnectionOpen fills them and UpdateRun closes them. A
// null g_Internet tells DownloadPhase that no search of this run has opened them.
HINTERNET g_Internet = nullptr;
HINTERNET g_Connection = nullptr;

constexpr DWORD kTransferBlock = 4096;
constexpr DWORD kCopyBlock = 1024000;

// Indexed by the update part, so the order must follow the part numbers.
const char* const kPartTags[kUpdateParts] = {"[System]", "[Symbols]", "[Manufacturers]"};

// Disc 3 gives "Disc_03". DiscHasSize cuts the number out from position 5, so the prefix must keep
// its five characters.
std::string DiscFolder(int disc) {
  char name[16];
  std::snprintf(name, sizeof name, "Disc_%02i", disc);
  return name;
}

// Disc 3 gives "Refresh_03.ini"; DownloadDisc uses the same name on the server and in the store.
std::string DiscList(int disc) {
  char name[32];
  std::snprintf(name, sizeof name, "Refresh_%02i.ini", disc);
  return name;
}

// 0 when the folder was made, 1 when the name was there already, -1 after another error.
// StoreFolderMake needs the three cases apart to report only a new folder or a real failure.
int FolderMake(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return 0;
  return GetLastError() == ERROR_ALREADY_EXISTS ? 1 : -1;
}

// Makes a folder of the store, told in the list; false after another error than "there".
bool StoreFolderMake(const std::string& path, const char* tag, int kind) {
  const int made = FolderMake(path);
  if (made == 0) UpdateMessageAdd(kind, RefreshTextFormatted(663, path));
  if (made < 0) UpdateErrorAdd(tag, RefreshTextFormatted(657, path));
  return made >= 0;
}

// Reads until a read fails or brings nothing. A file that cannot be opened gives the same empty
// text as an empty file, so the caller cannot tell the two apart.
std::string FileText(const std::string& path) {
  std::string text;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char block[4096];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0) text.append(block, read);
  CloseHandle(file);
  return text;
}

// The value of "File%i" of a component, with the entries' own rules read by the caller;
// "*" when there is none.
std::string ListEntry(const std::string& list, int component, int i) {
  char key[16], value[256];
  // The entries are numbered from 1, and the component's name is the section they are looked up
  // in.
  std::snprintf(key, sizeof key, "File%i", i);
  BufferIniRead(kComponentNames[component], key, value, sizeof value, list.data(), list.size());
  return value;
}

// "A.dl_ 120,3" gives "A.dl_". Without a blank or comma find_first_of gives npos and the whole
// text stays; a text that starts with one of them gives an empty name.
std::string UpToSeparator(const std::string& text) { return text.substr(0, text.find_first_of(" ,")); }

void Status(const char* text) { UpdateStatusSet(text); }

// A run can work without the search dialog, so this and the helpers below do nothing when their
// window is null and the phases need no test of their own.
void DialogItemText(int item, const char* text) {
  if (g_Updater.searchDialog) SetDlgItemTextA(g_Updater.searchDialog, item, text);
}

void DialogItemEnable(int item, bool on) {
  if (g_Updater.searchDialog) EnableWindow(GetDlgItem(g_Updater.searchDialog, item), on);
}

void ProgressColour(COLORREF colour) {
  if (g_Updater.progressBar) SendMessageA(g_Updater.progressBar, PBM_SETBARCOLOR, 0, colour);
}

void ProgressShow() {
  if (g_Updater.progressBar) ShowWindow(g_Updater.progressBar, SW_SHOW);
}

// A cleanup that must complete: a pending cancel waits, and the bar turns red.
struct CleanupGuard {
  // The cancel as it stood when the cleanup began; the destructor puts back that state and no
  // other.
  bool wasCancelled;
  CleanupGuard() : wasCancelled(g_UpdateCancel) {
    if (wasCancelled) {
      // FolderTreeDelete and InstallEntries stop as soon as they see the flag, so it has to be
      // down before either is called. The button is disabled meanwhile.
      g_UpdateCancel = false;
      DialogItemEnable(IDCANCEL, false);
    }
    ProgressColour(RGB(172, 0, 0));
  }
  ~CleanupGuard() {
    if (wasCancelled) {
      DialogItemEnable(IDCANCEL, true);
      g_UpdateCancel = true;
    }
  }
};

// Only the host name is left of the base: the scheme up to "://" goes first, then all from the
// first colon or slash, so name:8080/path gives name. The scheme must go first, or its own colon
// would end the text.
std::string ServerHost() {
  std::string base = UpdateServerBase(g_UpdateSecure);
  const size_t from = base.find("://");
  base = from == std::string::npos ? base : base.substr(from + 3);
  return base.substr(0, base.find_first_of(":/"));
}

// Opens the connection, HTTPS first, then HTTP; the tag is "[A]" or "[B]".
bool ConnectionOpen(const char* tag, bool markWhenOpenFails) {
  // The proxy as the settings file has it now: the dialog may have changed it since. The
  // worker reads it into its own copy; the dialog owns the shared one.
  ProxySettings now;
  ProxySettingsRead(g_Updater.settingsFile.c_str(), now);
  const ProxyParameters proxy = ProxyParametersOf(now);
  auto attempt = [&](bool secure) {
    // Set before the session is opened, because ServerHost chooses the base by this flag. It keeps
    // the mode of the last attempt afterwards.
    g_UpdateSecure = secure;
    return InternetSessionOpen(secure, &g_Internet, &g_Connection, ServerHost().c_str(), proxy.useProxy, proxy.server,
                               proxy.portOrBypass, proxy.user, proxy.password) == 0;
  };
  const auto message = [&](const char* text) { UpdateMessageAdd(4, std::string(text) + " " + tag); };
  // An open connection is not enough: the update list must also come through it. When it does not,
  // the secure session is closed before plain HTTP is tried, as both attempts use the same two
  // handles.
  if (attempt(true)) {
    if (DownloadUpdateList(g_Internet)) {
      message("A kapcsolat megnyitott 'Https' biztonságos módban!"_cp.c_str());
      return true;
    }
    message("Nincs engedélyezett olvasás és letöltés 'Https' biztonságos kapcsolattal!"_cp.c_str());
    InternetSessionClose(&g_Internet, &g_Connection);
  } else {
    Status("");
  }
  if (!attempt(false)) {
    Status("");
    if (markWhenOpenFails) g_Updater.noInternet = true;
    return false;
  }
  if (!DownloadUpdateList(g_Internet)) {
    message("Nincs engedélyezett olvasás és letöltés 'Http' kapcsolattal!"_cp.c_str());
    InternetSessionClose(&g_Internet, &g_Connection);
    Status("A frissítési rendszernek nincs internet kapcsolata!!!"_cp.c_str());
    g_Updater.noInternet = true;
    return false;
  }
  message("A kapcsolat megnyitott 'Http' módban!"_cp.c_str());
  return true;
}

// The clip of the phase, when an earlier phase of the run played its own.
void AnimationSwitch(int clip) {
  if (!g_Updater.animation) return;
  SendMessageA(g_Updater.animation, ACM_OPENA, reinterpret_cast<WPARAM>(g_RefreshInstance), clip);
  // A repeat count of -1 plays the clip without end, and the range 0 to 0xFFFF means from the
  // first frame to the last.
  SendMessageA(g_Updater.animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
}

// The status goes both to the status line and, after a line break, into the search dialog's own
// text.
void PhaseTexts(const char* title, const char* status) {
  if (g_Updater.searchDialog) SetWindowTextA(g_Updater.searchDialog, title);
  Status(status);
  SearchDialogTextSet((std::string("\n") + status).c_str());
}

// The run's decisions; true when the run goes on to the next phase.
bool SearchPhase() {
  // Results of an earlier run must go before the scans add theirs: lists, messages, and the state
  // and counters of every part, switched on or not.
  UpdateStoreClear();
  UpdateMessages().clear();
  for (int part = 0; part < kUpdateParts; ++part) {
    g_Store.state[part] = {};
    g_Store.versionCounter[part] = g_Store.installedNumber[part] = g_Store.lastDownloaded[part] = 0;
  }
  Status("Frissítési adatok kigyűjtése..."_cp.c_str());
  SearchDialogTextSet("\nFrissítési adatok kigyűjtése..."_cp.c_str());
  UpdateMessageAdd(4, "A letöltött és telelepített verziók keresése:"_cp.c_str());
  // The store is scanned for all parts before any connection is opened, so a failure here ends the
  // run without touching the network. SelectUpdatePart comes first because ScanLocalVersions is
  // not told the part.
  for (int part = 0; part < kUpdateParts; ++part) {
    if (!UpdatePartSwitchedOn(part)) continue;
    SelectUpdatePart(part);
    if (ScanLocalVersions()) {
      Status("");
      return false;
    }
  }
  if (!ConnectionOpen("[A]", false)) return false;
  for (int part = 0; part < kUpdateParts; ++part) {
    if (!UpdatePartSwitchedOn(part)) continue;
    SelectUpdatePart(part);
    // CreateOlderVersion runs only after a remote scan that succeeded; true from either ends the
    // search.
    if (ScanRemoteVersions(g_Internet, UpdatePartServerFolder(part)) || CreateOlderVersion()) {
      Status("");
      return false;
    }
  }
  UpdateMessageAdd(2, "A letöltött és telelepített verziók keresése befejezve!"_cp.c_str());
  // Reached only when all switched-on parts were searched, so a broken search is not marked as
  // done.
  g_Updater.doneWork |= kWorkSearch;
  return true;
}

void PartFailure(int part, const char* what) {
  // A cancel also arrives here as a failed part. It gets no failure text, since UpdateRun reports
  // the cancel itself.
  if (g_UpdateCancel) return;
  Status("");
  const std::string text = std::string(kPartTags[part]) + ": " + what;
  UpdateMessageAdd(4, text);
  SearchDialogTextSet(("\n" + text).c_str());
}

bool DownloadPhase(int requested) {
  ProgressShow();
  UpdateMessageAdd(0, "A frissítések letöltése:"_cp.c_str());
  // Only after a search in the same request is there an earlier clip to replace.
  if (requested & kWorkSearch) AnimationSwitch(1002);
  // After a search the connection is still open and is used again; a run that begins with the
  // download opens its own.
  if (!g_Internet && !ConnectionOpen("[B]", false)) return false;
  PhaseTexts("Frissítések letöltése:"_cp.c_str(), "Frissítések letöltése...."_cp.c_str());
  for (int part = 0; part < kUpdateParts; ++part) {
    if (!UpdatePartSwitchedOn(part)) continue;
    SelectUpdatePart(part);
    if (DownloadVersions(UpdatePartServerFolder(part))) {
      PartFailure(part, "Frissítések letöltése hiba miatt sikertelen!!!"_cp.c_str());
      return false;
    }
  }
  UpdateMessageAdd(0, "A frissítések letöltése befejezve!"_cp.c_str());
  g_Updater.doneWork |= kWorkDownload;
  // RunEnd takes a count above zero as work that remains, so the finished download clears its own.
  g_Store.bytesToDownload = 0;
  // False here is no failure: the download is complete, but no installation was asked for and the
  // run must stop.
  if (!(requested & kWorkInstall)) {
    SearchDialogTextSet(std::string("\nValamennyi frissítés letöltésre került!"_cp.c_str())
                            .append("\n")
                            .append("A frissítések telepítésre várnak!"_cp.c_str())
                            .c_str());
    Status("Frissítések letöltve!"_cp.c_str());
    return false;
  }
  return true;
}

void InstallPhase(int requested) {
  ProgressShow();
  UpdateMessageAdd(0, "Frissítések telepítése:"_cp.c_str());
  // Here either earlier phase may have left its clip playing.
  if (requested & (kWorkSearch | kWorkDownload)) AnimationSwitch(1003);
  PhaseTexts("Frissítések telepítése:"_cp.c_str(), "Frissítések telepítése...."_cp.c_str());
  // Each IDOK from the dialog tests again, so the loop ends only when the system is closed or the
  // user gives up. Without a search dialog there is nobody to ask, and the installation is given
  // up at once.
  while (CadSystemRunning()) {
    if (!g_Updater.searchDialog || DialogBoxParamA(g_RefreshInstance, "RunSystem", g_Updater.searchDialog,
                                                   RunSystemDlgProc, 0) != IDOK) {
      const char* text = "Frissítések telepítése az TarvoCAD rendszer működése miatt sikertelen!!!"_cp.c_str();
      Status("");
      UpdateMessageAdd(4, text);
      SearchDialogTextSet((std::string("\n") + text).c_str());
      ProgressColour(RGB(172, 0, 0));
      // With 100 expected, 0 done and an advance of 100 the red bar is filled completely, whatever
      // the download had counted before.
      g_Updater.expectedProgress = 100;
      g_Updater.progressDone = 0;
      UpdateProgressAdvance(100);
      return;
    }
  }
  for (int part = 0; part < kUpdateParts; ++part) {
    if (!UpdatePartSwitchedOn(part)) continue;
    SelectUpdatePart(part);
    if (InstallVersions(UpdatePartServerFolder(part))) {
      PartFailure(part, "Frissítések telepítése hiba miatt sikertelen!!!"_cp.c_str());
      return;
    }
  }
  UpdateMessageAdd(0, "Frissítések telepítése befejezve!"_cp.c_str());
  g_Updater.doneWork |= kWorkInstall;
  // Cleared like the download's count, so that RunEnd finds nothing left to offer.
  g_Store.bytesToInstall = 0;
  SearchDialogTextSet(std::string("\nValamennyi frissítés letöltésre és telepítésre került!"_cp.c_str())
                          .append("\n")
                          .append("A rendszer naprakész!"_cp.c_str())
                          .c_str());
  Status("Frissítések telepítve!"_cp.c_str());
}

void RunEnd() {
  SearchDialogWorkEnd();
  // After a cancel the texts and buttons stay as the run left them.
  if (g_UpdateCancel) return;
  const int done = g_Updater.doneWork;
  // Work remains when bytes are still counted and the two phases are not both done. After a
  // download alone the download count is 0, so the installation's bytes decide.
  const bool remains = (g_Store.bytesToDownload > 0 || g_Store.bytesToInstall > 0) &&
                       (done & (kWorkDownload | kWorkInstall)) != (kWorkDownload | kWorkInstall);
  // Without a dialog the remaining work is announced by a balloon, and when nothing remains the
  // run ends silently.
  if (!g_Updater.searchDialog) {
    if (remains) UpdateBalloonShow();
    return;
  }
  if (remains) {
    // With neither phase done the button offers download and installation together; after the
    // download it offers only the installation.
    const bool nothingYet = (done & (kWorkDownload | kWorkInstall)) == 0;
    DialogItemText(IDOK, nothingYet ? "Frissítések letöltése és telepítése"_cp.c_str()
                                    : "Frissítések telepítése"_cp.c_str());
    DialogItemText(IDCANCEL, "Elhalaszt");
    DialogItemEnable(IDOK, true);
    return;
  }
  if (g_Updater.noInternet) {
    // The flag is raised here although nobody cancelled; the next UpdateRun lowers it at its
    // start.
    g_UpdateCancel = true;
    SearchDialogTextSet("\nA frissítési rendszernek nincs internet kapcsolata!!!"_cp.c_str());
  } else if (g_Store.versions[g_Store.current].empty()) {
    g_UpdateCancel = true;
    SearchDialogTextSet("\nNincsen új frissítés ehhez a rendszerhez!"_cp.c_str());
  }
  DialogItemText(IDCANCEL, "Kilépés"_cp.c_str());
}

}  // namespace

bool CadRunning() { return FindWindowA("TarvoWin", nullptr) != nullptr; }

// True when the installation must wait. The file is tried first, then the main window is looked
// for, so either sign is enough.
bool CadSystemRunning() {
  const std::string file = g_Updater.programFolder + "TarvoSystem.Dll";
  // The sharing leaves out reading, so the open fails while another process holds the file open
  // for reading.
  HANDLE handle =
      CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  // An installation the designer may not write into refuses the writing whether a system
  // runs or not; reading it with the same sharing still meets a running system's hold.
  if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  // Any failure counts as running, a missing file included: in doubt nothing is installed.
  if (handle == INVALID_HANDLE_VALUE) return true;
  CloseHandle(handle);
  return CadRunning();
}

void UpdateRun() {
  // Everything counted per run starts from zero here, while doneWork is kept: the work of earlier
  // runs decides below what is still to do.
  g_UpdateCancel = false;
  g_Updater.workerRunning = 1;  // already so when started by UpdateWorkerStart
  g_Internet = g_Connection = nullptr;
  g_Updater.bytesDownloaded = g_Updater.expectedProgress = g_Updater.progressDone = 0;
  g_Updater.filesDownloaded = g_Updater.filesInstalled = 0;
  g_Store.bytesToDownload = g_Store.bytesToInstall = 0;
  g_Updater.noInternet = false;
  ReadRefreshParts(g_Updater.settingsFile.c_str());
  bool summaryOnly = false;
  // A start without a request shows the summary only. With just the search done, the request
  // becomes the download; the installation is never added here.
  if (g_Updater.requestedWork == 0) {
    const int done = g_Updater.doneWork;
    if (!(done & kWorkSearch)) g_Updater.requestedWork |= kWorkSearch;
    if (!(done & kWorkDownload)) g_Updater.requestedWork |= kWorkDownload;
    summaryOnly = true;
  }
  bool cancelledSummary = false;
  if (summaryOnly) {
    cancelledSummary = UpdateSummaryShow();
  } else {
    SearchDialogWorkBegin();
    // Kept from before the summary; InstallPhase needs it to know whether an earlier phase was
    // asked for at the start.
    const int requested = g_Updater.requestedWork;
    bool goOn = true;
    if (requested & kWorkSearch) goOn = SearchPhase();
    if (goOn) {
      // True means the summary was cancelled. Otherwise the run goes on only if the request holds
      // a download or an installation at this point.
      if (UpdateSummaryShow()) {
        Status("");
        goOn = false;
      } else {
        Status("Frissítések lekérdezve!"_cp.c_str());
        goOn = (g_Updater.requestedWork & (kWorkDownload | kWorkInstall)) != 0;
      }
    }
    // Read again after the summary, so that a request changed by then decides which phases follow.
    const int now = g_Updater.requestedWork;
    if (goOn && (now & kWorkDownload)) goOn = DownloadPhase(now);
    if (goOn && (now & kWorkInstall)) InstallPhase(requested);
    InternetSessionClose(&g_Internet, &g_Connection);
  }
  // A summary shown alone and not cancelled did no work, so it writes no history and leaves the
  // messages as they are.
  if (!summaryOnly || cancelledSummary) {
    InternetSessionClose(&g_Internet, &g_Connection);
    if (g_UpdateCancel) {
      Status("");
      UpdateMessageAdd(4, RefreshText(632));
      SearchDialogTextSet("\nA frissítési folyamatot a felhasználó megszakította!!!"_cp.c_str());
    }
    WriteUpdateHistory(g_Updater.programFolder.c_str(), kStoreFolder, 4);
    UpdateMessages().clear();
  }
  RunEnd();
  // Posted, not sent: the worker does not wait for the window's thread. It happens only when the
  // request asked for the end and a new updater file awaits the assistant.
  if ((g_Updater.requestedWork & kWorkEnd) && g_Updater.assistantPending && g_Updater.mainWindow)
    PostMessageA(g_Updater.mainWindow, WM_DESTROY, 0, 0);
  // The request is cleared before the busy flag drops; the other way round, a new run's request
  // could be wiped by the run that is ending.
  g_Updater.requestedWork = 0;
  g_Updater.workerRunning = 0;
}

DWORD WINAPI UpdateWorkerThread(LPVOID) {
  UpdateRun();
  // ExitThread does not return and runs no destructors of this function; UpdateRun has returned by
  // then, so its objects are already gone.
  ExitThread(0);
}

void UpdateWorkerStart() {
  // Busy before the thread runs: a click, a timer or a tray command in between would
  // otherwise start a second run on the same store.
  g_Updater.workerRunning = 1;
  // Created suspended so that the lower priority holds from the thread's first instruction.
  HANDLE thread = CreateThread(nullptr, 0, UpdateWorkerThread, nullptr, CREATE_SUSPENDED, nullptr);
  if (!thread) {
    // No thread will reach the end of UpdateRun to drop the flag, so it is taken back here;
    // otherwise the updater would stay busy for good.
    g_Updater.workerRunning = 0;
    return;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(thread);
  // Closing the handle does not end the thread; nothing here waits for it.
  CloseHandle(thread);
}

// Works on the part selected last. Versions completed before a failure stay in the store with
// their flag set, so a later call over the same list skips them.
bool DownloadVersions(const char* serverFolder) {
  std::vector<VersionRecord>& list = g_Store.versions[g_Store.current];
  for (size_t index = 0; index < list.size(); ++index) {
    VersionRecord& r = list[index];
    if (r.older || r.downloaded) continue;
    if (g_UpdateCancel) return true;
    // Index 0 is version 1 in paths and messages.
    const int v = static_cast<int>(index) + 1;
    char text[128], folder[256];
    std::snprintf(text, sizeof text, " A [%i.] verzió letöltése:"_cp.c_str(), v);
    UpdateMessageAdd(2, text);
    LocalVersionPath(v, nullptr, nullptr, folder, sizeof folder);
    if (!StoreFolderMake(folder, "[RP008]", 2)) return true;
    // A version left half downloaded would count as one that is there: its folder goes.
    const auto discard = [&] {
      // The guard must exist before the folder is deleted. If a cancel brought us here,
      // FolderTreeDelete would otherwise stop at its first file and leave the half version behind.
      CleanupGuard cleanup;
      std::snprintf(text, sizeof text, "Hiba miatt a [%i.] verzió törlése:%s"_cp.c_str(), v,
                    (std::string(folder) + "\\").c_str());
      UpdateMessageAdd(4, text);
      FolderTreeDelete((std::string(folder) + "\\").c_str());
      return true;
    };
    if (DownloadDisc(serverFolder, static_cast<int>(index))) return discard();
    // The version's own Refresh.ini comes after all its discs, and the download stamps go into it
    // last, so a stamped file stands for a complete version.
    if (WebFileDownload(v, serverFolder, nullptr, "Refresh.ini", false, false)) return discard();
    char file[256];
    LocalVersionPath(v, "Refresh.ini", nullptr, file, sizeof file);
    const std::string now = UpdateStampTime();
    if (!WritePrivateProfileStringA("Download", "Time", now.c_str(), file) ||
        !WritePrivateProfileStringA("Download", "State", "Successfull", file)) {
      UpdateErrorAdd("[RP024]", RefreshTextFormatted(656, file));
      return discard();
    }
    // Set only after both stamps are on the disk, so the list in memory never claims more than the
    // store.
    r.downloaded = 1;
    std::snprintf(r.DownloadTime, sizeof r.DownloadTime, "%s", now.c_str());
  }
  return false;
}

bool DownloadDisc(const char* serverFolder, int versionIndex) {
  const VersionRecord& r = g_Store.versions[g_Store.current][versionIndex];
  const int v = versionIndex + 1;
  for (int d = 1; d <= kDiscs; ++d) {
    // discSelected is indexed from 1 but r.disc from 0, hence d and d - 1 for the same disc.
    if (!g_Store.discSelected[d] || r.disc[d - 1].size <= 0) continue;
    if (g_UpdateCancel) return true;
    char text[256], folder[256], url[256];
    std::snprintf(text, sizeof text, "     Disc [%i] Size=%i. letöltése:"_cp.c_str(), d, r.disc[d - 1].size);
    UpdateMessageAdd(2, text);
    LocalVersionPath(v, DiscFolder(d).c_str(), nullptr, folder, sizeof folder);
    if (!StoreFolderMake(folder, "[RP018]", 2)) return true;
    RemoteVersionUrl(v, serverFolder, DiscFolder(d).c_str(), DiscList(d).c_str(), url, sizeof url, false);
    HINTERNET request = nullptr;
    DWORD length = 0;
    if (WebFileOpen(g_Internet, &request, url, &length)) return true;
    std::string list(length, '\0');
    const bool failed = WebFileReadExact(request, url, list.data(), length);
    // The request is closed before the result of the reading is looked at, so a failed read does
    // not leave it open.
    if (!InternetCloseHandle(request)) {
      UpdateErrorAdd("[RP019]", RefreshTextFormatted(651, url));
      return true;
    }
    if (failed) return true;
    for (int c = 0; c < kComponents; ++c) {
      if (!g_Store.componentSelected[c] || !r.disc[d - 1].present[c]) continue;
      std::snprintf(text, sizeof text, "       [%s]=%i letöltése:"_cp.c_str(), kComponentNames[c],
                    r.disc[d - 1].componentSize[c]);
      UpdateMessageAdd(2, text);
      // The first missing number ends the component: with File1, File2 and File4 only two files
      // are fetched.
      for (int i = 1;; ++i) {
        std::string value = ListEntry(list, c, i);
        if (value == "*") break;
        value.erase(0, value.find_first_not_of(' '));
        // Leading blanks and one backslash go before the name is cut, so " \A.dl_ 120" gives
        // "A.dl_". A blank left in front would make the name empty.
        if (!value.empty() && value[0] == '\\') value.erase(0, 1);
        const std::string name = UpToSeparator(value);
        if (g_UpdateCancel || WebFileDownload(v, serverFolder, DiscFolder(d).c_str(), name.c_str(), true, true))
          return true;
      }
    }
    char listFile[256];
    LocalVersionPath(v, DiscFolder(d).c_str(), DiscList(d).c_str(), listFile, sizeof listFile);
    // The list is written from memory only after its files have arrived.
    FileBeside out(listFile);
    if (!out.Open() || !out.Write(list) || !out.Commit()) {
      UpdateErrorAdd("[RP024]", RefreshTextFormatted(656, listFile));
      return true;
    }
  }
  return false;
}

bool WebFileDownload(int version, const char* serverFolder, const char* subfolder, const char* fileName,
                     bool withoutVersion, bool progress) {
  // Names containing "ex_" or "dl_" come with a filler byte before each real one; other files are
  // stored as received.
  const bool filler = std::strstr(fileName, "ex_") || std::strstr(fileName, "dl_");
  char url[256], local[256];
  RemoteVersionUrl(version, serverFolder, subfolder, fileName, url, sizeof url, withoutVersion);
  HINTERNET request = nullptr;
  DWORD length = 0;
  if (WebFileOpen(g_Internet, &request, url, &length)) return true;
  // An error page of the server is not the file: storing it would install it.
  DWORD status = 0, statusSize = sizeof status;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusSize, nullptr) ||
      status != 200) {
    UpdateErrorAdd("[RP023]", RefreshTextFormatted(652, url));
    InternetCloseHandle(request);
    return true;
  }
  LocalVersionPath(version, subfolder, fileName, local, sizeof local);
  bool failed = false;
  {
    FileBeside out(local);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kTransferBlock]);
    if (!buffer) UpdateErrorAdd("[RP022]", RefreshTextFormatted(658, url));
    if (!buffer || !out.Open()) {
      InternetCloseHandle(request);
      return true;
    }
    // Lives outside the read loop because a block may end between a filler and its byte. After a
    // block of 3 bytes the flag is true, and the next block's first byte is kept.
    bool odd = false;  // a filler byte comes first
    for (;;) {
      DWORD read = 0;
      if (!InternetReadFile(request, buffer.get(), kTransferBlock, &read)) {
        UpdateErrorAdd("[RP023]", RefreshTextFormatted(652, url));
        failed = true;
        break;
      }
      // A successful read of zero bytes is how InternetReadFile tells the end of the file.
      if (read == 0) break;
      DWORD kept = read;
      if (filler) {
        // The kept bytes are moved forward within the same buffer: x A y B becomes A B with kept =
        // 2. The write position never passes the read position, so nothing unread is overwritten.
        kept = 0;
        for (DWORD i = 0; i < read; ++i, odd = !odd)
          if (odd) buffer[kept++] = buffer[i];
      }
      if (!out.Write(buffer.get(), kept)) {
        UpdateErrorAdd("[RP024]", RefreshTextFormatted(656, local));
        failed = true;
        break;
      }
      // Counted after removing the fillers, so a filled file of 4096 received bytes moves the bar
      // by 2048.
      g_Updater.bytesDownloaded += kept;
      if (progress) UpdateProgressAdvance(kept);
    }
    // Commit is reached only when every read and write succeeded.
    if (!failed && !out.Commit()) {
      UpdateErrorAdd("[RP024]", RefreshTextFormatted(656, local));
      failed = true;
    }
  }
  if (!failed) {
    UpdateMessageAdd(2, std::string("File=") + local);
    ++g_Updater.filesDownloaded;
  }
  if (!InternetCloseHandle(request)) {
    UpdateErrorAdd("[RP026]", RefreshTextFormatted(651, url));
    failed = true;
  }
  return failed;
}

bool InstallVersions(const char* serverFolder) {
  std::vector<VersionRecord>& list = g_Store.versions[g_Store.current];
  for (size_t index = 0; index < list.size(); ++index) {
    VersionRecord& r = list[index];
    // The older entries are passed over, and so are versions already installed. The rest go in
    // list order, and the first failure stops the later ones.
    if (r.older || r.installed) continue;
    if (g_UpdateCancel) return true;
    const int v = static_cast<int>(index) + 1;
    char text[128];
    std::snprintf(text, sizeof text, " A [%i.] verzió telepítése:"_cp.c_str(), v);
    UpdateMessageAdd(4, text);
    if (InstallVersion(v, serverFolder)) return true;
    const std::string now = UpdateStampTime();
    char file[256], olds[256];
    LocalVersionPath(v, "Refresh.ini", nullptr, file, sizeof file);
    LocalVersionPath(v, "Olds", "Refresh.ini", olds, sizeof olds);
    // The stamps go into two files: the version's own Refresh.ini and the one beside the kept old
    // files in "Olds". The version counts as installed only when all four writes succeed.
    for (const char* target : {static_cast<const char*>(file), static_cast<const char*>(olds)})
      if (!WritePrivateProfileStringA("Installation", "Time", now.c_str(), target) ||
          !WritePrivateProfileStringA("Installation", "State", "Successfull", target)) {
        UpdateErrorAdd("[RP013]", RefreshTextFormatted(656, target));
        return true;
      }
    r.installed = 1;
    std::snprintf(r.InstallTime, sizeof r.InstallTime, "%s", now.c_str());
  }
  return false;
}

namespace {

// Reads the version's stored Refresh.ini: disc 3 is looked up in section "Disc03". Any text after
// "Size" counts, even "0"; only an empty or missing value means no disc.
bool DiscHasSize(int version, int disc) {
  char file[256], size[32];
  LocalVersionPath(version, "Refresh.ini", nullptr, file, sizeof file);
  GetPrivateProfileStringA(("Disc" + DiscFolder(disc).substr(5)).c_str(), "Size", "", size, sizeof size, file);
  return size[0] != '\0';
}

struct InstallEntry {
  std::string destination;  // relative to the program folder
  std::string name;         // on the disc
};

constexpr char kRootMark[] = "\\TarvoWin32\\";

// The entries of a disc's list that go into the installation, in list order; false on
// a cancel.
bool InstallEntries(int version, int disc, std::vector<InstallEntry>& entries, bool installing) {
  char listFile[256];
  LocalVersionPath(version, DiscFolder(disc).c_str(), DiscList(disc).c_str(), listFile, sizeof listFile);
  const std::string list = FileText(listFile);
  for (int c = 0; c < kComponents; ++c) {
    if (!g_Store.componentSelected[c]) continue;
    for (int i = 1;; ++i) {
      const std::string value = ListEntry(list, c, i);
      if (value == "*") break;
      if (g_UpdateCancel) return false;
      // For "\A.dl_ \TarvoWin32\Bin\A.dll" the mark is at 7 and is 12 long, so the destination is
      // "Bin\A.dll" and the name "A.dl_". An entry without the mark is not installed.
      const size_t mark = value.find(kRootMark);
      if (mark == std::string::npos) continue;
      InstallEntry entry{value.substr(mark + sizeof kRootMark - 1), UpToSeparator(value.substr(1))};
      // The running updater cannot be replaced: its new file goes beside it for the
      // assistant. The store keeps the file under its downloaded name, so that the name
      // on the disc stays as it is.
      if (entry.destination == "Netrefresh.exe") {
        entry.destination = "Netrefresh.eee";
        // RestoreDisc passes false, so that reading the list for a rollback does not call for the
        // assistant again.
        if (installing) g_Updater.assistantPending = true;
      }
      entries.push_back(entry);
    }
  }
  return true;
}

}  // namespace

bool InstallVersion(int version, const char*) {
  if (g_UpdateCancel) return true;
  char olds[256];
  LocalVersionPath(version, "Olds", nullptr, olds, sizeof olds);
  if (!StoreFolderMake(olds, "[RP009]", 4)) return true;
  for (int d = 1; d <= kDiscs; ++d) {
    // InstallDisc returns false on success, so the loop goes on to the next disc; all below it is
    // the rollback.
    if (!g_Store.discSelected[d] || !DiscHasSize(version, d)) continue;
    if (!InstallDisc(version, d)) continue;
    // Needed before RestoreDisc: with the cancel still pending, InstallEntries would return a cut
    // list and some files would stay replaced.
    CleanupGuard cleanup;
    char text[160];
    std::snprintf(text, sizeof text, "Sikertelen frissítés miatt a [%i.] verzió előtti állapot visszaállítása!"_cp.c_str(),
                  version);
    UpdateMessageAdd(4, text);
    // All discs of the version are restored, not just the one that failed: if disc 2 fails, disc 1
    // has already replaced its files. For entries not reached and without a kept copy,
    // UpdateFileCopy finds no source and changes nothing.
    for (int r = 1; r <= kDiscs; ++r)
      if (g_Store.discSelected[r] && DiscHasSize(version, r)) RestoreDisc(version, r);
    FolderTreeDelete((std::string(olds) + "\\").c_str());
    return true;
  }
  return false;
}

bool InstallDisc(int version, int disc) {
  if (g_UpdateCancel) return true;
  char kept[256];
  LocalVersionPath(version, "Olds", DiscFolder(disc).c_str(), kept, sizeof kept);
  if (!StoreFolderMake(kept, "[RP010]", 4)) return true;
  std::vector<InstallEntry> entries;
  if (!InstallEntries(version, disc, entries, true)) return true;
  char source[256];
  for (const InstallEntry& entry : entries) {
    if (g_UpdateCancel) return true;
    const std::string installed = g_Updater.programFolder + entry.destination;
    // The installed file is kept in "Olds" before it is overwritten, as the rollback has no other
    // source. A file that is new with this version has nothing to keep, which is no failure.
    // Factor 0 leaves the bar still.
    if (UpdateFileCopy(false, installed.c_str(), (std::string(kept) + "\\" + entry.name).c_str(), 0)) return true;
    LocalVersionPath(version, DiscFolder(disc).c_str(), entry.name.c_str(), source, sizeof source);
    if (UpdateFileCopy(false, source, installed.c_str(), 1)) return true;
    ++g_Updater.filesInstalled;
  }
  return false;
}

void RestoreDisc(int version, int disc) {
  std::vector<InstallEntry> entries;
  // Built from the same list as the installation, so each kept file finds its way back to where it
  // came from.
  InstallEntries(version, disc, entries, false);
  char kept[256];
  for (const InstallEntry& entry : entries) {
    LocalVersionPath(version, "Olds", DiscFolder(disc).c_str(), kept, sizeof kept);
    const std::string keptFile = std::string(kept) + "\\" + entry.name;
    const std::string destination = g_Updater.programFolder + entry.destination;
    // A new updater of a version that is rolled back must not reach the assistant.
    if (entry.destination == "Netrefresh.eee" && GetFileAttributesA(keptFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
      DeleteFileA(destination.c_str());
      g_Updater.assistantPending = false;
      continue;
    }
    // Factor -1 moves the bar back by the bytes restored.
    UpdateFileCopy(false, keptFile.c_str(), destination.c_str(), -1);
  }
}

// `factor` is the bar's share per byte: 1 forward, 0 none, -1 back. True means failure; a source
// that cannot be opened counts as one only with `reportMissing`.
bool UpdateFileCopy(bool reportMissing, const char* source, const char* destination, int factor) {
  // About a megabyte, too much for a thread's stack. The nothrow form gives null instead of an
  // exception, which the test below relies on.
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBlock]);
  if (!buffer) {
    UpdateErrorAdd("[RP011]", RefreshTextFormatted(658, source));
    return true;
  }
  HANDLE in = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) {
    if (!reportMissing) return false;
    UpdateErrorAdd("[RP012]", RefreshTextFormatted(662, source));
    return true;
  }
  bool failed = false;
  {
    FileBeside out(destination);
    if (!out.Open()) {
      UpdateErrorAdd("[RP013]", RefreshTextFormatted(661, destination));
      CloseHandle(in);
      return true;
    }
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(in, buffer.get(), kCopyBlock, &read, nullptr)) {
        UpdateErrorAdd("[RP014]", RefreshTextFormatted(660, source));
        failed = true;
        break;
      }
      if (read == 0) break;
      if (!out.Write(buffer.get(), read)) {
        // A block shorter than the buffer is normally the file's last, and its failure gets its
        // own tag: of 2500000 bytes the third block has 452000.
        UpdateErrorAdd(read < kCopyBlock ? "[RP016]" : "[RP015]", RefreshTextFormatted(660, destination));
        failed = true;
        break;
      }
      // Widened before multiplying: -1 times an unsigned DWORD would wrap to a huge positive step
      // instead of a negative one.
      UpdateProgressAdvance(static_cast<int64_t>(factor) * read);
    }
    CloseHandle(in);
    if (!failed && !out.Commit()) {
      UpdateErrorAdd("[RP016]", RefreshTextFormatted(660, destination));
      failed = true;
    }
  }
  if (!failed) UpdateMessageAdd(4, std::string(source) + " -> " + destination);
  return failed;
}

// The folder must end with a backslash, since the search pattern and the names are appended
// directly. Subfolders are emptied and removed by recursion before their parent.
void FolderTreeDelete(const char* folder) {
  const std::string base = folder;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((base + "*.*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (g_UpdateCancel) {
        FindClose(find);
        return;
      }
      const std::string name = found.cFileName;
      // These two entries must be skipped, or the recursion would enter the folder itself or its
      // parent. The continue still runs FindNextFileA in the loop's condition.
      if (name == "." || name == "..") continue;
      const std::string path = base + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        FolderTreeDelete((path + "\\").c_str());
        continue;
      }
      DeleteFileA(path.c_str());
      UpdateMessageAdd(2, "Fájl törlése:"_cp.c_str() + path);
      // Takes back what the download added to the bar. Paths with ".ini" are left out, because the
      // lists and Refresh.ini were stored without moving it.
      if (path.find(".ini") == std::string::npos) UpdateProgressAdvance(-static_cast<int64_t>(found.nFileSizeLow));
    } while (FindNextFileA(find, &found));
    // The search handle must be closed first: while it is open, it holds the folder and would
    // hinder its removal.
    FindClose(find);
  }
  // A cancel inside a subfolder's call ends up here too, so no parent is removed after it.
  if (g_UpdateCancel) return;
  std::string self = base;
  // The trailing backslash goes before the removal. RemoveDirectoryA takes only an empty folder,
  // so a file that could not be deleted shows up as the failure message below.
  if (!self.empty() && self.back() == '\\') self.pop_back();
  if (RemoveDirectoryA(self.c_str()))
    UpdateMessageAdd(2, "Könyvtár törlése:"_cp.c_str() + self);
  else
    UpdateMessageAdd(2, "Nem lehet a könyvtárat törölni!:"_cp.c_str() + self);
}

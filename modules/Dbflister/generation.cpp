#include "dbflister_list_runs.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "docoutput/dbase_text_convert.h"
#include "dbf_lists.h"
#include "dbflister_state.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/path_component.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "message_box.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/progress_dialogs.h"
#include "moduleentry/project_open.h"
#include "paths.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kMessageNotCreated = 1750;
constexpr int kMessageBusy = 2;
constexpr int kLogFieldFolders = 510, kLogProjectFolder = 511;
constexpr int kLists[] = {kDeviceList, kCableList, kTerminalList};

struct RunState {
  std::atomic<int32_t> busy{0};
  std::atomic<int32_t> kind{0};
  // Total generation: the owner of its boxes, whether the settings add-on converts,
  // and in the project-folder mode one open file per list for the whole run.
  HWND owner = nullptr;
  bool generating = false;
  std::unique_ptr<docoutput::DbaseWriter> files[4];
  // The lists the dialog's run wrote whole, for the message line once it is over.
  std::vector<std::string> written;
};
RunState g_Run;

void NotCreated(const std::string& path, bool boxes) {
  if (boxes) {
    VolmarkBoxQuestion(g_Run.owner ? g_Run.owner : GetFocus(), ModuleResourceInstance(), kMessageNotCreated, path.c_str(),
                       16, 0);
    return;
  }
  char format[512] = "";
  if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), kMessageNotCreated, format, sizeof format) <= 0)
    std::strcpy(format, "%s");
  char line[1024];
  std::snprintf(line, sizeof line, format, path.c_str());
  HibaNaplo(0, line);
}

DWORD WINAPI DbfListGenerationThread(LPVOID) {
  docoutput::DbaseConvertOpen();
  g_Run.busy = 1;
  const int kind = g_Run.kind;
  for (int list : kLists) {
    if (list != kDeviceList && !WorkerKeepRunning()) break;
    if ((kind == kAllLists || kind == list) && DbfListOn(list) && DbfListWrite(list, true))
      g_Run.written.push_back(DbfListPath(DbflisterState().target, list));
  }
  docoutput::DbaseConvertClose();
  g_Run.busy = 0;
  g_Run.kind = 0;
  // The progress dialog closes once the worker's busy flag is clear.
  if (Worker().progressDialog) WorkerFinish(kWorkerEndedCommand);
  else Worker().busy = 0;
  return 0;
}

}  // namespace

std::string DbfOutputFolder(int target) {
  if (target == 1) {
    char folder[260] = "";
    FieldDirectoryGet(folder);
    return std::string(folder) + "\\";
  }
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\";
}

// The name typed in the dialog is one file name in the output folder, whatever it holds:
// a separator or ".." never leads the list out of the project.
std::string DbfListPath(int target, int kind) {
  const char* typed = DbfListName(kind);
  std::string name = PathComponentMake(std::string_view(typed, strnlen(typed, sizeof DbflisterState().deviceName)));
  if (name.empty()) name = kind == kDeviceList ? "Keszulek" : kind == kCableList ? "Kabel" : "Sorkapocs";
  return DbfOutputFolder(target) + name + ".Dbf";
}

bool DbfListWrite(int kind, bool boxes) {
  const std::string where = DbfListPath(DbflisterState().target, kind);
  docoutput::DbaseWriter file(DbfFieldsOf(kind), docoutput::DbaseDate::kUtc);
  if (!file.Create(where.c_str())) {
    NotCreated(where, boxes);
    return false;
  }
  GenerateListDbf(kind, file);
  if (!file.Finish()) {
    const DWORD error = file.Error() ? file.Error() : ERROR_WRITE_FAULT;
    if (boxes) FileWriteFailureTell(Worker().progressDialog, where, error);
    else HibaNaplo(0, FileWriteFailureText(where, error).c_str());
    return false;
  }
  return true;
}

namespace {

// The message line names the lists the run wrote: the first with its folder on this
// computer, the others (always in the same folder) by their names.
void WrittenListsTell() {
  const std::vector<std::string>& written = g_Run.written;
  if (written.empty()) return;
  std::string text = written.size() == 1 ? std::string("A dBASE-lista elkészült: "_cp)
                                          : std::string("A dBASE-listák elkészültek: "_cp);
  text += FilePlaceText(written.front());
  for (size_t i = 1; i < written.size(); ++i) {
    const size_t name = written[i].find_last_of('\\');
    text += ", " + written[i].substr(name == std::string::npos ? 0 : name + 1);
  }
  SetMessageText(text.c_str());
  MessageLine(32000, nullptr);
}

}  // namespace

bool DbfRunBusy() { return g_Run.busy != 0; }

void DbfListRunStart(HWND owner, int kind) {
  if (DbfRunBusy()) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kMessageBusy, nullptr, 48, 0);
    return;
  }
  g_Run.kind = kind;
  g_Run.owner = owner;
  g_Run.written.clear();
  WorkerKeepRunningSet(1);
  PageJobRun(owner, "DbflisterGenBox", DbfListGenerationThread, PageProgressDlgProc);
  WrittenListsTell();
}

extern "C" TARVO_EXPORT int32_t DbflisterGenMain(int32_t start, ApplDllVezMu* host, Ell* ell, HWND owner,
                                                 int32_t* target) {
  if (!start) {
    for (int list : kLists) {
      if (auto& file = g_Run.files[list]; file && file->IsOpen() && !file->Finish())
        HibaNaplo(0, FileWriteFailureText(DbfListPath(0, list), file->Error() ? file->Error() : ERROR_WRITE_FAULT).c_str());
      g_Run.files[list].reset();
    }
    WriteErrorSummary();
    if (g_Run.generating) docoutput::DbaseConvertClose();
    g_Run.generating = false;
    if (HINSTANCE& resources = ModuleResourceInstance()) {
      FreeLibrary(resources);
      resources = nullptr;
    }
    return 0;
  }
  g_Run.owner = owner;
  if (GenerationRecordsAccepted(host, ell, owner) != 0) return 1;
  char path[260] = "";
  SetSystemRcName("\\TarvoWin32\\Volmark\\Dbflister", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (!resources) {
    ModuleShell().messageBox(owner, path, "LoadLibrary ERROR", 16);
    return 1;
  }
  ModuleResourceInstance() = resources;
  DbflisterStateDefaults(resources);
  DbflisterStateLoad();
  if (target) *target = DbflisterState().target;
  // The module's log lines go into the log of the running analysis.
  ErrorLogFollowAnalysis(ModuleSettingsRecord());
  docoutput::DbaseTextConvertSettingsRead();
  docoutput::DbaseConvertOpen();
  g_Run.generating = true;
  // The lists go into the project's folders as the shell names them: the module is not
  // started, so nothing else gives it the project and the age of its field folders.
  ProjectFromSystemPaths();
  FieldProject().versionCode = ell->ProjectDataVersion;
  if (DbflisterState().target == 0) {
    for (int list : kLists) {
      if (!DbfListOn(list)) continue;
      const std::string where = DbfListPath(0, list);
      g_Run.files[list] = std::make_unique<docoutput::DbaseWriter>(DbfFieldsOf(list), docoutput::DbaseDate::kUtc);
      if (!g_Run.files[list]->Create(where.c_str())) {
        NotCreated(where, false);
        g_Run.files[list].reset();
      }
    }
  }
  return 0;
}

extern "C" TARVO_EXPORT void TotalisGeneralasVegrehajtas(const PlaceRecord* places, int32_t placeCount,
                                                         const char* fieldNames, const uint8_t*) {
  GenerationFieldTakeOver(places, placeCount, fieldNames);
  const int32_t target = DbflisterState().target;
  HibaNaplo(0, ModuleString(target == 1 ? kLogFieldFolders : kLogProjectFolder, "dBASE listák").c_str());
  for (int list : kLists) {
    if (list != kDeviceList && !WorkerKeepRunning()) break;
    if (!DbfListOn(list)) continue;
    if (target == 1) {
      DbfListWrite(list, false);
    } else if (auto& file = g_Run.files[list]; file && file->IsOpen()) {
      GenerateListDbf(list, *file);
    }
  }
}

// Shared set-up of the fuzz targets of the module library and the modules: a private
// temporary drive holding Segbase's message library from the build, a started manager
// whose reports go nowhere, the module's log and error list silenced, every box answered,
// and the project "Minta" in "C:\Data\" with its field 1 current and writable, in whose
// folder the targets put the bytes as the file a reader opens.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/module_log.h"
#include "seed_corpus.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

// A broken invariant stops the run like a sanitizer report, naming the check that failed.
#define FUZZ_CHECK(condition)                                               \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      __builtin_trap();                                                     \
    }                                                                       \
  } while (0)

namespace module_fuzz {

inline int AnswerBoxes(const char*, const char*, UINT type, void*) {
  return (type & 7) == MB_YESNO || (type & 7) == MB_YESNOCANCEL ? IDNO : IDOK;
}

inline void IgnoreReport(int, const char*) {}

// The drive; started once per process and removed when it ends.
inline TempDrive& Started() {
  static TempDrive* drive = [] {
    auto* d = new TempDrive;
    if (d->folder().empty()) abort();
    namespace fs = std::filesystem;
    fs::create_directories(d->Linux("TarvoWin32/Tmp"));
    fs::create_directories(d->Linux("TarvoWin32/UserSettings"));
    fs::create_directories(d->Linux("Data/Minta.All/MEZO__1"));
    std::error_code e;
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", d->Linux("TarvoWin32/SegbaseRc.dll"),
                  e);
    if (e || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) abort();
    AutomationSetMessageBoxPolicy(AnswerBoxes, nullptr);
    modulekit::ModuleSystemLogSet([](const char*, const char*) {});
    modulekit::ModuleErrorListSet([](int, const char*) {});
    std::atexit([] {
      DataBaseStop();
      delete drive;
    });
    return d;
  }();
  DataBaseSetErrorMapping(IgnoreReport);
  // The boxes and beeps of refused files pile up in the log otherwise.
  AutomationLogClear();
  return *drive;
}

// The project and its current field as an open project on the drive has them.
inline void ProjectOpenWithFieldOne() {
  Started();
  modulekit::FieldProject() = modulekit::FieldProjectState{};
  std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(modulekit::FieldProject().projectName, "Minta");
  modulekit::FieldProject().versionCode = 39;
  modulekit::FieldUnit() = modulekit::FieldUnitState{};
  modulekit::FieldUnit().currentField = 1;
  modulekit::FieldUnit().fieldOpen = 1;
  modulekit::FieldUnit().fieldWritable = 1;
  modulekit::ProjectState().projectOpen = 1;
  modulekit::ProjectState().projectWritable = 1;
  modulekit::ProjectSettingsDefaults(modulekit::CurrentProjectSettings());
}

// Writes the bytes as the drive-relative file ("Data/Minta.All/MEZO__1/x.Inf").
inline void WriteDriveFile(const std::string& relative, const uint8_t* data, size_t size) {
  // The file's folder is made on the drive first: a fresh drive holds only the
  // installation's own folders.
  const std::filesystem::path path = Started().Linux(relative);
  std::error_code made;
  std::filesystem::create_directories(path.parent_path(), made);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::perror(relative.c_str());
    abort();
  }
  if (size && std::fwrite(data, 1, size, out) != size) abort();
  if (std::fclose(out) != 0) abort();
}

// The drive-relative file as a seed of the corpus.
inline void CopyToCorpus(const std::string& corpus, const std::string& relative, const char* seedName) {
  CopyFileToCorpus(corpus, Started().Linux(relative), seedName);
}

// A text field that ends inside itself.
template <size_t N>
bool Ended(const char (&text)[N]) {
  return std::memchr(text, 0, N) != nullptr;
}

}  // namespace module_fuzz

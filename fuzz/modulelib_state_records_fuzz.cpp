// Fuzzes the readers of the state records: the bytes are the settings record saved whole
// (the user's default "Project.Sta" and the project's own), read at a project's open with
// its upgrade of older versions and its range checks; the field state "Mezo.Sta" and the
// read-only project's temporary copy; and the base's system state file. Whatever the
// bytes, the settings record leaves the load with blocks its own checks accept, a field
// state is marked loaded, and the system state keeps its run-time slots.
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "base_state.h"
#include "module_fuzz_base.h"
#include "moduleentry/project_open.h"
#include "stores/project_records.h"
#include "system_state_file.h"

using namespace modulekit;
using namespace modulelib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  std::filesystem::create_directories(Started().Linux("TarvoWin32/UserSettings"));
  std::filesystem::create_directories(Started().Linux("TarvoWin32/Tmp/Minta.All"));
  for (const char* file : {"TarvoWin32/UserSettings/Project.Sta", "Data/Minta.All/Minta.Sta",
                           "Data/Minta.All/MEZO__1/Mezo.Sta", "TarvoWin32/Tmp/Minta.All/Project.Sta",
                           "TarvoWin32/SystemState.Sta"})
    WriteDriveFile(file, data, size);

  ProjectState().projectStateLoaded = 0;
  ProjectStateLoad();
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  FUZZ_CHECK(!WireSettingsCheck(settings) && !PageStyleCheck(settings));
  // Read-only: the temporary copy gives the current field and the view.
  ProjectState().projectWritable = 0;
  ProjectState().projectStateLoaded = 0;
  ProjectStateLoad();
  FUZZ_CHECK(!WireSettingsCheck(settings) && !PageStyleCheck(settings));
  FUZZ_CHECK(settings.viewOption != 0);

  ProjectState().fieldStateLoaded = 0;
  FieldStateLoad(CurrentFieldState());
  FUZZ_CHECK(CurrentFieldState().changed == 255);

  static BaseState state;
  std::memset(&state, 0, sizeof state);
  state.GroupHeaderBuffer = 0x1234;
  state.MaximumAddress = 77;
  if (SystemStateFileRead("C:\\TarvoWin32\\SystemState.Sta", state) == SystemStateFileResult::Loaded)
    FUZZ_CHECK(state.GroupHeaderBuffer == 0x1234 && state.MaximumAddress == 77);
  return 0;
}

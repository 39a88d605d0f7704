// Prefsmith: the settings program of the main ini file. Its texts, dialogs and picture
// are in PrefsmithRc.dll beside it.
#include <string>

#include "platform_paths.h"
#include "settings_program.h"

int main(int argc, char** argv) {
  // "--root <folder>": the Linux folder that stands for the drive, as the host takes it.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--root" && !PlatformSetDriveRoot(argv[i + 1])) return 2;
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder.erase(folder.find_last_of('\\') + 1);
  HINSTANCE resources = LoadLibraryA((folder + "PrefsmithRc.dll").c_str());
  if (!resources) return 2;
  const int result = SettingsWinMain(resources, path, SW_SHOWNORMAL);
  FreeLibrary(resources);
  return result;
}

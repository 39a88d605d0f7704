// Netrefresh, the web updater (C:\TarvoWin32\Netrefresh.exe). Its texts, dialogs and
// icons are in NetrefreshRc.dll beside it.
#include <string>

#include "platform_paths.h"
#include "updater_frame.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--root" && i + 1 < argc) {
      if (!PlatformSetDriveRoot(argv[++i])) return 2;
      continue;
    }
    commandLine += (commandLine.empty() ? "" : " ") + argument;
  }
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder.erase(folder.find_last_of('\\') + 1);
  HINSTANCE resources = LoadLibraryA((folder + "NetrefreshRc.dll").c_str());
  if (!resources) return 2;
  const int result = UpdaterWinMain(GetModuleHandleA(nullptr), resources, commandLine.c_str(), SW_HIDE);
  FreeLibrary(resources);
  return result;
}

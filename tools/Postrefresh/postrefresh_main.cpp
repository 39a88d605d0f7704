// Postrefresh: the update assistant, started by the web updater as it ends. Its texts,
// icon and clip are in PostrefreshRc.dll beside it.
#include <string>

#include "assistant.h"
#include "platform_paths.h"

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--root" && !PlatformSetDriveRoot(argv[i + 1])) return 2;
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder.erase(folder.find_last_of('\\') + 1);
  if (folder.size() > 255) return 2;
  HINSTANCE resources = LoadLibraryA((folder + "PostrefreshRc.dll").c_str());
  if (!resources) return 2;
  const int result = AssistantWinMain(resources, folder.c_str(), SW_SHOWNORMAL);
  FreeLibrary(resources);
  return result;
}

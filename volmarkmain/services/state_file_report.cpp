// The designer's word on a state file that cannot be written. The record keeps its
// change flag and the next save writes it again, so the box comes once a file and
// session, not at every save that fails again.
#include <cctype>
#include <set>
#include <string>

#include "context/shell_context.h"
#include "platform_paths.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr int32_t kStateFileNotWritten = 1011;
constexpr int32_t kStopIcon = 16;

// The files already told, by their upper-cased names: Windows names match in any case.
std::set<std::string>& Told() {
  static std::set<std::string> told;
  return told;
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void StateFileWriteFailed(const char* path) {
  if (!path || !path[0]) return;
  std::string key = path;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!Told().insert(key).second) return;
  HWND owner = ShellMainWindow() ? ShellMainWindow() : GetDesktopWindow();
  // Named by its place on this computer, where the designer's file manager finds it.
  const std::string shown = PlatformShownPlace(path);
  VolmarkBoxQuestion(owner, ShellResources(), kStateFileNotWritten, shown.c_str(), kStopIcon, 0);
}

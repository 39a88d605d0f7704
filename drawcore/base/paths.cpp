// The path builders every deliverable uses: root-relative paths, help files and
// resource libraries under the installation root. They never write past the given
// size: they fall back to a shorter form or to an empty text with a beep.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base_messages.h"
#include "context.h"
#include "paths.h"

using namespace drawbase;

namespace {

// Writes the pieces when all of them with the terminating zero fit.
bool Compose(char* buffer, int32_t size, std::initializer_list<const char*> parts) {
  size_t total = 0;
  for (const char* p : parts) total += std::strlen(p);
  if (total + 1 > static_cast<size_t>(size)) return false;
  buffer[0] = '\0';
  for (const char* p : parts) std::strcat(buffer, p);
  return true;
}

void Refuse(char* buffer, int32_t size) {
  if (size > 0) buffer[0] = '\0';
  MessageBeep(MB_OK);
}

const char* WithoutLeadingBackslashes(const char* path) {
  while (*path == '\\') ++path;
  return path;
}

}  // namespace

TARVO_EXPORT void InsertDriveName(const char* path, char* buffer, int32_t size) {
  if (!path || !buffer) return;
  const char* root = Host()->InstallationRoot;
  // The whole path counts, its leading backslashes too, though they are dropped.
  if (std::strlen(root) + std::strlen(path) < static_cast<size_t>(size)) {
    Compose(buffer, size, {root, WithoutLeadingBackslashes(path)});
    return;
  }
  if (Compose(buffer, size, {path})) return;
  Refuse(buffer, size);
}

TARVO_EXPORT void SetSystemHelpName(const char* name, char* buffer, int32_t size) {
  if (!name || !buffer) return;
  ApplDllVezMu* host = Host();
  char language[sizeof host->HelpLanguageFolder + 1] = {};
  std::memcpy(language, host->HelpLanguageFolder, sizeof host->HelpLanguageFolder);
  const char* root = host->InstallationRoot;
  if (language[0] &&
      Compose(buffer, size, {root, "TarvoWin32\\Help\\", language, "\\", name, ".chm"}))
    return;
  if (Compose(buffer, size, {root, "TarvoWin32\\Help\\", name, ".chm"})) return;
  Refuse(buffer, size);
}

TARVO_EXPORT void SetSystemRcName(const char* name, char* buffer, int32_t size) {
  if (!name || !buffer) return;
  ApplDllVezMu* host = Host();
  char suffix[sizeof host->RcLanguageSuffix + 1] = {};
  std::memcpy(suffix, host->RcLanguageSuffix, sizeof host->RcLanguageSuffix);
  if (Compose(buffer, size,
              {host->InstallationRoot, WithoutLeadingBackslashes(name), suffix, "Rc.dll"}))
    return;
  if (Compose(buffer, size, {name, suffix, "Rc.dll"})) return;
  Refuse(buffer, size);
}

TARVO_EXPORT void FullArcFromRect(double* x1, double* y1, double* x2, double* y2) {
  if (!x1 || !y1 || !x2 || !y2) return;
  const double left = *x1 < *x2 ? *x1 : *x2;
  const double right = *x1 < *x2 ? *x2 : *x1;
  const double bottom = *y1 < *y2 ? *y1 : *y2;
  const double top = *y1 < *y2 ? *y2 : *y1;
  const double middle = (bottom + top) / 2.0;
  State().Arc = ArcBlock{left, bottom, right, top, right, middle, right, middle};
}

namespace drawbase {

void HelpTopicShow(const char* helpName, int32_t topic) {
  char path[MAX_PATH] = {};
  SetSystemHelpName(helpName, path, sizeof path);
  if (path[0]) HtmlHelpA(GetDesktopWindow(), path, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

}  // namespace drawbase

// The drive root that Windows paths map onto, and the mapping itself. Every drive
// letter but Z: names the installation drive; Z: is the Linux file system itself.
// Components are looked up case-insensitively; texts are CP1250 on the Windows side
// and UTF-8 on the Linux side.
#pragma once

#include <cstddef>

#include "tarvo_export.h"

// The Linux folder standing for the installation drive: $TARVO_DRIVE_ROOT, or the
// build's root folder.
TARVO_EXPORT const char* PlatformDriveRoot(void);
// Points the drive at another folder (tests, the host's command line); null restores
// the default. The folder must exist.
TARVO_EXPORT int PlatformSetDriveRoot(const char* linuxFolder);

// Maps a Windows path (CP1250; drive letter, '\' or '/' separators, relative to the
// current folder) to a Linux path (UTF-8). Existing components are matched without
// regard to case; the rest keep the case given. Returns the length written, or 0 when
// the path is empty, malformed or does not fit (GetLastError tells which).
TARVO_EXPORT size_t PlatformMapPath(const char* windowsPath, char* linuxPath, size_t size);

// The reverse: a Linux path to the Windows path the system would use for it (C:\...
// below the drive root, Z:\... elsewhere). Returns the length written, or 0.
TARVO_EXPORT size_t PlatformWindowsPath(const char* linuxPath, char* windowsPath, size_t size);

#ifdef __cplusplus
#include <string>
// C++ convenience for platform and host code; empty string on failure.
inline std::string PlatformMapPathStr(const char* windowsPath) {
  char buf[4096];
  const size_t n = PlatformMapPath(windowsPath, buf, sizeof buf);
  return std::string(buf, n);
}

#include <cstdlib>
#include <filesystem>
// A file's place on this computer as the designer is shown it (UTF-8): the whole path,
// with the home folder as "~", as a desktop's file manager and shell name it.
inline std::string PlatformShownPath(const std::string& linuxPath) {
  std::error_code ignored;
  std::string shown = std::filesystem::absolute(linuxPath, ignored).lexically_normal().string();
  const char* home = std::getenv("HOME");
  if (home && *home) {
    std::string prefix = std::filesystem::path(home).lexically_normal().string();
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    if (prefix != "/" && shown.compare(0, prefix.size(), prefix) == 0) shown = "~/" + shown.substr(prefix.size());
  }
  return shown;
}

#include "cp1250.h"
// The place of the drive's file `windowsPath` as the designer is shown it, in CP1250 for
// the system's own texts: a box or a status line names a file where the designer's file
// manager finds it, which the drive's Windows path does not name.
inline std::string PlatformShownPlace(const char* windowsPath) {
  return cp1250::FromUtf8(PlatformShownPath(PlatformMapPathStr(windowsPath)));
}

#include <cstring>
// The text a box or a status line fills in, as the designer is shown it: an argument that
// is a drive path as a whole names a file or folder, and is shown by its place on this
// computer; any other text, and a path that does not map, stays as it is.
inline std::string PlatformShownArgument(const char* text) {
  if (!text) return "";
  const unsigned char drive = static_cast<unsigned char>(text[0]) | 0x20;
  const bool drivePath = drive >= 'a' && drive <= 'z' && text[1] == ':' && (text[2] == '\\' || text[2] == '/') &&
                         !std::strpbrk(text, "\r\n\t");
  if (!drivePath) return text;
  const std::string linuxPath = PlatformMapPathStr(text);
  return linuxPath.empty() ? std::string(text) : cp1250::FromUtf8(PlatformShownPath(linuxPath));
}
#endif

#include "update_store.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "cp1250.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "update_state.h"

UpdateStore g_Store;

const char* const kComponentNames[kComponents] = {"Setup", "Systems", "Drawings", "Blocks",
                                                  "Projects", "Datas", "Help"};

namespace {

constexpr int kSetup = 0, kSystems = 1, kDatas = 5, kHelp = 6;

const char* const kLocalFolders[kUpdateParts] = {"System", "Symbols", "Manufacturers"};
const char* const kServerFolders[kUpdateParts] = {kEditionName, "Symbols", "Manufacturers"};
const char* const kInstallFiles[kUpdateParts] = {"Service\\Install.ini", "Symbols\\Install.ini",
                                                 "Manufacturers\\Install.ini"};

const char* PartLabel(int part) {
  static const char* const labels[kUpdateParts] = {"Rendszer", "Minősített Szimbólumok"_cp.c_str(),
                                                   "'Gyártó' adatbázis"_cp.c_str()};
  return labels[part];
}

const char* PartNeedsText(int part) {
  static const char* const texts[kUpdateParts] = {"-Rendszerhez-", "-Minősített szimbólumokhoz-"_cp.c_str(),
                                                  "-Gyártói adatbázisokhoz-"_cp.c_str()};
  return texts[part];
}

std::string Cut(std::string s, size_t size) {
  if (s.size() >= size) s.resize(size - 1);
  return s;
}

void CopyText(char* to, size_t size, const char* from) {
  const size_t length = std::min(std::strlen(from), size - 1);
  std::memcpy(to, from, length);
  to[length] = '\0';
}

std::string IniRead(const char* section, const char* key, const char* file) {
  char value[256] = "";
  GetPrivateProfileStringA(section, key, "", value, sizeof value, file);
  return value;
}

bool Exists(const std::string& path, bool folder) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

// 0 made, 1 there already, -1 failed.
int FolderMake(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return 0;
  return GetLastError() == ERROR_ALREADY_EXISTS ? 1 : -1;
}

std::string DiscSection(int disc) {
  char section[16];
  std::snprintf(section, sizeof section, "Disc%02i", disc);
  return section;
}

}  // namespace

bool UpdatePartSwitchedOn(int part) {
  const RefreshParts& parts = g_Refresh.parts;
  return part == 0 ? (parts.systems || parts.help) : part == 1 ? parts.symbols.load() : parts.manufacturers.load();
}

const char* UpdatePartServerFolder(int part) { return kServerFolders[part]; }
const char* UpdatePartLocalFolder(int part) { return kLocalFolders[part]; }

void UpdateStoreClear() {
  for (auto& list : g_Store.versions) list.clear();
}

std::string UpdateStampTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  char text[64];
  std::snprintf(text, sizeof text, "%d.%02d.%02d. %02d:%02d:%02d'", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return text;
}

void SelectUpdatePart(int part) {
  g_Store.current = part;
  for (bool& d : g_Store.discSelected) d = false;
  for (bool& c : g_Store.componentSelected) c = false;
  g_Store.discSelected[1] = true;
  g_Store.componentSelected[kSetup] = true;
  if (part == 0) {
    g_Store.discSelected[3] = true;
    if (kEditionNumber > 1) g_Store.discSelected[12] = true;
    if (kEditionNumber == 6) g_Store.discSelected[13] = true;
    g_Store.componentSelected[kSystems] = g_Refresh.parts.systems;
    g_Store.componentSelected[kHelp] = g_Refresh.parts.help;
  } else if (kEditionNumber > 1) {
    g_Store.discSelected[part == 1 ? 14 : 15] = true;
    g_Store.componentSelected[kDatas] = true;
  }
}

void LocalVersionPath(int version, const char* a, const char* b, char* output, size_t size) {
  char number[32];
  std::snprintf(number, sizeof number, "Version_%04i", version);
  std::string path = g_Updater.programFolder + kStoreFolder + "\\" + kLocalFolders[g_Store.current] + "\\" + number;
  if (a) path += std::string("\\") + a;
  if (b) path += std::string("\\") + b;
  CopyText(output, size, Cut(path, 256).c_str());
}

void RemoteVersionUrl(int version, const char* serverFolder, const char* a, const char* b, char* output, size_t size,
                      bool withoutVersion) {
  std::string url = UpdateFolderUrl(g_UpdateSecure) + serverFolder;
  if (!withoutVersion) {
    char number[32];
    std::snprintf(number, sizeof number, "/Version_%04i", version);
    url += number;
  }
  if (a) url += std::string("/") + a;
  if (b) url += std::string("/") + b;
  CopyText(output, size, Cut(url, 256).c_str());
}

bool BufferIniRead(const char* section, const char* key, char* output, size_t outputSize, const char* text,
                   size_t textLength) {
  CopyText(output, outputSize, "*");
  const std::string header = std::string("[") + section + "]";
  const size_t keyLength = std::strlen(key);
  bool inSection = false;
  size_t at = 0;
  while (at < textLength) {
    size_t end = at;
    while (end < textLength && !(text[end] == '\r' && end + 1 < textLength && text[end + 1] == '\n')) ++end;
    std::string line(text + at, end - at);
    if (line.size() > 255) line.resize(255);
    at = end + 2;
    if (!inSection) {
      if (line.compare(0, header.size(), header) == 0) {
        if (keyLength == 0) return true;
        inSection = true;
      }
      continue;
    }
    if (!line.empty() && line[0] == '[') return false;
    if (line.compare(0, keyLength, key) != 0) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    size_t from = equals + 1;
    if (from < line.size() && line[from] == ' ') ++from;
    CopyText(output, outputSize, line.c_str() + from);
    return true;
  }
  return false;
}

bool ScanLocalVersions() {
  if (g_UpdateCancel) return true;
  const int part = g_Store.current;
  const std::string store = g_Updater.programFolder + kStoreFolder;
  const std::string partFolder = store + "\\" + kLocalFolders[part];
  int made = 1;
  for (const std::string& folder : {store, partFolder}) {
    made = FolderMake(folder);
    if (made < 0) {
      const std::string text = RefreshTextFormatted(657, folder);
      UpdateErrorAdd("[RP001]", text);
      UpdateMessageAdd(4, text);
      return true;
    }
  }
  if (made == 0) {
    UpdateMessageAdd(4, RefreshTextFormatted(663, partFolder));
    PartState& state = g_Store.state[part];
    state = {};
    state.newFolder = 1;
    const std::string file = g_Updater.programFolder + kInstallFiles[part];
    state.NextSubVersion = static_cast<int32_t>(GetPrivateProfileIntA("System", "NextSubVersion", 0, file.c_str()));
    CopyText(state.CadSystem, sizeof state.CadSystem, IniRead("System", "CadSystem", file.c_str()).c_str());
    CopyText(state.Version, sizeof state.Version, IniRead("System", "Version", file.c_str()).c_str());
    g_Store.versionCounter[part] = 1;
    return false;
  }
  for (int v = 1;; ++v) {
    char path[256];
    LocalVersionPath(v, nullptr, nullptr, path, sizeof path);
    if (!Exists(path, true)) {
      g_Store.versionCounter[part] = v;
      g_Store.lastDownloaded[part] = v - 1;
      char text[512];
      std::snprintf(text, sizeof text, "A letöltött verziók száma: [%s]=%i, ebből már telepítve:%i."_cp.c_str(),
                    PartLabel(part), v - 1, g_Store.installedNumber[part]);
      UpdateMessageAdd(4, text);
      return false;
    }
    g_Store.versionCounter[part] = v;
    if (Exists(std::string(path) + "\\Olds", true)) g_Store.installedNumber[part] = v;
    if (ReadLocalVersionState()) return true;
    g_Store.versions[part].push_back(g_Store.work);
  }
}

bool ReadLocalVersionState() {
  const int part = g_Store.current;
  VersionRecord& r = g_Store.work;
  r = {};
  char file[256];
  LocalVersionPath(g_Store.versionCounter[part], "Refresh.ini", nullptr, file, sizeof file);
  CopyText(r.CadSystem, sizeof r.CadSystem, IniRead("System", "CadSystem", file).c_str());
  CopyText(r.Version, sizeof r.Version, IniRead("System", "Version", file).c_str());
  if (IniRead("System", "OlderVersion", file) == "Yes") {
    r.older = 1;
    g_Store.installedNumber[part] = g_Store.versionCounter[part];
  }
  const std::string downloaded = IniRead("Download", "Time", file);
  if (!downloaded.empty()) {
    r.downloaded = 1;
    CopyText(r.DownloadTime, sizeof r.DownloadTime, downloaded.c_str());
  }
  const std::string installed = IniRead("Installation", "Time", file);
  if (!installed.empty()) {
    r.installed = 1;
    CopyText(r.InstallTime, sizeof r.InstallTime, installed.c_str());
  }
  for (int d = 1; d <= kDiscs; ++d) {
    if (g_UpdateCancel) return true;
    if (!g_Store.discSelected[d]) continue;
    const std::string section = DiscSection(d);
    const std::string size = IniRead(section.c_str(), "Size", file);
    if (size.empty()) continue;
    DiscEntry& disc = r.disc[d - 1];
    disc.size = std::atoi(size.c_str());
    for (int c = 0; c < kComponents; ++c) {
      if (!g_Store.componentSelected[c]) continue;
      const std::string value = IniRead(section.c_str(), kComponentNames[c], file);
      if (value.empty()) continue;
      disc.componentSize[c] = std::atoi(value.c_str());
      disc.present[c] = 1;
    }
  }
  return false;
}

bool ReadRemoteVersionState(HINTERNET, const char*, char* buffer, DWORD contentLength) {
  VersionRecord& r = g_Store.work;
  r = {};
  char value[256];
  if (!BufferIniRead("System", "CadSystem", value, sizeof value, buffer, contentLength)) return true;
  CopyText(r.CadSystem, sizeof r.CadSystem, value);
  if (!BufferIniRead("System", "Version", value, sizeof value, buffer, contentLength)) return true;
  CopyText(r.Version, sizeof r.Version, value);
  for (int d = 1; d <= kDiscs; ++d) {
    const std::string section = DiscSection(d);
    if (!g_Store.discSelected[d] || !BufferIniRead(section.c_str(), "", value, sizeof value, buffer, contentLength))
      continue;
    DiscEntry& disc = r.disc[d - 1];
    int32_t sum = 0;
    for (int c = 0; c < kComponents; ++c) {
      if (!g_Store.componentSelected[c] ||
          !BufferIniRead(section.c_str(), kComponentNames[c], value, sizeof value, buffer, contentLength))
        continue;
      disc.componentSize[c] = std::atoi(value);
      disc.present[c] = 1;
      sum += disc.componentSize[c];
    }
    if (sum > 0) disc.size = sum;
  }
  return false;
}

bool ScanRemoteVersions(HINTERNET internet, const char* serverFolder) {
  const int part = g_Store.current;
  for (;;) {
    if (g_UpdateCancel) return true;
    const int v = g_Store.versionCounter[part];
    char url[256];
    RemoteVersionUrl(v, serverFolder, nullptr, nullptr, url, sizeof url, false);
    HINTERNET folder = InternetOpenUrlA(internet, url, nullptr, 0,
                                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTH, 0);
    if (!folder) {
      // What the server answered, when it answered at all, says why.
      std::string text = RefreshTextFormatted(650, url);
      char response[256] = "";
      DWORD error = 0, size = sizeof response;
      if (InternetGetLastResponseInfoA(&error, response, &size) && size > 0) text += std::string(" ") + response;
      UpdateErrorAdd("[RP003]", text);
      UpdateMessageAdd(2, text);
      return true;
    }
    if (!InternetCloseHandle(folder)) UpdateErrorAdd("[RP006]", RefreshTextFormatted(651, url));
    RemoteVersionUrl(v, serverFolder, "Refresh.ini", nullptr, url, sizeof url, false);
    HINTERNET request = nullptr;
    DWORD length = 0;
    if (WebFileOpen(internet, &request, url, &length)) return true;
    if (length == 0) {
      if (!InternetCloseHandle(request)) UpdateErrorAdd("[RP007]", RefreshTextFormatted(651, url));
      g_Store.versionCounter[part] = v - 1;
      return false;
    }
    std::string buffer(length, '\0');
    const bool failed = WebFileReadExact(request, url, buffer.data(), length);
    InternetCloseHandle(request);
    if (failed || ReadRemoteVersionState(request, serverFolder, buffer.data(), length)) return true;
    g_Store.versions[part].push_back(g_Store.work);
    g_Store.versionCounter[part] = v + 1;
  }
}

bool CreateOlderVersion() {
  const int part = g_Store.current;
  PartState& state = g_Store.state[part];
  std::vector<VersionRecord>& list = g_Store.versions[part];
  if (!state.newFolder || list.empty()) return false;
  int candidate = 0, result = -1;
  for (size_t k = 1; k <= list.size(); ++k) {
    if (std::strcmp(list[k - 1].Version, state.Version) != 0) continue;
    candidate = static_cast<int>(k) + 1;
    if (candidate == state.NextSubVersion) {
      result = state.NextSubVersion;
      break;
    }
  }
  if (result < 0) {
    if (state.NextSubVersion == 0)
      result = candidate;
    else
      result = candidate ? candidate : state.NextSubVersion;
    result = std::min(result, static_cast<int>(list.size()) + 1);
  }
  const std::string now = UpdateStampTime();
  char number[16];
  std::snprintf(number, sizeof number, "%i", result);
  for (int v = 1; v < result; ++v) {
    if (g_UpdateCancel) return true;
    char text[128];
    std::snprintf(text, sizeof text, " A [%i.] OLDER verzió létrehozása:"_cp.c_str(), v);
    UpdateMessageAdd(2, text);
    char folder[256], file[256];
    LocalVersionPath(v, nullptr, nullptr, folder, sizeof folder);
    const int made = FolderMake(folder);
    if (made < 0) {
      UpdateErrorAdd("[RP002]", RefreshTextFormatted(657, folder));
      return true;
    }
    if (made == 0) UpdateMessageAdd(2, RefreshTextFormatted(663, folder));
    VersionRecord& r = list[v - 1];
    LocalVersionPath(v, "Refresh.ini", nullptr, file, sizeof file);
    const bool written = WritePrivateProfileStringA("System", "CadSystem", r.CadSystem, file) &&
                         WritePrivateProfileStringA("System", "Version", r.Version, file) &&
                         WritePrivateProfileStringA("System", "OlderVersion", "Yes", file) &&
                         WritePrivateProfileStringA("Download", "Time", now.c_str(), file) &&
                         WritePrivateProfileStringA("Download", "State", "Successfull", file) &&
                         WritePrivateProfileStringA("Installation", "Time", now.c_str(), file) &&
                         WritePrivateProfileStringA("Installation", "State", "Successfull", file) &&
                         WritePrivateProfileStringA("System", "OlderVersionNumber", number, file);
    if (!written) {
      UpdateErrorAdd("[RP002]", RefreshTextFormatted(656, file));
      return true;
    }
    r.older = r.downloaded = r.installed = 1;
    CopyText(r.DownloadTime, sizeof r.DownloadTime, now.c_str());
    CopyText(r.InstallTime, sizeof r.InstallTime, now.c_str());
  }
  return false;
}

bool PendingUpdateTotals(char* text, size_t size) {
  g_Store.bytesToDownload = g_Store.bytesToInstall = 0;
  std::string parts;
  for (int part = 0; part < kUpdateParts; ++part) {
    g_Store.needsUpdate[part] = false;
    for (const VersionRecord& r : g_Store.versions[part]) {
      if (g_UpdateCancel) return true;
      if (r.older) continue;
      for (const DiscEntry& disc : r.disc) {
        if (disc.size <= 0) continue;
        for (int c = 0; c < kComponents; ++c) {
          if (!disc.present[c]) continue;
          if (!r.downloaded) g_Store.bytesToDownload += disc.componentSize[c];
          if (!r.installed) g_Store.bytesToInstall += disc.componentSize[c];
          if (!r.downloaded || !r.installed) g_Store.needsUpdate[part] = true;
        }
      }
    }
    if (g_Store.needsUpdate[part] && UpdatePartSwitchedOn(part)) parts += (parts.empty() ? "" : ", ") + std::string(PartNeedsText(part));
  }
  CopyText(text, size, ("A " + parts).c_str());
  return false;
}

bool UpdateSummaryShow() {
  char parts[256];
  if (PendingUpdateTotals(parts, sizeof parts)) return true;
  const int requested = g_Updater.requestedWork;
  if (requested & kWorkDownload) g_Updater.expectedProgress += static_cast<int64_t>(g_Store.bytesToDownload);
  if (requested & kWorkInstall) g_Updater.expectedProgress += static_cast<int64_t>(g_Store.bytesToInstall);
  std::string text;
  if (g_Store.bytesToDownload == 0 && g_Store.bytesToInstall == 0) {
    g_Updater.doneWork |= kWorkDownload | kWorkInstall;
    g_Updater.requestedWork &= ~(kWorkDownload | kWorkInstall);
    text = std::string("Nincs új frissítés a rendszerhez!"_cp.c_str()) + "\n" +
           "Már valamennyi frissítés letöltésre és telepítésre került!"_cp.c_str() + "\n" +
           "A rendszer naprakész!"_cp.c_str();
  } else if (g_Store.bytesToDownload == 0) {
    g_Updater.doneWork |= kWorkDownload;
    g_Updater.requestedWork &= ~kWorkDownload;
    text = std::string("Új frissítés érkezett!\n"_cp.c_str()) + parts + "\nA frissítések telepítésre várnak!"_cp.c_str();
  } else if (g_Store.versions[0].empty() && g_Store.versions[1].empty() && g_Store.versions[2].empty()) {
    text = "\nNincs új frissítés!"_cp.c_str();
  } else {
    text = std::string("Új frissítések vannak!\n"_cp.c_str()) + parts +
           "\nA frissítések letöltésre és telepítésre várnak!"_cp.c_str();
  }
  SearchDialogTextSet(text.c_str());
  return false;
}

// The update store of the web updater: the three update parts with their disc and
// component selection, the version records built from the local store and the server,
// the versions an installation already contains, and the totals of what is pending.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"
#include "win32_inet.h"

constexpr int kUpdateParts = 3;
constexpr int kDiscs = 15;
constexpr int kComponents = 7;
constexpr char kStoreFolder[] = "UpDate-V10.1";
// This system's edition: its number picks the discs, its name is the system part's
// server folder.
constexpr int kEditionNumber = 4;
constexpr char kEditionName[] = "Volmark";

struct DiscEntry {
  int32_t size;  // 0: the version has no such disc
  uint8_t present[kComponents];
  uint8_t pad;
  int32_t componentSize[kComponents];
};
static_assert(sizeof(DiscEntry) == 40);

struct VersionRecord {
  char CadSystem[64];
  char Version[32];
  char DownloadTime[32];
  char InstallTime[32];
  uint8_t older;  // contained in the installation, never downloaded
  uint8_t downloaded;
  uint8_t installed;
  uint8_t pad;
  DiscEntry disc[kDiscs];
};
static_assert(sizeof(VersionRecord) == 764);

struct PartState {
  char CadSystem[64];
  char Version[32];
  int32_t NextSubVersion;  // the first version the installation does not contain
  uint8_t newFolder;       // the part's local folder was made in this run
};
static_assert(sizeof(PartState) == 104);

// The component names, also the section and key names of the lists.
extern const char* const kComponentNames[kComponents];

struct UpdateStore {
  int current = 0;
  bool discSelected[kDiscs + 1] = {};
  bool componentSelected[kComponents] = {};
  std::vector<VersionRecord> versions[kUpdateParts];
  PartState state[kUpdateParts] = {};
  int versionCounter[kUpdateParts] = {};
  int installedNumber[kUpdateParts] = {};
  int lastDownloaded[kUpdateParts] = {};
  VersionRecord work = {};
  bool needsUpdate[kUpdateParts] = {};
  uint64_t bytesToDownload = 0;
  uint64_t bytesToInstall = 0;
};
extern UpdateStore g_Store;

// Whether the part takes part in a run by the settings.
bool UpdatePartSwitchedOn(int part);
// The part's server folder: the edition name for the system part.
const char* UpdatePartServerFolder(int part);
const char* UpdatePartLocalFolder(int part);
void UpdateStoreClear();

void SelectUpdatePart(int part);
void LocalVersionPath(int version, const char* a, const char* b, char* output, size_t size);
void RemoteVersionUrl(int version, const char* serverFolder, const char* a, const char* b, char* output, size_t size,
                      bool withoutVersion);
// True when the section (empty key) or the key was found; "*" in the output when not.
bool BufferIniRead(const char* section, const char* key, char* output, size_t outputSize, const char* text,
                   size_t textLength);
// True on failure.
bool ScanLocalVersions();
// True only when cancelled.
bool ReadLocalVersionState();
bool ScanRemoteVersions(HINTERNET internet, const char* serverFolder);
bool ReadRemoteVersionState(HINTERNET request, const char* serverFolder, char* buffer, DWORD contentLength);
bool CreateOlderVersion();
// True when cancelled.
bool PendingUpdateTotals(char* text, size_t size);
bool UpdateSummaryShow();
// "%d.%02d.%02d. %02d:%02d:%02d'" of the local time.
std::string UpdateStampTime();

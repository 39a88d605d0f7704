// The difference display's settings: the switches and the two colours of "User.ini"
// section [Diffrent], read into the host's difference word and the difference block at
// the build and written back at the save where they changed, and the comparison folder.
#include <cstdio>
#include <cstring>

#include "frame/ell.h"
#include "paths.h"
#include "records_internal.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kUserIni[] = "\\TarvoWin32\\UserSettings\\User.ini";
// Byte offsets of the difference block as the modules' difference display reads it.
constexpr int32_t kComparisonFolder = 0;
constexpr int32_t kComparisonFolderSize = ELL_DIFFERENCE_FOLDER_SIZE;
constexpr int32_t kColourE = ELL_DIFFERENCE_COLOUR_E;
constexpr int32_t kColourD = ELL_DIFFERENCE_COLOUR_D;

struct DifferenceFlag {
  const char* key;
  const char* fallback;
  int32_t bit;
};
constexpr DifferenceFlag kFlags[] = {
    {"Switch", "+", 0x4}, {"InFront", "-", 0x20}, {"Diffrent-Low", "+", 0x8}, {"Draw-Low", "+", 0x10}};

struct ColourPart {
  const char* key;
  int32_t colour;  // offset in the block
  int32_t shift;   // red in the low byte
  int32_t fallback;
};
constexpr ColourPart kColourParts[] = {
    {"E-R-Value", kColourE, 0, 168},  {"E-G-Value", kColourE, 8, 168},  {"E-B-Value", kColourE, 16, 168},
    {"D-R-Value", kColourD, 0, 118},  {"D-G-Value", kColourD, 8, 118},  {"D-B-Value", kColourD, 16, 118}};

void UserIni(char* path, int32_t size) { InsertDriveName(kUserIni, path, size); }

uint32_t ColourGet(const uint8_t* block, int32_t offset) {
  uint32_t colour = 0;
  std::memcpy(&colour, block + offset, sizeof colour);
  return colour;
}

int32_t ColourPartGet(const uint8_t* block, const ColourPart& part) {
  return static_cast<int32_t>((ColourGet(block, part.colour) >> part.shift) & 0xFF);
}

}  // namespace

void DifferenceSettingsLoad(uint8_t* block) {
  char folder[MAX_PATH] = {};
  GetPrivateProfileStringA("Diffrent", "Path", "*", folder, sizeof folder, ShellHost()->MainIniPath);
  std::memset(block + kComparisonFolder, 0, kComparisonFolderSize);
  if (folder[0] && std::strcmp(folder, "*") != 0)
    std::snprintf(reinterpret_cast<char*>(block + kComparisonFolder), kComparisonFolderSize, "%s", folder);
  int32_t word = DifferenceWord();
  if (!(word & 0x1)) return;
  char userIni[MAX_PATH] = {};
  UserIni(userIni, sizeof userIni);
  for (const DifferenceFlag& f : kFlags) {
    char value[4] = {};
    GetPrivateProfileStringA("Diffrent", f.key, f.fallback, value, sizeof value, userIni);
    if (value[0] == '+')
      word |= f.bit;
    else
      word &= ~f.bit;
  }
  DifferenceWordSet(word);
  uint32_t colours[2] = {};
  for (const ColourPart& part : kColourParts) {
    int32_t value = static_cast<int32_t>(GetPrivateProfileIntA("Diffrent", part.key, part.fallback, userIni));
    value = value < 0 ? 0 : value > 255 ? 255 : value;
    colours[part.colour == kColourE ? 0 : 1] |= static_cast<uint32_t>(value) << part.shift;
  }
  std::memcpy(block + kColourE, &colours[0], sizeof colours[0]);
  std::memcpy(block + kColourD, &colours[1], sizeof colours[1]);
}

void DifferenceSettingsSave(const uint8_t* block) {
  const int32_t word = DifferenceWord();
  if (!block || !(word & 0x1)) return;
  char userIni[MAX_PATH] = {};
  UserIni(userIni, sizeof userIni);
  for (const DifferenceFlag& f : kFlags) {
    const char* flag = (word & f.bit) ? "+" : "-";
    char stored[4] = {};
    GetPrivateProfileStringA("Diffrent", f.key, "", stored, sizeof stored, userIni);
    if (std::strcmp(stored, flag) != 0) WritePrivateProfileStringA("Diffrent", f.key, flag, userIni);
  }
  for (const ColourPart& part : kColourParts) {
    const int32_t value = ColourPartGet(block, part);
    if (static_cast<int32_t>(GetPrivateProfileIntA("Diffrent", part.key, -1, userIni)) == value) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    WritePrivateProfileStringA("Diffrent", part.key, text, userIni);
  }
}

}  // namespace volmark

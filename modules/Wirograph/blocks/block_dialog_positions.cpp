// The stored positions of the block paste dialogs.
#include "blocks/block_dialog_positions.h"

#include <algorithm>
#include <string>

#include "frame/user_settings.h"

namespace circuit {

namespace {

constexpr char kSection[] = "Blocks";
constexpr int32_t kUnset = -16384;
bool g_Read = false;

struct Keys {
  char letter;
  BlockDialogPosition BlockDialogPositions::*live;
  BlockDialogPosition BlockDialogPositions::*read;
};
constexpr Keys kDialogs[] = {
    {'D', &BlockDialogPositions::devices, &BlockDialogPositions::devicesRead},
    {'S', &BlockDialogPositions::symbols, &BlockDialogPositions::symbolsRead},
    {'P', &BlockDialogPositions::paste, &BlockDialogPositions::pasteRead},
};

std::string Key(const char* what, char letter, char axis) {
  return std::string(what) + "-" + letter + "." + axis;
}

void ValueRead(const std::string& key, int32_t* live, int32_t* read, int32_t maximum) {
  *live = *read = kUnset;
  SettingIntRead(kSection, key.c_str(), live, read, kUnset, maximum);
}

}  // namespace

BlockDialogPositions& BlockDialogPlaces() {
  static BlockDialogPositions places;
  return places;
}

void BlockDevicePositionsRead() {
  if (g_Read) return;
  g_Read = true;
  BlockDialogPositions& p = BlockDialogPlaces();
  const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
  for (const Keys& k : kDialogs) {
    BlockDialogPosition& live = p.*k.live;
    BlockDialogPosition& read = p.*k.read;
    ValueRead(Key("Point", k.letter, 'X'), &live.left, &read.left, maxX);
    ValueRead(Key("Point", k.letter, 'Y'), &live.top, &read.top, maxY);
    ValueRead(Key("Size", k.letter, 'X'), &live.width, &read.width, maxX);
    ValueRead(Key("Size", k.letter, 'Y'), &live.height, &read.height, maxY);
    // The device list keeps a point on the screen's left or top; the others do not.
    const bool keepPoint = k.letter == 'D';
    for (int32_t* v : {&live.left, &live.top})
      if (keepPoint ? *v < kUnset : *v < 0) *v = kUnset;
    for (int32_t* v : {&live.width, &live.height})
      if (*v < 0) *v = kUnset;
  }
}

void BlockDevicePositionsWrite() {
  if (!g_Read) return;
  BlockDialogPositions& p = BlockDialogPlaces();
  for (const Keys& k : kDialogs) {
    BlockDialogPosition& live = p.*k.live;
    BlockDialogPosition& read = p.*k.read;
    SettingIntWrite(kSection, Key("Point", k.letter, 'X').c_str(), read.left, live.left);
    SettingIntWrite(kSection, Key("Point", k.letter, 'Y').c_str(), read.top, live.top);
    SettingIntWrite(kSection, Key("Size", k.letter, 'X').c_str(), read.width, live.width);
    SettingIntWrite(kSection, Key("Size", k.letter, 'Y').c_str(), read.height, live.height);
    read = live;
  }
}

void BlockDialogPositionTake(HWND dialog, BlockDialogPosition& position) {
  RECT r{};
  if (!dialog || !GetWindowRect(dialog, &r)) return;
  position.left = r.left;
  position.top = r.top;
  position.width = r.right - r.left;
  position.height = r.bottom - r.top;
}

}  // namespace circuit

// The stored positions of the block paste dialogs.
#include "blocks/block_dialog_positions.h"

#include <algorithm>
#include <string>

#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/user_settings.h"

using namespace modulekit;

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

// The list box layout shared with the device list: the buttons along the bottom, the
// frame above them and the list inside it.
void BlockListDialogLayout(HWND dialog, BlockDialogPosition& p, const RECT& m) {
  if (p.width == -16384 || p.height == -16384) return;
  if (p.left == -16384 || p.top == -16384) {
    int32_t corner[2] = {-16384, -16384};
    WindowTopLeftGet(dialog, corner);
    if (p.left == -16384) p.left = corner[0];
    if (p.top == -16384) p.top = corner[1];
  }
  int32_t placement[4] = {p.left, p.top, p.width, p.height};
  MoveDialogBoxToPoint_EX(placement);
  p.left = placement[0], p.top = placement[1], p.width = placement[2], p.height = placement[3];
  MoveWindow(dialog, p.left, p.top, p.width, p.height, FALSE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  RECT b{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &b);
  const int32_t bw = b.right - b.left, bh = b.bottom - b.top, top = client.bottom - fy - bh;
  MoveWindow(GetDlgItem(dialog, IDOK), client.right - fx - bw, top, bw, bh, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), client.right - 2 * fx - 2 * bw, top, bw, bh, TRUE);
  MoveWindow(GetDlgItem(dialog, 2082), 2 * fx, top, bw, bh, TRUE);
  const int32_t middle = (2 * fx + bw + client.right - 2 * fx - 2 * bw) / 2;
  MoveWindow(GetDlgItem(dialog, 1615), middle - fx / 2 - bw, top, bw, bh, TRUE);
  MoveWindow(GetDlgItem(dialog, 1616), middle + fx / 2, top, bw, bh, TRUE);
  const int32_t frameHeight = std::max<int32_t>(top - fy - fy, 1), frameWidth = std::max<int32_t>(client.right - 2 * fx, 1);
  MoveWindow(GetDlgItem(dialog, 1652), fx, fy, frameWidth, frameHeight, TRUE);
  MoveWindow(GetDlgItem(dialog, 1651), fx + m.left, fy + m.top, std::max<int32_t>(frameWidth - m.left - m.right, 1),
             std::max<int32_t>(frameHeight - m.top - m.bottom, 1), TRUE);
  InvalidateRect(dialog, nullptr, TRUE);
}

RECT BlockListMargins(HWND dialog) {
  RECT frame{}, list{};
  GetWindowRect(GetDlgItem(dialog, 1652), &frame);
  GetWindowRect(GetDlgItem(dialog, 1651), &list);
  return {list.left - frame.left, list.top - frame.top, frame.right - list.right, frame.bottom - list.bottom};
}

}  // namespace circuit

// The layout table of a mounting place and its edits.
#include "base/layout_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"

using namespace modulelib;

namespace {

const uint8_t* EntryBytes(const PlaceAparatEntry& entry) { return reinterpret_cast<const uint8_t*>(&entry); }

template <class T>
T EntryValue(const PlaceAparatEntry& entry, size_t offset) {
  T value{};
  std::memcpy(&value, EntryBytes(entry) + offset, sizeof value);
  return value;
}

// The piece appended when it fits the rest of the buffer, else "..." once.
void Append(std::string& text, const std::string& piece, size_t size) {
  if (text.size() + piece.size() < size) {
    text += piece;
  } else if (text.size() + 3 < size && (text.size() < 3 || text.compare(text.size() - 3, 3, "...") != 0)) {
    text += "...";
  }
}

std::string PlacementPiece(int32_t page, double x, double y, const char* pageText) {
  char piece[128];
  std::snprintf(piece, sizeof piece, "\n (%i.%s: X=%.2f - Y=%.2f)", page, pageText, x, y);
  return piece;
}

void ViewPieceAppend(std::string& text, int view, size_t size, const char* pageText) {
  if (!CabinetViewPlaced(view)) return;
  if (view == kFrontView) {
    const PlaceAparatEntry& cabinet = CabinetEntry();
    Append(text, PlacementPiece(cabinet.page, cabinet.x, cabinet.y, pageText), size);
    return;
  }
  const CabinetSideView& side = LayoutTableHead().views[view - 1];
  Append(text, PlacementPiece(side.page, side.x, side.y, pageText), size);
}

void TextOut(const std::string& text, char* out, size_t size) {
  if (!out || size == 0) return;
  std::snprintf(out, size, "%s", text.c_str());
}

std::string CabinetName() {
  const PlaceAparatEntry& cabinet = CabinetEntry();
  return std::string(cabinet.text267, strnlen(cabinet.text267, sizeof cabinet.text267));
}

}  // namespace

double layout_entry::Size(const PlaceAparatEntry& entry, int which) {
  if (which == 3) return entry.value192;
  return EntryValue<double>(entry, which == 1 ? kSize1 : kSize2);
}

int32_t layout_entry::Rating(const PlaceAparatEntry& entry) { return EntryValue<int32_t>(entry, kRating); }

PlaceAparatHead& LayoutTableHead() { return *reinterpret_cast<PlaceAparatHead*>(&PlaceAparats()); }

PlaceAparatEntry& CabinetEntry() { return PlaceAparats().entries[0]; }

int LayoutDeviceCount() { return std::max(PlaceAparats().count - 1, 0); }

PlaceAparatEntry& LayoutDeviceEntry(int row) { return PlaceAparats().entries[row + 1]; }

int16_t OtherDeviceNumberNext() {
  const int devices = LayoutDeviceCount();
  for (int16_t number = 1; number <= kLayoutDevicesMost + 1; ++number) {
    bool used = false;
    for (int row = 0; row < devices && !used; ++row) used = LayoutDeviceEntry(row).deviceNumber == number;
    if (!used) return number;
  }
  return static_cast<int16_t>(kLayoutDevicesMost + 1);
}

bool DeviceEntryDrop(int row) {
  PlaceAparatTable& table = PlaceAparats();
  const int devices = LayoutDeviceCount();
  if (row < 0 || row >= devices) return false;
  PlaceAparatEntry* first = table.entries + 1;
  std::rotate(first + row, first + row + 1, first + devices);
  --table.count;
  return true;
}

bool DeviceEntryMove(int from, int to) {
  const int devices = LayoutDeviceCount();
  if (from < 0 || from >= devices || to < 0 || to >= devices) return false;
  PlaceAparatEntry* first = PlaceAparats().entries + 1;
  if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
  if (from > to) std::rotate(first + to, first + from, first + from + 1);
  return true;
}

void CabinetClear() {
  PlaceAparatEntry& cabinet = CabinetEntry();
  cabinet.typeElement = 0;
  cabinet.symbolNumber = 0;
  std::memset(cabinet.text267, 0, sizeof cabinet.text267);
  std::memset(cabinet.typeText, 0, sizeof cabinet.typeText);
  cabinet.page = 0;
  cabinet.x = cabinet.y = cabinet.value179 = 0;
  cabinet.value191 = 0;
  cabinet.value192 = 0;
  std::memset(cabinet.manufacturer, 0, sizeof cabinet.manufacturer);
  std::memset(cabinet.texts234, 0, sizeof cabinet.texts234);
  cabinet.state = 0;
  // The own-catalogue flag, sizes 1 and 2, the rating's digits and the option byte.
  std::memset(cabinet.values303, 0, layout_entry::kPlacedOption + 1 - layout_entry::kOwnCatalogue);
  PlaceAparatHead& head = LayoutTableHead();
  std::memset(reinterpret_cast<uint8_t*>(&head) + offsetof(PlaceAparatHead, sideViewCount), 0,
              sizeof head - offsetof(PlaceAparatHead, sideViewCount));
}

bool CabinetViewPlaced(int view) {
  if (view == kFrontView) return CabinetEntry().page > 0;
  const PlaceAparatHead& head = LayoutTableHead();
  if (view < 2 || view > head.sideViewCount + 1 || view > kCabinetSideViews + 1) return false;
  return head.views[view - 1].page > 0;
}

ViewButtons ViewButtonsFor(int row) {
  ViewButtons b;
  if (CabinetEntry().symbolNumber <= 0) {
    b.placeText = b.removeText = "---";
    return b;
  }
  const PlaceAparatHead& head = LayoutTableHead();
  if (row < 0 || row > head.sideViewCount) {
    b.place = true;
    return b;
  }
  const uint8_t plate = head.plateBlock[0];
  if (row > 0 && (plate == row + 1 || (plate == 12 && row == head.sideViewCount))) {
    b.placeText = "Itt nem kezelhető"_cp.c_str();
    return b;
  }
  const bool placed = CabinetViewPlaced(row + 1);
  b.place = true;
  b.placeText = placed ? "Nézet módosítása"_cp.c_str() : "Nézet elhelyezése"_cp.c_str();
  b.removeText = "Nézet törlése"_cp.c_str();
  b.remove = b.third = placed;
  return b;
}

void CabinetPlacementText(char* out, size_t size, const char* pageText) {
  std::string text = CabinetName();
  for (int view = kFrontView; view <= kCabinetSideViews + 1; ++view) ViewPieceAppend(text, view, size, pageText);
  Append(text, "\n", size);
  TextOut(text, out, size);
}

void ViewPlacementText(int view, char* out, size_t size, const char* pageText) {
  std::string text = CabinetName();
  ViewPieceAppend(text, view, size, pageText);
  Append(text, "\n", size);
  TextOut(text, out, size);
}

void DevicePlacementText(const PlaceAparatEntry& entry, char* out, size_t size, const char* pageText) {
  if (!out || size == 0) return;
  std::snprintf(out, size, "%.*s : %.*s (%i.%s: X=%.2f - Y=%.2f)", static_cast<int>(strnlen(entry.designation, sizeof entry.designation)),
                entry.designation, static_cast<int>(strnlen(entry.typeText, sizeof entry.typeText)), entry.typeText, entry.page,
                pageText, entry.x, entry.y);
}

void EntrySizesClear(PlaceAparatEntry& entry) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&entry);
  entry.value191 = 0;
  entry.value192 = 0;
  std::memset(bytes + layout_entry::kSize1, 0, 16);
  std::memset(bytes + layout_entry::kRating, 0, 4);
}

// The logical clipboard: a block of a circuit page with its drawing records, its block
// layer table and its logical part (a whole block file) carried through the Windows
// clipboard under the format "Tarvo Volmark Logical V9.03", also between two running
// instances. Potential signs never travel with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace circuit {

constexpr char kLogicalClipboardFormat[] = "Tarvo Volmark Logical V9.03";
constexpr int32_t kLogicalClipboardHead = 12;
constexpr int32_t kBlockLayerEntry = 32;
constexpr int32_t kBlockLayerMax = 255;

// Where the parts of a clipboard block lie once its sizes proved to fit its bytes.
struct LogicalClipboard {
  int32_t F = 0;  // block file bytes, 0 = no logical part
  int32_t G = 0;  // graphics bytes, the 13-byte start record included
  int32_t N = 0;  // layer table entries
  const uint8_t* layers = nullptr;
  const uint8_t* graphics = nullptr;
  const uint8_t* blockFile = nullptr;
  bool graphicsSound = false;  // every record whole and inside the graphics part
};

std::vector<uint8_t> LogicalClipboardBuild(const char (*layers)[32], int32_t n, const uint8_t* graphics, int32_t g,
                                           const uint8_t* blockFile, int32_t f);
// False when the three sizes do not fit the bytes that arrived.
bool LogicalClipboardParse(const uint8_t* bytes, size_t size, LogicalClipboard* out);

int32_t RegisterLogicalClipboardFormat();
int32_t IsLogicalClipboardAvailable();
// Command 8001: 1 when nothing was done or the clipboard could not be opened and
// emptied, 0 once it was.
int32_t WriteLogicalClipboard();
// Commands 8003 (mode 0) and 8004: 1 when nothing was done or the clipboard could not
// be read, 0 otherwise.
int32_t ReadLogicalClipboard(int32_t mode);

}  // namespace circuit

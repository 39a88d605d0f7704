// The GOOSE message being edited in the GOOSE configuration dialogs: module-wide work
// copies of the publisher's blocks, the data, spare and input lists and the
// subscriber's device record, with their clearing and the placeholders of a new
// message.
#pragma once

#include <cstdint>
#include <vector>

namespace modulelib {

constexpr int kGooseWorkRows = 32;

// The sizes of the input elements the message preview lays out, one (width, height)
// pair per input in row order; filled while the preview is built, emptied by each
// preview drawing.
struct GoosePreviewSize {
  double width, height;
};
using GoosePreviewSizeList = std::vector<GoosePreviewSize>;

struct GooseWorkRecords {
  uint8_t publisher[926];          // the "Goose-Publisher" block; row count int32 at 874
  uint8_t publisherFlag = 0;
  uint8_t publisherData[13996];    // the "Goose-Publisher-Data" block: 12-byte head, rows of 437
  uint8_t dataList[7808];          // rows of 244
  uint8_t spareList[1536];
  uint8_t inputList[15552];        // rows of 486
  uint8_t subscriberDevice[357];
  int32_t currentRow = 0;          // 0-31
  std::vector<int32_t> objects;
  GoosePreviewSizeList elementSizes;  // one per input element of the preview
};
GooseWorkRecords& GooseWork();

// Zeroes the publisher block, the lists and the publisher data; empties the object
// list; the current row becomes 0.
void GooseWorkRecordsClear();
// The same, keeping the publisher block and zeroing the subscriber device.
void GooseWorkRowsClear();
// The placeholder texts of a new message; the row texts go into the current row.
void GooseWorkPlaceholdersSet();

// The point of the cover page the message preview is drawn at (kept by the GOOSE
// message dialog).
struct GoosePreviewPoint {
  double x = 0, y = 0;
};
GoosePreviewPoint& GoosePreviewBasePoint();
// The rectangles of the preview relative to the base point (x, y, width, height): the
// publisher frame first, then the input elements side by side 160 below, 5 apart.
struct GoosePreviewBox {
  double x, y, width, height;
};
std::vector<GoosePreviewBox> GoosePreviewLayout(double publisherWidth, double publisherHeight);
// The redraw hook of the GOOSE message dialog: the publisher and its input elements as
// grey boxes. It takes itself out of the host's hook slot while it draws and puts
// itself back at the end; the element size list is empty afterwards.
void GooseMessagePreviewDraw(int32_t);

}  // namespace modulelib

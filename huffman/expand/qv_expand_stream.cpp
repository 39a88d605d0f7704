// The streaming reader: QvExpIni, QvExpOpen, QvExpRead, QvExpClose over the one slot.
#include "qv_expand.h"
#include "qvhuf_reader.h"

TARVO_EXPORT int QvExpIni(void) { return g_qvExpSlot.file != nullptr ? -1 : 0; }

TARVO_EXPORT int QvExpOpen(const char* path) {
  if (g_qvExpSlot.file != nullptr) return -1;
  return QvExpSlotOpen(&g_qvExpSlot, path);
}

TARVO_EXPORT int QvExpRead(void* buffer, int length) {
  // Only the low 16 bits count, as a signed number: 1 to 32767 bytes a call.
  const int16_t wanted = static_cast<int16_t>(length & 0xFFFF);
  if (wanted < 1 || buffer == nullptr || g_qvExpSlot.file == nullptr ||
      g_qvExpSlot.symbolCount != kHuffSymbolCount)
    return 0;
  return static_cast<int>(QvExpSlotDecode(&g_qvExpSlot, static_cast<uint8_t*>(buffer),
                                          static_cast<size_t>(wanted)));
}

TARVO_EXPORT int QvExpClose(void) {
  QvExpSlotClose(&g_qvExpSlot);
  return 0;
}

// The callbacks of the page-wide text services: the electrical modules own the pages,
// so search, replace and translation hand the page work back to them through the two
// slots registered here, and show page and field names from their name table.
#include <cstring>

#include "text_internal.h"

namespace drawtext {
namespace {

struct CallbackState {
  PageTextFunction pageText = nullptr;
  ShowTextFunction show = nullptr;
  int32_t mode = 0;
  const char* table = nullptr;
  int32_t filter[5] = {};
};
CallbackState g_callbacks;

}  // namespace

int32_t& TextServiceMode() { return g_callbacks.mode; }
PageTextFunction& PageTextSlot() { return g_callbacks.pageText; }
ShowTextFunction& ShowTextSlot() { return g_callbacks.show; }
const TextPointer* TextPointerTable() { return reinterpret_cast<const TextPointer*>(g_callbacks.table); }
int32_t* TranslationFilterWords() { return g_callbacks.filter; }

int32_t PageTextCall(HWND dialog, int32_t code) {
  if (g_callbacks.mode != 1 && g_callbacks.mode != 2) return 0;
  if (!g_callbacks.pageText) return 0;
  // Only the low byte answers: callers of the original returned a byte in a wider word.
  return g_callbacks.pageText(dialog, code) & 0xFF;
}

}  // namespace drawtext

void SetVOLMARKFunctionPointer(PageTextFunction pageText, ShowTextFunction show) {
  drawtext::PageTextSlot() = pageText;
  drawtext::ShowTextSlot() = show;
}

void SetVOLMARKTextPointer(const char* table) {
  drawtext::g_callbacks.table = table;
  std::memset(drawtext::g_callbacks.filter, 0, sizeof drawtext::g_callbacks.filter);
}

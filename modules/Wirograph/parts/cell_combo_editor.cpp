// The history cell editor over the module library's choice editor; the history is read
// from the device attributes file only while that file is sound.
#include "parts/cell_combo_editor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/combo_history.h"
#include "moduleentry/list_editors.h"
#include "parts/device_attributes.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLeastWidth = 90;
constexpr int32_t kLineHeight = 14, kLineCellHeight = 15;

int32_t Width(const ListControlDesc* record, int32_t column) {
  return column >= 0 && column < LIST_CONTROL_MAX_COLUMNS ? record->currentWidths[column] : 0;
}

}  // namespace

RECT HistoryCellRect(HWND list, const ListControlDesc* record, const HistoryCell& cell) {
  RECT row{};
  const int32_t current = record->currentRow < 0 ? 0 : record->currentRow;
  ListView_GetItemRect(list, current, &row, LVIR_LABEL);
  int32_t left = row.left, width = 0;
  for (int32_t c = 0; c < cell.firstColumn; ++c) left += Width(record, c);
  for (int32_t c = cell.firstColumn; c < cell.firstColumn + cell.columns; ++c) width += Width(record, c);
  width = std::max(width, kLeastWidth);
  int32_t top = row.top, height = row.bottom - row.top;
  if (cell.line >= 0) {
    top += kLineHeight * cell.line;
    height = kLineCellHeight;
  }
  POINT corner{left, top};
  ClientToScreen(list, &corner);
  return RECT{corner.x - GetSystemMetrics(SM_CXDLGFRAME) - 1, corner.y - 1,
              corner.x - GetSystemMetrics(SM_CXDLGFRAME) - 1 + width + 2, corner.y - 1 + height + 6};
}

int32_t HistoryCellEdit(HWND dialog, HWND list, const ListControlDesc* record, const HistoryCell& cell,
                        const char* section, char* field, int32_t size, bool keysMove, int32_t* move) {
  if (move) *move = 0;
  if (!list || !record || !field || size < 1) return 0;
  const RECT at = HistoryCellRect(list, record, cell);
  // A damaged history file offers nothing (its dialog told the user when it loaded it).
  const std::string path = DeviceAttributesDamaged() ? std::string() : UserSettingsPath(kDeviceAttributesFile);
  std::string text(field, strnlen(field, static_cast<size_t>(size)));
  text.resize(static_cast<size_t>(size), '\0');
  if (ListCtrlComboChoiceEditorRun(dialog, list, at.left, at.top, at.right - at.left, at.bottom - at.top, text.data(),
                                   size, section, "Modul", path.c_str(), record->currentRow, record->rowCount,
                                   keysMove ? 1 : 0, move) == 0)
    return 0;
  std::memset(field, 0, static_cast<size_t>(size));
  std::memcpy(field, text.data(), std::min<size_t>(std::strlen(text.data()), static_cast<size_t>(size) - 1));
  return 1;
}

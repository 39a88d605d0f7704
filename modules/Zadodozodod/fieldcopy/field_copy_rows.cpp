// The rows of the field copy's list of referred fields.
#include "fieldcopy/field_copy_rows.h"

#include <cstdio>

#include "appl_dll_vez_mu.h"
#include "base/dialog_controls.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

constexpr COLORREF kGreen = 0x008000, kDarkRed = 0x000080, kCreated = 0x008080, kRed = 0x0000FF, kPurple = 0x800080;
constexpr int kTagColumns[2] = {4, 8};

std::string Number(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The row's state picture of the base's "Check" strip.
void StatePicture(HDC dc, const RECT& row, int offset) {
  CheckPictureBlt(dc, row.left + 1, row.top + (row.bottom - row.top - 16) / 2, offset, 15);
}

}  // namespace

FieldMappingStyle FieldMappingRowStyle(const FieldMappingRow& row) {
  FieldMappingStyle style;
  if (row.isSource) {
    style.text = kGreen;
    style.image = 0;
  } else if (row.created) {
    style.text = kCreated;
    style.image = 45;
  } else if (row.missing) {
    style.text = kDarkRed;
    style.image = 30;
  } else {
    style.text = 0;
    style.image = 15;
  }
  style.tag = style.text;
  if (row.sourceTag != row.targetTag && !row.isSource) style.tag = kRed;
  if (row.takeTag) style.tag = kPurple;
  return style;
}

std::vector<std::string> FieldMappingCells(const FieldMappingRow& row, const std::string& sourceName,
                                           const std::string& title1, const std::string& title2,
                                           const std::string& targetName) {
  std::string targetTag = Number("[%i.]", row.targetTag);
  if (row.takeTag) {
    char text[40];
    std::snprintf(text, sizeof text, "[%i->%i]", row.targetTag, row.sourceTag);
    targetTag = text;
  }
  return {Number("%i.", row.source), "=" + sourceName, title1, title2, Number("[%i.]", row.sourceTag), "->",
          Number("%i.", row.target), "=" + (row.created ? sourceName + "*" : targetName), targetTag};
}

void DrawFieldMappingItem(const DRAWITEMSTRUCT* item, const FieldMappingRow& row,
                          const std::vector<std::string>& cells) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  // Each cell as wide as its column of the list; the state picture in the first.
  auto columnWidth = [item](size_t c) {
    const LRESULT w = SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0);
    return w > 0 ? static_cast<int>(w) : 0;
  };
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const FieldMappingStyle style = FieldMappingRowStyle(row);
  HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(item->hDC, &item->rcItem, back);
  DeleteObject(back);
  StatePicture(item->hDC, item->rcItem, style.image);
  SetBkMode(item->hDC, TRANSPARENT);
  int x = item->rcItem.left;
  for (size_t c = 0; c < cells.size(); ++c) {
    const bool tag = static_cast<int>(c) == kTagColumns[0] || static_cast<int>(c) == kTagColumns[1];
    SetTextColor(item->hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : tag ? style.tag : style.text);
    const int width = columnWidth(c);
    const int inset = c == 0 ? 18 : 2;
    RECT cell{x + inset, item->rcItem.top, x + width - 2, item->rcItem.bottom};
    DrawTextA(item->hDC, cells[c].c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    x += width;
  }
}

const char* FieldCopyStatusIconName(int textId) {
  switch (textId) {
    case 151: return "IconQuest";
    case 153: case 154: return "IconStop";
    case 155: return "IconOk";
    default: return "IconHand";
  }
}

void FieldCopyStatusIconShow(HWND dialog, int textId) {
  const char* name = FieldCopyStatusIconName(textId);
  // The OK picture is the module's own; the others are the graphic base's.
  const ApplDllVezMu* host = ModuleHost();
  HINSTANCE source = textId == 155 ? ModuleResourceInstance() : host ? host->BaseResourceInstance : nullptr;
  HICON icon = source ? LoadIconA(source, name) : nullptr;
  if (icon) SendDlgItemMessageA(dialog, 10501, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

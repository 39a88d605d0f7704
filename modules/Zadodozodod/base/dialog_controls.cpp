// Small helpers of the module's dialogs.
#include "base/dialog_controls.h"

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include <cstring>

using namespace modulekit;

HTREEITEM TreeItemAdd(HWND tree, HTREEITEM parent, const std::string& text, uint32_t data, int image,
                      int selectedImage) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  if (image >= 0) {
    insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage >= 0 ? selectedImage : image;
  }
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(data);
  return TreeView_InsertItem(tree, &insert);
}

void ListColumnsAdd(HWND list, const char* const* headingsUtf8, const int* widths, int count) {
  for (int c = 0; c < count; ++c) {
    const std::string heading = cp1250::FromUtf8(headingsUtf8[c]);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = widths[c];
    column.pszText = const_cast<char*>(heading.c_str());
    ListView_InsertColumn(list, c, &column);
  }
}

void TreeImagesAttach(HWND dialog) {
  static const char* const kNames[] = {
      "TreeProject",   "TreeMezo",        "TreeMezoOpen",   "TreeTerv",       "TreeTervOpen",
      "TreeHely",      "TreeHelyOpen",    "TreeVuderav",    "TreeVuderavOpen", "TreeProjectCh",
      "TreeMezoCh",    "TreeMezoOpenCh",  "TreeTervCh",     "TreeTervOpenCh", "TreeHelyCh",
      "TreeHelyOpenCh", "TreeVuderavCh",  "TreeVuderavOpenCh", "TreeEmptyMezo", "TreeEmptyMezoQu",
      "TreeProjectOpen", "TreeGroup",     "TreeGroupOpen",  "TreeNoGroup",    "TreeNoGroupOpen"};
  static TreeImageTable table{};
  table.treeId = 8001;
  table.count = static_cast<int32_t>(sizeof kNames / sizeof kNames[0]);
  for (int i = 0; i < table.count; ++i) {
    std::memset(table.names[i], 0, sizeof table.names[i]);
    std::memcpy(table.names[i], kNames[i], std::strlen(kNames[i]));
  }
  ImageListFromBitmaps(dialog, ModuleResourceInstance(), &table);
}

void TreeImagesRelease(HWND dialog) {
  HWND tree = GetDlgItem(dialog, 8001);
  if (HIMAGELIST images = tree ? TreeView_GetImageList(tree, TVSIL_NORMAL) : nullptr) {
    TreeView_SetImageList(tree, nullptr, TVSIL_NORMAL);
    ImageList_Destroy(images);
  }
}

int CheckPictureBlt(HDC dc, int x, int y, int sourceX, int width) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->CheckBitmap) return 0;
  BITMAP size{};
  GetObjectA(host->CheckBitmap, sizeof size, &size);
  HDC pictures = CreateCompatibleDC(dc);
  HGDIOBJ was = SelectObject(pictures, host->CheckBitmap);
  BitBlt(dc, x, y, width, size.bmHeight, pictures, sourceX, 0, SRCCOPY);
  SelectObject(pictures, was);
  DeleteDC(pictures);
  return size.bmHeight;
}

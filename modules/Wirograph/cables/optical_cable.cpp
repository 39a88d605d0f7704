// The optical data of the current cable.
#include "cables/optical_cable.h"

#include <cstring>

#include "cables/catalogue_library.h"

namespace circuit {

namespace {

constexpr int32_t kOpticalCheck = 2105, kPatchCheck = 2106, kBitmapCheck = 2107;

typedef int32_t (*SetTerminalOpticalNatureProc)(HWND dialog, HWND button, uint8_t* code);

}  // namespace

CableRecord& OpticalRecordAtStart() {
  static CableRecord record{};
  return record;
}

void OpticalCableFlagsShow(HWND window) {
  const uint8_t flags = Cables().record.flags;
  CheckDlgButton(window, kOpticalCheck, (flags & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window, kPatchCheck, (flags & 3) == 3 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window, kBitmapCheck, (flags & 0xB) == 0xB ? BST_CHECKED : BST_UNCHECKED);
}

void OpticalDialogOkState(HWND window) {
  const bool changed = std::memcmp(&Cables().record, &OpticalRecordAtStart(), sizeof(CableRecord)) != 0;
  EnableWindow(GetDlgItem(window, IDOK), changed ? TRUE : FALSE);
}

int32_t CallCatstoreOptical(HWND window, HWND button, uint8_t* connectorCode) {
  HMODULE library = CatalogueLibraryOpen(window, "Catstore.dll", "Catstore.Dll");
  if (!library) return 0;
  auto nature = reinterpret_cast<SetTerminalOpticalNatureProc>(
      CatalogueLibraryProc(window, library, "SetTerminalOpticalNature"));
  const int32_t result = nature && nature(window, button, connectorCode) != 0 ? 1 : 0;
  FreeLibrary(library);
  return result;
}

}  // namespace circuit

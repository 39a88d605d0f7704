// Nominal-data labels and values of the device dialogs.
#include "plans/device_nominal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catpicker.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/name_lists.h"
#include "paths.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kValueIds[3] = {10501, 10502, 10503};
constexpr int32_t kLibraryMissingMessage = 11;
constexpr int32_t kNoTypeMessage = 126;
constexpr uint32_t kStopIcon = 16;

using SetTorzsMainProc = decltype(&SetTorzsMain);
using KeszulekAdatProc = decltype(&KeszulekAdatKivalaszt);

void Message(HWND owner, int32_t id, const char* what) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, what, kStopIcon, 0);
}

bool Defined(const char* name) { return name[0] != 0 && std::strcmp(name, "?") != 0; }

}  // namespace

void SetNominalDataLabels(HWND dialog, const char (*names)[21], const int labelIds[3]) {
  const bool firstDefined = Defined(names[0]);
  bool seenDefined = false;
  for (int i = 0; i < 3; ++i) {
    std::string label;
    if (!firstDefined) {
      label = "Adat " + std::to_string(i + 1) + ":";
    } else if (Defined(names[i])) {
      label = std::string(names[i], strnlen(names[i], 21)) + " =";
      seenDefined = true;
    } else if (seenDefined) {
      label = "-";
    }
    SetDlgItemTextA(dialog, labelIds[i], label.c_str());
  }
}

void ShowNominalDataValues(HWND dialog, int32_t, const char* nominal) {
  char text[64] = {};
  std::snprintf(text, sizeof text, "%s", nominal ? nominal : "");
  char values[3][21] = {};
  TabTextSplit3(text, values[0], values[1], values[2]);
  for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kValueIds[i], std::strcmp(values[i], "?") == 0 ? "" : values[i]);
}

HMODULE StartedCatpicker(HWND owner) {
  char path[260];
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) {
    Message(owner, kLibraryMissingMessage, "Catpicker.Dll");
    return nullptr;
  }
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  if (start == nullptr) {
    Message(owner, kLibraryMissingMessage, "Proc: SetTorzsMain");
  } else if (start(ModuleHost(), ModuleEll()) != 0) {
    return library;
  }
  // A library that could not start said why itself.
  FreeLibrary(library);
  return nullptr;
}

int ChooseNominalDataFromCatalogue(HWND owner, int32_t type, const uint8_t* manufacturer, int32_t* construct,
                                   char* nominal) {
  HMODULE library = StartedCatpicker(owner);
  if (library == nullptr) return 0;
  int result = 0;
  auto choose = reinterpret_cast<KeszulekAdatProc>(GetProcAddress(library, "KeszulekAdatKivalaszt"));
  if (choose == nullptr) {
    Message(owner, kLibraryMissingMessage, "Proc: SetKeszulekAdat");
  } else {
    const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
    char name[25] = {};
    std::memcpy(name, manufacturer, 24);
    int32_t chosen = *construct;
    char values[3][24] = {};
    char text[63] = {};
    choose(owner, folder.c_str(), name, type, &chosen, values[0], values[1], values[2], text);
    if (chosen > 0) {
      *construct = chosen;
      RecordTextCopy(nominal, 63, text, strnlen(text, sizeof text));
      result = 1;
    }
  }
  FreeLibrary(library);
  return result;
}

int SelectDeviceNominalData(HWND owner) {
  ApparatusRecord& r = Apparatus().record;
  if (r.typeNumber <= 0) {
    Message(owner, kNoTypeMessage, "");
    return 0;
  }
  int32_t construct = r.secondNumber;
  char nominal[63] = {};
  if (!ChooseNominalDataFromCatalogue(owner, r.typeNumber, r.manufacturer, &construct, nominal)) return 0;
  // The record is shown, the edit buffers are what the device's save writes back.
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(r.nominal, nominal);
  RecordTextSet(d.nominal, nominal);
  r.secondNumber = static_cast<int16_t>(construct);
  d.construct = construct;
  return 1;
}

}  // namespace modulelib

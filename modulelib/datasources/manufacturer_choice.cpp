// The manufacturer of the qualified data source and its saved choice.
#include "datasources/manufacturer_choice.h"

#include <cstring>
#include <string>

#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "qualified_db.h"

using namespace modulekit;

namespace datasources {

namespace {

constexpr int32_t kOpenUnit = 17;

std::string UserIni() { return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\User.ini"; }

}  // namespace

int32_t ManufacturerKindOfRow(int row) { return kManufacturerFirstKind + row - 1; }

ManufacturerChoice& Manufacturer() {
  static ManufacturerChoice choice;
  return choice;
}

void ManufacturerListSettingsExchange(int read) {
  ManufacturerChoice& c = Manufacturer();
  const std::string ini = UserIni();
  IniTextExchange(ini.c_str(), "ManufacturerList", "Name", "", c.name, kManufacturerNameSize + 1, read);
  IniIntExchange(ini.c_str(), "ManufacturerList", "SetType", 0, &c.row, 0, kManufacturerRows - 1, read);
}

void ManufacturerListSettingsWrite() { ManufacturerListSettingsExchange(0); }

void ManufacturerListInit() {
  Manufacturer() = ManufacturerChoice{};
  ManufacturerListSettingsExchange(1);
  ManufacturerDatabasesOpen();
}

void ManufacturerDatabasesOpen() {
  ManufacturerChoice& c = Manufacturer();
  std::memset(c.available, 0, sizeof c.available);
  if (c.name[0] && c.row >= 1 && c.row < kManufacturerRows) {
    c.available[c.row] = OpenQualifiedDataBase_Manufacturer(nullptr, ManufacturerKindOfRow(c.row), c.name, 0);
    if (c.available[c.row] >= kOpenUnit) {
      for (int row = 1; row < kManufacturerRows; ++row)
        if (row != c.row) c.available[row] = OpenQualifiedDataBase_Manufacturer(nullptr, ManufacturerKindOfRow(row), c.name, 0);
      return;
    }
  }
  c.available[0] = 1;
  c.row = 0;
  std::memset(c.name, 0, sizeof c.name);
}

const char* ManufacturerChosenName() { return Manufacturer().name[0] ? Manufacturer().name : nullptr; }

}  // namespace datasources

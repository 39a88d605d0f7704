// Test support for the plan-nature fitting plans on the analysed sample: the reference
// project "Referencia", a copy of the analysed sample in which a device has left +J01's
// placed-apparatus table, and the project's plan-nature settings in the construction
// mode against it.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"
#include "segment_bytes.h"

// The copy "Referencia" of the analysed sample beside it, in which `device` no longer
// stands at +J01 (the first place of =J01): an entry without apparatus number is no
// device. False when the device was not found there.
inline bool ReferenceWithoutDevice(const Installation& install, const std::string& device) {
  namespace fs = std::filesystem;
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  fs::copy(projects / "Mintaprojekt.All", projects / "Referencia.All", fs::copy_options::recursive);
  fs::rename(projects / "Referencia.All/Mintaprojekt.Let", projects / "Referencia.All/Referencia.Let");
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  bool removed = false;
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Referencia.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    const std::vector<char> places = SegmentBytes(40, 0, 2, 2);
    DataBaseUnitClose(40);
    int32_t element = 0;
    if (places.size() >= 4722) std::memcpy(&element, places.data(), sizeof element);
    if (element > 0 &&
        DataBaseUnitOpen(41, "C:\\TarvoWin32\\Projects\\Referencia.All\\MEZO__1\\PlaceAparat.Inf", 1) >= 0) {
      std::vector<char> table = SegmentBytes(41, 1, element, 1);
      int16_t count = 0;
      if (table.size() >= 2147u + 388u) std::memcpy(&count, table.data(), sizeof count);
      for (int k = 1; k < count && 2147u + 388u * (k + 1) <= table.size(); ++k) {
        char* entry = table.data() + 2147 + 388 * k;
        if (std::string(entry + 11, strnlen(entry + 11, 17)) != device) continue;
        std::memset(entry, 0, 2);
        removed = true;
      }
      removed = removed &&
                DataBaseSegmensWrite(41, 1, element, 1, table.data(), static_cast<int>(table.size())) == 0;
      DataBaseUnitClose(41);
    }
  }
  return DataBaseStop() == 0 && removed;
}

// The sample's plan-nature settings: the construction mode against "Referencia", with the
// same-device option given, its change marks in red outline over a hatched fill.
inline void PlanNatureAgainstReference(const Installation& install, bool sameDevice) {
  std::ofstream(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/UserSettings.xml",
                std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<UserSettings>\r\n"
         "<PlanNature>\r\n<Nature Mode=\"2\"/>\r\n<Method Type=\"Construction\">\r\n"
         "<CompareProject Name=\"Referencia\"/>\r\n<Datas Mode=\"1\" SameDevice=\""
      << (sameDevice ? 1 : 0)
      << "\"/>\r\n"
         "<Brush Color=\"3\" Style=\"2\" Type=\"1\" Pie=\"1\"/>\r\n<Line Color=\"1\" Style=\"0\" Widht=\"3\"/>\r\n"
         "</Method>\r\n</PlanNature>\r\n</UserSettings>\r\n";
}

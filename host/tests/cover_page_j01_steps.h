// The opening of field =J01 of the sample for the copy-area runs of the cover page
// module: a bus bar of the bus wire "S1" drawn on the field's single-line page and stored
// in the single-line module, then the field's cover page opened in its module. The copy
// dialogs read the single-line plan of the common part, which the sample leaves empty:
// the installation's common part is given the sample's single-line page first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

// The sample's single-line page (the one it keeps in =J01's folder) made the first page
// of the common part's single-line plan in the installation's copy of the project: its
// page file, and the page count of the plan kind in the common part's database.
inline void CommonPartSingleLinePageGiven(const Installation& install) {
  namespace fs = std::filesystem;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  fs::copy_file(project / "MEZO__1/Monoline_1.Grf", project / "Project/Monoline_1.Grf",
                fs::copy_options::overwrite_existing);
  constexpr int kUnit = 40, kSingleLineElement = 6, kCountSegment = 2;
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Project\\Mezo.Dat", 1), 0);
  int have = 0, lengths[16] = {};
  DataBaseGetSegmens(kUnit, 0, kSingleLineElement, &have, lengths, 16);
  if (have < kCountSegment) {
    EXPECT_EQ(DataBaseSetSegmens(kUnit, 0, kSingleLineElement, kCountSegment), 0);
  }
  const int16_t counts[5] = {1, 0, 0, 0, 0};
  EXPECT_EQ(DataBaseSegmensWrite(kUnit, 0, kSingleLineElement, kCountSegment, counts, sizeof counts), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

inline std::string J01BusBarThenCoverPageSteps() {
  return "answer box \"Menti\" no\n"
         "command 8802\nwait idle\n"
         "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 5 click 7\nwait idle\n"
         "answer dialog KorvezetekListaBox click 1614 click 1\n"
         "answer dialog KorvezetekNevBox set 10033 \"S1\" set 1617 \"20 kV gyűjtősín\" click 1\n"
         "command 10034\nwait idle\n"
         "answer dialog KorvezetekValasztBox select 10034 0 click 1\n"
         "command 13606\n"
         "mouse click left 250 225 drawing\nmouse click left 350 226 drawing\nkey escape\nwait idle\n"
         "command 1003\ncommand 101\nwait idle\n"
         "command 8802\nwait idle\n"
         "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n";
}

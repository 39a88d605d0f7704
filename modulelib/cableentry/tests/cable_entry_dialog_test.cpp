// The cable entry dialog run as the layout module runs it (CableEntryCommand on the
// sample's first field, its templates from the module's resource library, a designer's
// clicks given by the automation): what OK stores and tells, and the pages' buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cable_entry_dialog.h"
#include "cable_entry_list.h"
#include "cp1250.h"
#include "frame/user_settings.h"
#include "gland_table.h"
#include "layout_resources.h"
#include "platform_file_faults.h"
#include "sample_place_fixture.h"
#include "segbase.h"
#include "settings/gland_box.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

using Handler = std::function<void(HWND)>;
int RunHandler(HWND dialog, const char*, void* context) {
  // The dialog reads the place's data once it is shown.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  (*static_cast<Handler*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

constexpr int kTab = 1651, kGlandsOn = 32104;

class CableEntryDialog : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources_));
    AutomationReset();
    Places().records[0].order = 1;
    Places().records[1].order = 2;
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsFileSet(nullptr);
    // The field's placed-apparatus file, as the layout module keeps one beside its data.
    const int16_t levels[5] = {2, 8, 0, 8, 0};
    const int unit = GetFirstFreeUnit();
    ASSERT_EQ(DataBaseUnitNewOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf", levels), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    DataBaseUnitClose(unit);
  }
  void TearDown() override {
    PlatformFileFaultSet(nullptr, 0, 0);
    AutomationReset();
    SettingsFileSet(nullptr);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SamplePlaceTest::TearDown();
  }
  void Run(Handler handler) {
    Handler run = std::move(handler);
    AutomationAnswerDialog("Tomszelence_Box", RunHandler, &run);
    CableEntryCommand(nullptr);
    AutomationAnswerDialog("Tomszelence_Box", nullptr, nullptr);
  }
  // From now on the field's database takes no write: it is opened anew under the fault.
  static void FieldDatabaseFull() {
    const int unit = FieldUnit().unit;
    DataBaseUnitClose(unit);
    PlatformFileFaultSet("MEZO__1/Mezo.Dat", ERROR_DISK_FULL, 512);
    ASSERT_GE(DataBaseUnitOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  }
  static void FieldDatabaseMended() {
    const int unit = FieldUnit().unit;
    DataBaseUnitClose(unit);
    PlatformFileFaultSet(nullptr, 0, 0);
    ASSERT_GE(DataBaseUnitOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  }
  std::string Boxes() {
    std::string texts;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, at + 1)) {
      AutomationEvent e{};
      AutomationLogGet(at, &e);
      texts += std::string(e.text ? e.text : "") + "\n---\n";
    }
    return texts;
  }
  std::string UserSettings() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  HMODULE resources_ = nullptr;
};

// The place's gland rule the field's database would not take: OK tells the designer
// which list of which place stayed as it was, and the stored rule is the old one.
TEST_F(CableEntryDialog, ARuleTheFieldWillNotTakeIsToldByItsPlace) {
  GlandSelectionBlock before{};
  GlandSelectionBlockRead(1, before);
  Run([](HWND dialog) {
    AutomationClick(dialog, kGlandsOn);
    FieldDatabaseFull();
    AutomationClick(dialog, IDOK);
  });
  FieldDatabaseMended();
  const std::string boxes = Boxes();
  EXPECT_NE(boxes.find("szerelési hely tömszelence kiválasztási szabálya nem írható a mező adatbázisába"),
            std::string::npos)
      << boxes;
  EXPECT_NE(boxes.find("P1"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("Mezo.Dat"), std::string::npos) << boxes;
  CableEntries().blockPlace = 0;
  GlandSelectionBlock after{};
  GlandSelectionBlockRead(1, after);
  EXPECT_EQ(after.glandsOn, before.glandsOn) << "the stored rule stays";
}

}  // namespace

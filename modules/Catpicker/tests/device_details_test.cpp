// The detail dialogs of the device dialogs: what they read of the catalogue (extended
// values, the tally of the extended characteristics, connection points), the dialog
// chosen by the number of characteristics, and the message for a device without any.
#include "catpicker_fixture.h"
#include "device_catalogue_writer.h"

#include "dialogs/catpicker_binding.h"
#include "devicetypes/device_details.h"
#include "iec/equipment_type_kinds.h"
#include "dialogs/nominal_data.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

using namespace catpicker_test;

namespace {

std::vector<std::string> g_rows;
std::string g_dialog;
// The background of each list row as the dialog paints it: at the name cell's start and
// at the value cell's middle.
std::vector<std::pair<COLORREF, COLORREF>> g_painted;

void RowsPaint(HWND dialog, HWND list, int count) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int row = 0; row < count; ++row) {
    DRAWITEMSTRUCT item{ODT_LISTVIEW, 1651, static_cast<UINT>(row), ODA_DRAWENTIRE, 0, list, dc, {0, 0, 400, 16},
                        static_cast<ULONG_PTR>(row)};
    SendMessageA(dialog, WM_DRAWITEM, 1651, reinterpret_cast<LPARAM>(&item));
    g_painted.emplace_back(GetPixel(dc, 1, 1) & 0xFFFFFF, GetPixel(dc, 300, 1) & 0xFFFFFF);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

class DeviceDetailsTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    ASSERT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    g_rows.clear();
    g_dialog.clear();
    g_painted.clear();
    for (const char* name : {"SetBov1Box", "SetBov2Box", "SetBov3Box", "BovitettJellemzoListBox", "DobozFelepitBox"})
      AutomationAnswerDialog(name, [](HWND dialog, const char* name, void*) {
        g_dialog = name;
        HWND list = GetDlgItem(dialog, 1651) ? GetDlgItem(dialog, 1651) : GetDlgItem(dialog, 1663);
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          std::string row;
          for (int c = 0; c < 3; ++c) {
            char text[96] = {};
            ListView_GetItemText(list, i, c, text, sizeof text);
            row.append(c ? "|" : "").append(cp1250::ToUtf8(text));
          }
          g_rows.push_back(row);
        }
        if (GetDlgItem(dialog, 1651)) RowsPaint(dialog, list, count);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      }, nullptr);
    CatalogueWriter().Write();
    ASSERT_GE(MsfDataBaseOpen(kOwnUnit, kCentral, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification, 1), 0);
    Text(2, 40, 5, "<Attributs><Attrib0>Ik</Attrib0><Attrib2>Icu</Attrib2></Attributs>");
    Text(4, 900, 4, "<Datas><Data0>25 kA</Data0><Data3>IP20</Data3></Datas>");
    Text(4, 901, 4, "<Datas><Data0>36 kA</Data0></Datas>");
    std::vector<uint8_t> points(8 + 2 * 123, 0);
    const int16_t count = 2;
    std::memcpy(points.data(), &count, 2);
    std::memcpy(points.data() + 2, "V10.0", 6);
    std::memcpy(points.data() + 8, "1", 2);
    const std::string text = cp1250::FromUtf8("Betáp");
    std::memcpy(points.data() + 8 + 9, text.data(), text.size());
    std::memcpy(points.data() + 8 + 123, "2", 2);
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, 300, 3, points.data(), static_cast<int>(points.size())), 0);
  }
  void TearDown() override {
    for (const char* name : {"SetBov1Box", "SetBov2Box", "SetBov3Box", "BovitettJellemzoListBox", "DobozFelepitBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    DataBaseUnitCloseQuiet(kOwnUnit);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  static void Text(int level, int element, int segment, const char* text) {
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, level, element, segment, text, static_cast<int>(std::strlen(text))), 0);
  }
};

TEST_F(DeviceDetailsTest, ExtendedDataShowRowsUpToTheLastFilledSlotInTheDialogOfTwoCharacteristics) {
  DeviceExtendedData data;
  ExtendedDataRead(kOwnUnit, 40, 900, &data);
  EXPECT_EQ(data.defined, 2);
  EXPECT_EQ(data.rows, 4) << "the value in slot 3 counts, the empty slot 1 between stays";
  EXPECT_STREQ(data.rowValues[0], "100 A");
  ExtendedDataShow(nullptr, kOwnUnit, 40, 900);
  EXPECT_EQ(g_dialog, "SetBov2Box");
  EXPECT_EQ(g_rows, (std::vector<std::string>{"Ik|=|25 kA", "(2.) ???|=|", "Icu|=|", "(4.) ???|=|IP20"}));
  // Name and "=" on light grey, the value on the window's colour, row by row.
  const std::pair<COLORREF, COLORREF> shown{RGB(224, 224, 224), GetSysColor(COLOR_WINDOW) & 0xFFFFFF};
  EXPECT_EQ(g_painted, (std::vector<std::pair<COLORREF, COLORREF>>(4, shown)));
}

TEST_F(DeviceDetailsTest, DeviceWithoutCharacteristicsGetsTheMessageInstead) {
  g_boxes.clear();
  ExtendedDataShow(nullptr, kOwnUnit, 41, -1);
  EXPECT_TRUE(g_dialog.empty());
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Nincs jellemző megadva a 'Relé' készülékhez!");
}

TEST_F(DeviceDetailsTest, CharacteristicsAreTalliedOverEveryNominalRowOfTheDevice) {
  DeviceExtendedData data;
  ASSERT_TRUE(ExtendedCharacteristicsRead(kOwnUnit, 40, 300, &data));
  EXPECT_EQ(data.nameRows, 3);
  EXPECT_EQ(data.valueCounts[0], 2);
  EXPECT_EQ(data.valueCounts[2], 0);
  EXPECT_EQ(data.valueCounts[3], 1);
  EXPECT_EQ(data.attributeCounts[0], 2);
  EXPECT_EQ(data.attributeCounts[2], 0);
  ASSERT_TRUE(ExtendedCharacteristicsRead(kOwnUnit, 40, -1, &data));
  EXPECT_EQ(data.valueCounts[0], 0) << "no type chosen: nothing tallied";
  ExtendedCharacteristicsShow(nullptr, kOwnUnit, 40, 300, 900);
  EXPECT_EQ(g_dialog, "BovitettJellemzoListBox");
  EXPECT_EQ(g_rows, (std::vector<std::string>{"Ik||", "(2.) ???||", "Icu||"}));
  // The characteristics a nominal row has a value of are marked light green.
  const COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF, marked = RGB(186, 255, 186);
  EXPECT_EQ(g_painted, (std::vector<std::pair<COLORREF, COLORREF>>{{marked, marked}, {window, window}, {window, window}}));
}

// With the IEC 61850 option the dialog offers the equipment type codes, the device's
// own selected, read-only.
TEST_F(DeviceDetailsTest, TheIecVariantShowsTheEquipmentTypeOfTheDevice) {
  ASSERT_EQ(TypeKindCodeWrite(kOwnUnit, 40, 2), 0);
  records_.host->SystemOptionBits |= 0x400;
  struct Seen {
    int count = -1, selected = -1;
    bool enabled = true;
    std::string text;
  } seen;
  AutomationAnswerDialog("IEC_BovitettJellemzoListBox", [](HWND dialog, const char*, void* data) {
    Seen& s = *static_cast<Seen*>(data);
    HWND combo = GetDlgItem(dialog, 32110);
    s.count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    s.selected = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    s.enabled = IsWindowEnabled(combo);
    char text[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(s.selected), reinterpret_cast<LPARAM>(text));
    s.text = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  ExtendedCharacteristicsShow(nullptr, kOwnUnit, 40, 300, 900);
  AutomationAnswerDialog("IEC_BovitettJellemzoListBox", nullptr, nullptr);
  records_.host->SystemOptionBits &= ~0x400;
  EXPECT_EQ(seen.count, 30);
  EXPECT_EQ(seen.selected, 2);
  EXPECT_EQ(seen.text, "DIS  -Disconnector or earthing switch");
  EXPECT_FALSE(seen.enabled);
}

TEST_F(DeviceDetailsTest, ConnectionPointsListMarkAndExplanation) {
  ConnectionPointsShow(nullptr, kOwnUnit, 300);
  EXPECT_EQ(g_dialog, "DobozFelepitBox");
  EXPECT_EQ(g_rows, (std::vector<std::string>{"1|Betáp|", "2||"}));
}

}  // namespace

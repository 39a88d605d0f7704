// The cable type dialog's pick lists over a dialog of plain controls: the rows painted
// by their state (the empty lists' red rows, a marked construction), the lists filled
// with the current selection chosen, the buttons enabled by the list sizes and the edit
// permission, the edited type's fields, and the reset to no type.
#include "materialsedit/cable_pick_lists.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"

using namespace modulekit;

namespace {

class CablePickListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_->EditAllowed = 1;
    ModuleGlobalsRecord().host = host_.get();
    materialsedit::CablePicks() = materialsedit::CablePickLists{};
    materialsedit::CablePicks().noTypeTextLoaded = 1;
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    for (int id : {materialsedit::kCablePickTypeList, materialsedit::kCablePickConstructionList})
      CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_OWNERDRAWFIXED, 0, 0, 200, 100, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    for (int id : {1201, 1202, 1221, 1222, 1223, 1224, 1828, 1905, 1907, 32110})
      CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                      nullptr, nullptr);
    for (int id : {1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218, 1220})
      CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 100, 20, dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                      nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    ModuleGlobalsRecord().host = nullptr;
    materialsedit::CablePicks() = materialsedit::CablePickLists{};
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_, id)) != FALSE; }
  LRESULT Selected(int id) const { return SendDlgItemMessageA(dialog_, id, LB_GETCURSEL, 0, 0); }
  static void Constructions(int32_t count) {
    materialsedit::CablePickLists& p = materialsedit::CablePicks();
    p.constructionCount = count;
    for (int32_t i = 0; i < count; ++i) {
      p.constructions[i].element = static_cast<int16_t>(i + 1);
      std::snprintf(p.constructions[i].name, sizeof p.constructions[i].name, "%ix1.5", i + 2);
    }
  }
  // The colour at the middle of row `row` painted by `draw` with the state bits.
  static COLORREF Painted(void (*draw)(const DRAWITEMSTRUCT*), UINT control, UINT row, UINT state = 0) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = control;
    item.itemID = row;
    item.itemState = state;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 16};
    draw(&item);
    const COLORREF colour = GetPixel(dc, 199, 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
  }
  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  HWND dialog_ = nullptr;
};

TEST_F(CablePickListsTest, RowsArePaintedByTheirStateAndTheEmptyListsShowTheirRedRow) {
  EXPECT_EQ(Painted(materialsedit::TypeRowDraw, materialsedit::kCablePickTypeList, 0), RGB(192, 192, 192)) << "no types";
  EXPECT_EQ(Painted(materialsedit::ConstructionRowDraw, materialsedit::kCablePickConstructionList, 0), RGB(192, 192, 192)) << "no constructions";
  Constructions(2);
  materialsedit::CablePicks().constructions[1].lifeCycle = 1;
  EXPECT_EQ(Painted(materialsedit::ConstructionRowDraw, materialsedit::kCablePickConstructionList, 0, ODS_SELECTED), RGB(0, 120, 215));
  EXPECT_EQ(Painted(materialsedit::ConstructionRowDraw, materialsedit::kCablePickConstructionList, 0, ODS_FOCUS), RGB(192, 192, 192));
  EXPECT_EQ(Painted(materialsedit::ConstructionRowDraw, materialsedit::kCablePickConstructionList, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Painted(materialsedit::ConstructionRowDraw, materialsedit::kCablePickConstructionList, 1), RGB(255, 212, 168)) << "a marked one";
  materialsedit::CablePicks().typeMark = 1;
  EXPECT_EQ(Painted(materialsedit::ConstructionRowDraw, materialsedit::kCablePickConstructionList, 0), RGB(255, 212, 168))
      << "every construction of a type whose data are marked";
}

// A type row is marked by the type's own life-cycle word, not only the current type by
// its data record's mark.
TEST_F(CablePickListsTest, EveryTypeWhoseLifeCycleWordIsSetIsMarked) {
  materialsedit::CablePickLists& p = materialsedit::CablePicks();
  p.typeCount = 3;
  p.types[0] = {4, "NYY-J", 0};
  p.types[1] = {9, "JB-YY", 0};
  p.types[2] = {12, "NYM-J", 0};
  p.types[1].lifeCycle = 2;
  p.current.type = 4;
  p.typeMark = 0;
  EXPECT_EQ(Painted(materialsedit::TypeRowDraw, materialsedit::kCablePickTypeList, 0), GetSysColor(COLOR_WINDOW)) << "the current one, current";
  EXPECT_EQ(Painted(materialsedit::TypeRowDraw, materialsedit::kCablePickTypeList, 1), RGB(255, 212, 168)) << "an obsolete one not current";
  EXPECT_EQ(Painted(materialsedit::TypeRowDraw, materialsedit::kCablePickTypeList, 2), GetSysColor(COLOR_WINDOW));
  p.typeMark = 1;
  EXPECT_EQ(Painted(materialsedit::TypeRowDraw, materialsedit::kCablePickTypeList, 0), RGB(255, 212, 168)) << "the current one by its data mark";
  EXPECT_EQ(Painted(materialsedit::TypeRowDraw, materialsedit::kCablePickTypeList, 2), GetSysColor(COLOR_WINDOW));
  p.typeMark = 0;
  p.typeCount = 0;
  p.current.type = -1;
}

TEST_F(CablePickListsTest, TheConstructionListChoosesTheCurrentOneAndItsButtonsFollowTheCount) {
  Constructions(3);
  materialsedit::CablePicks().constructions[2].lifeCycle = 7;
  materialsedit::CablePicks().typeCount = 1;
  materialsedit::CablePicks().current.construction = 3;
  materialsedit::ConstructionListFill(dialog_, 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog_, materialsedit::kCablePickConstructionList, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Selected(materialsedit::kCablePickConstructionList), 2);
  EXPECT_EQ(materialsedit::CablePicks().constructionMark, 7);
  for (int id : {1215, 1216, 1217, 1220}) EXPECT_TRUE(Enabled(id)) << id;
  Constructions(materialsedit::kCablePickMost);
  materialsedit::ConstructionListFill(dialog_, 0);
  EXPECT_FALSE(Enabled(1215)) << "a full list takes no new construction";
  host_->EditAllowed = 0;
  Constructions(1);
  materialsedit::ConstructionListFill(dialog_, 0);
  for (int id : {1215, 1216, 1217}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(1220)) << "a construction may still be taken";
}

TEST_F(CablePickListsTest, AfterTheResetNoRowIsSelectedAndTheEditedTypeIsTheDefaultOne) {
  materialsedit::CablePickLists& p = materialsedit::CablePicks();
  p.typeCount = 2;
  p.types[0] = {4, "NYY-J", 0};
  p.types[1] = {9, "JB-YY", 0};
  p.current.type = 9;
  materialsedit::TypeListFill(dialog_, 0);
  EXPECT_EQ(Selected(materialsedit::kCablePickTypeList), 1);
  EXPECT_TRUE(Enabled(1213));
  materialsedit::CableSelectionReset();
  EXPECT_EQ(p.typeCount, 0);
  EXPECT_EQ(p.current.state, 255);
  EXPECT_EQ(p.current.type, -1);
  EXPECT_EQ(p.current.construction, -1);
  EXPECT_STREQ(p.current.crossSection, "(48x?.?mm2)");
  materialsedit::TypeListFill(dialog_, 0);
  materialsedit::ConstructionListFill(dialog_, 0);
  EXPECT_EQ(Selected(materialsedit::kCablePickTypeList), LB_ERR);
  EXPECT_EQ(Selected(materialsedit::kCablePickConstructionList), LB_ERR);
  for (int list : {materialsedit::kCablePickTypeList, materialsedit::kCablePickConstructionList})
    EXPECT_EQ(SendDlgItemMessageA(dialog_, list, LB_GETCOUNT, 0, 0), 1) << list << ": the red row of an empty list";
  materialsedit::CableFieldsShow(dialog_, 0);
  char text[64];
  GetDlgItemTextA(dialog_, materialsedit::kCablePickCoreCount, text, sizeof text);
  EXPECT_STREQ(text, "48");
  GetDlgItemTextA(dialog_, materialsedit::kCablePickDiameter, text, sizeof text);
  EXPECT_STREQ(text, "10.0 [mm]");
  GetDlgItemTextA(dialog_, materialsedit::kCablePickTypeText, text, sizeof text);
  EXPECT_STREQ(text, "?");
  EXPECT_FALSE(Enabled(materialsedit::kCablePickText1)) << "no type to edit";
}

}  // namespace

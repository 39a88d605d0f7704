// The list-control toolkit: column widths kept per user in their ini file, rows and the
// placeholder of an empty list, the ellipsis shortening, the drag's end and the in-place
// editor's Escape.
#include "list_control.h"
#include "../../shell/tests/shell_fixture.h"

#include <string>
#include <vector>

namespace {

// Each test gets a captionless popup at the screen origin with one report list at (10, 10), 400 by
// 200. The popup has no frame, so a point in the list is its list position plus 10, which the drag
// tests add by hand. A point such as (480, 380) is inside the dialog but outside the list.
class ListControl : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dialog_ = CreateWindowExA(0, "ShellTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                              nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, "SysListView32", "",
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 10, 10, 400,
                            200, dialog_, reinterpret_cast<HMENU>(11034), nullptr, nullptr);
    // The control id equals the id the list was created with: ListColumnsCreate is given only the
    // dialog and this descriptor and has to come back with list_.
    desc_ = ListControlDesc{};
    std::strcpy(desc_.name, "BlkDwgLayPar");
    desc_.columnCount = 3;
    desc_.currentRow = 0;
    desc_.controlId = 11034;
    desc_.storedWidths[0] = 84;
    desc_.storedWidths[1] = 136;
    desc_.storedWidths[2] = 136;
  }
  void TearDown() override {
    // Destroying the dialog destroys its child windows too, so list_ and the edits of a test need
    // no clean-up of their own.
    DestroyWindow(dialog_);
    ShellTest::TearDown();
  }
  // Asks the control itself, so a width that reached only the descriptor does not pass.
  int Width(int column) { return static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, column, 0)); }
  static constexpr const char* kIni = "TarvoWin32/UserSettings/BaseUserList.ini";
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc desc_{};
};

// A width from the ini counts when it is above 5 and below the largest track size; any other
// leaves the column at the width the descriptor came with, here 84 and 136.
TEST_F(ListControl, IniWidthsAreTakenOnlyWhenUsableAndReadOnce) {
  const int maxTrack = GetSystemMetrics(SM_CXMAXTRACK);
  WriteFile(kIni, "[BlkDwgLayPar]\r\nButton0=5\r\nButton1=6\r\nButton2=" +
                      std::to_string(maxTrack) + "\r\n[Other]\r\nButton0=*\r\n");
  ASSERT_EQ(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI), list_);
  EXPECT_EQ(desc_.widthsLoaded, 1);
  EXPECT_EQ(Width(0), 84);   // "5" is too narrow
  EXPECT_EQ(Width(1), 6);
  EXPECT_EQ(Width(2), 136);  // not below the largest track size
  char title[32] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT;
  col.pszText = title;
  col.cchTextMax = sizeof title;
  SendMessageA(list_, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
  EXPECT_STREQ(title, "-?");  // no title id

  // A later dialog reuses the descriptor's widths without reading the ini again.
  WriteFile(kIni, "[BlkDwgLayPar]\r\nButton0=99\r\n");
  // The old list goes first because both carry id 11034, and a lookup by id must not find the one
  // that already has columns.
  DestroyWindow(list_);
  list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 300, 100, dialog_,
                          reinterpret_cast<HMENU>(11034), nullptr, nullptr);
  ASSERT_EQ(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI), list_);
  // Still 84, although the ini now holds the usable 99: widthsLoaded was set by the first creation
  // and keeps the file from being read.
  EXPECT_EQ(Width(0), 84);

  ListControlDesc wide = desc_;
  wide.columnCount = 20;
  wide.widthsLoaded = 1;
  DestroyWindow(list_);
  list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 300, 100, dialog_,
                          reinterpret_cast<HMENU>(11034), nullptr, nullptr);
  ListColumnsCreate(dialog_, nullptr, &wide, LIST_COLUMNS_INI);
  // The count is cut in the descriptor itself, from 20 to 18, so later loops over columnCount see
  // the reduced number.
  EXPECT_EQ(wide.columnCount, 18);
}

// The section [Other] stands first with its own Button0=40, so a read or write that ignored the
// section name would show up as a 40 or as a changed first line.
TEST_F(ListControl, SavedWidthsRoundTripByteExact) {
  // Only changed widths are written; an unchanged save leaves the file's bytes alone and
  // still marks the user state changed.
  const std::string original = "[Other]\r\nButton0=40\r\n[BlkDwgLayPar]\r\nButton0=90\r\n";
  WriteFile(kIni, original);
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
  // Cleared first so that bit 0x200 can come only from the save below.
  host_->MouseModeBits = 0;
  ListColumnWidthsSave(list_, &desc_, LIST_COLUMNS_INI);
  EXPECT_EQ(ReadFile(kIni), original);
  EXPECT_EQ(host_->MouseModeBits & 0x200, 0x200);

  SendMessageA(list_, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(57, 0));
  ListColumnWidthsSave(list_, &desc_, LIST_COLUMNS_INI);
  const std::string saved = ReadFile(kIni);
  // Only column 2 differs from its loaded width, so one key is added at the end of its section.
  // Column 1 keeps its default 136 and gets no key.
  EXPECT_EQ(saved, "[Other]\r\nButton0=40\r\n[BlkDwgLayPar]\r\nButton0=90\r\nButton2=57\r\n");

  // A fresh descriptor reads back what was written, and saving it again changes nothing.
  ListControlDesc fresh = desc_;
  // Zero makes the next creation read the ini again. The widths are set to 1 beforehand, so the 90
  // and 57 checked below can come only from the file.
  fresh.widthsLoaded = 0;
  fresh.storedWidths[0] = fresh.storedWidths[2] = 1;
  DestroyWindow(list_);
  list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 300, 100, dialog_,
                          reinterpret_cast<HMENU>(11034), nullptr, nullptr);
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &fresh, LIST_COLUMNS_INI));
  EXPECT_EQ(fresh.storedWidths[0], 90);
  EXPECT_EQ(fresh.storedWidths[2], 57);
  ListColumnWidthsSave(list_, &fresh, LIST_COLUMNS_INI);
  EXPECT_EQ(ReadFile(kIni), saved);
}

// Zero rows leave a disabled list with a single row, marked by its lParam; a later fill has to
// undo both.
TEST_F(ListControl, AnEmptyListIsDisabledWithOnePlaceholderRow) {
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
  ListViewClearAndFill(list_, &desc_, 0, -1);
  EXPECT_FALSE(IsWindowEnabled(list_));
  ASSERT_EQ(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0), 1);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.lParam, LIST_PLACEHOLDER_ROW);

  ListViewClearAndFill(list_, &desc_, 5, 3);
  EXPECT_TRUE(IsWindowEnabled(list_));
  // Exactly five, not six: the placeholder row was removed before the real rows went in.
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMSTATE, 3, LVIS_SELECTED), LVIS_SELECTED);
  // One selected row is not a multiple selection.
  EXPECT_EQ(ListMultiSelected(list_, &desc_), 0);
  ListRowSelect(list_, &desc_, 9);   // outside the rows: nothing
  EXPECT_EQ(desc_.currentRow, 3);
  ListRowSelect(list_, &desc_, 1);
  EXPECT_EQ(desc_.currentRow, 1);
}

// The same descriptor and ini are run through both styles. Width 3 is refused by style 0, which
// keeps 84, and taken by the module style; alignment 1 means right in style 0 and centred in the
// module style, while 2 is right in both.
TEST_F(ListControl, TheModuleStyleCentresKeepsNarrowWidthsAndShowsItsOwnPlaceholder) {
  WriteFile("Lista.ini", "[BlkDwgLayPar]\r\nButton0=3\r\n");
  desc_.alignment[1] = 1;
  desc_.alignment[2] = 2;
  struct Case {
    int32_t style;
    int32_t width0;
    int formats[3];
    intptr_t placeholder;
    const char* text;
  } cases[] = {
      {0, 84, {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT}, LIST_PLACEHOLDER_ROW, ""},
      {LIST_MODULE_STYLE, 3, {LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT}, LIST_MODULE_PLACEHOLDER_ROW,
       "Nincs"},
  };
  for (const Case& c : cases) {
    // A fresh copy each round: desc_ keeps widthsLoaded at zero, so the second style reads the ini
    // as well instead of reusing what the first one loaded.
    ListControlDesc d = desc_;
    // The fixture's list still exists under 11034, so this one takes 11035. It is destroyed at the
    // end of the round so that the next round's lookup finds the new list.
    HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 300, 100,
                                dialog_, reinterpret_cast<HMENU>(11035), nullptr, nullptr);
    d.controlId = 11035;
    ASSERT_EQ(ListColumnsCreateStyled(dialog_, nullptr, &d, "C:\\Lista.ini", c.style), list);
    EXPECT_EQ(d.currentWidths[0], c.width0) << c.style;
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), c.width0) << c.style;
    // Here the 3 from the ini reaches currentWidths only. ListColumnsCreate, by contrast, puts an
    // accepted ini width into storedWidths, as the 90 of the round-trip test shows.
    EXPECT_EQ(d.storedWidths[0], 84) << "the defaults stay in the module style too";
    for (int i = 0; i < 3; ++i) {
      LVCOLUMNA col{};
      col.mask = LVCF_FMT;
      SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
      // The mask leaves just the alignment bits; left is the value with neither bit set.
      EXPECT_EQ(col.fmt & (LVCFMT_RIGHT | LVCFMT_CENTER), c.formats[i]) << c.style << " " << i;
    }
    ListRowsFill(list, &d, 0, -1, c.style, "Nincs");
    // Starts as "?" so that the empty text expected for style 0 must have been written by the
    // control. Both rounds hand over "Nincs", but only the module style shows it.
    char text[16] = "?";
    LVITEMA item{};
    item.mask = LVIF_PARAM | LVIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.lParam, c.placeholder) << c.style;
    EXPECT_STREQ(text, c.text) << c.style;
    DestroyWindow(list);
  }
}

TEST_F(ListControl, EllipsisShortensInPlaceAndNeverWritesBeforeTheText) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE four{};
  // Measured on the same device context that the shortening uses, so the font agrees. With one
  // pixel to spare "a..." fits, while "ab..." does not.
  GetTextExtentPoint32A(dc, "a...", 4, &four);   // room for one letter and the dots
  struct Case {
    const char* text;
    int32_t width;          // 0: the width of "a..."
    const char* shown;
  } cases[] = {
      {"abcdef", 0, "a..."},
      {"abcdef", 2, "a"},       // never fits: the first character alone
      {"ab", 2, "a"},
      {"x", 1, "x"},
      {"abc", 1000, "abc"},
  };
  for (const Case& c : cases) {
    // The text starts four bytes into the buffer, behind four '#' that must survive. Texts shorter
    // than the three dots, such as "ab" at width 2, are the ones where stepping back to make room
    // could pass the start.
    char buffer[16] = "#######";
    char* text = buffer + 4;
    std::strcpy(text, c.text);
    RECT r{0, 0, c.width ? c.width : four.cx + 1, 20};
    const int32_t length = DrawTextEllipsis(dc, text, static_cast<int32_t>(std::strlen(text)),
                                            0, &r, DT_LEFT);
    // Just the returned length is compared, so the check does not depend on where the terminating
    // zero stands.
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.shown) << c.text;
    EXPECT_EQ(std::string(buffer, 4), "####") << c.text;
  }
  DeleteDC(dc);
}

TEST_F(ListControl, DragOutsideTheListOrWithTheMiddleButtonDropsNowhere) {
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
  ListViewClearAndFill(list_, &desc_, 4, 0);
  ListDragBegin(dialog_, list_);
  RECT row{};
  // For LVM_GETITEMRECT the left field is also an input: it says which part of the row is wanted
  // and must be set before each request.
  row.left = LVIR_BOUNDS;
  SendMessageA(list_, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  ListDragTrack(MK_LBUTTON, MAKELPARAM(10 + row.left + 5, 10 + row.top + 2), 0);
  ListDragTrack(MK_LBUTTON, MAKELPARAM(480, 380), 1);   // outside
  // Row 2 was under the pointer earlier, but leaving the list forgets it; the drop gives -1 rather
  // than the last row seen.
  EXPECT_EQ(ListDragEnd(0), -1);

  ListDragBegin(dialog_, list_);
  ListDragTrack(MK_LBUTTON, MAKELPARAM(10 + row.left + 5, 10 + row.top + 2), 0);
  ListDragTrack(MK_LBUTTON, MAKELPARAM(10 + row.left + 5, 10 + row.top + 2), 0);
  // Repeating the same point keeps the target, so the drop lands on row 2.
  EXPECT_EQ(ListDragEnd(0), 2);

  ListDragBegin(dialog_, list_);
  ListDragTrack(MK_LBUTTON, MAKELPARAM(10 + row.left + 5, 10 + row.top + 2), 0);
  ListDragTrack(MK_MBUTTON, MAKELPARAM(10 + row.left + 5, 10 + row.top + 2), 0);
  EXPECT_EQ(ListDragEnd(0), -1);   // the middle button ended it at once
}

// Outside the list the last argument of ListDragTrack picks the cursor: 1 shows the first one
// handed over, 0 the second. Over a row, and right at the start, the third is shown. Three
// different system cursors are used so that GetCursor can tell them apart.
TEST_F(ListControl, TheDragShowsTheCursorsItWasHanded) {
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
  ListViewClearAndFill(list_, &desc_, 4, 0);
  HCURSOR del = LoadCursorA(nullptr, IDC_CROSS), refused = LoadCursorA(nullptr, IDC_WAIT),
          sort = LoadCursorA(nullptr, IDC_SIZEALL);
  ASSERT_TRUE(del && refused && sort);
  ListDragCursorsSet(del, refused, sort);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list_, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  const LPARAM onRow = MAKELPARAM(10 + row.left + 5, 10 + row.top + 2), outside = MAKELPARAM(480, 380);
  ListDragBegin(dialog_, list_);
  EXPECT_EQ(GetCursor(), sort);
  ListDragTrack(MK_LBUTTON, outside, 1);
  EXPECT_EQ(GetCursor(), del);
  ListDragTrack(MK_LBUTTON, onRow, 1);
  EXPECT_EQ(GetCursor(), sort);
  ListDragTrack(MK_LBUTTON, outside, 0);
  EXPECT_EQ(GetCursor(), refused);
  ListDragEnd(0);
}

// Edits placed in the client area of a window with a caption and a sizing frame stand
// where the template put them, not a frame's width off.
TEST_F(ListControl, EditsInClientCoordinatesStartWhereTheFirstEditStands) {
  HWND framed = CreateWindowExA(0, "ShellTestMain", "Keret", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 500, 400,
                                nullptr, nullptr, nullptr, nullptr);
  // The edits start at 12, 132 and 252, each 110 wide, so the last ends at 362 and the clip width
  // is 362 - 12 = 350.
  for (int i = 0; i < 3; ++i)
    CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE, 12 + 120 * i, 250, 110, 20, framed,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(800 + i)), nullptr, nullptr);
  ListColumnEdits edits{};
  ListColumnEditsInit(framed, &desc_, &edits, 800, 1);
  EXPECT_EQ(edits.x, 12);
  EXPECT_EQ(edits.y, 250);
  EXPECT_EQ(edits.clipWidth, 350);
  // With 0 as the last argument the position is measured from the window's outer corner instead of
  // the client area, so it grows by the frame and, downwards, by the caption.
  ListColumnEditsInit(framed, &desc_, &edits, 800, 0);
  RECT frame{}, first{};
  GetWindowRect(framed, &frame);
  GetWindowRect(GetDlgItem(framed, 800), &first);
  EXPECT_EQ(edits.x, first.left - frame.left);
  EXPECT_GT(edits.y, 250);   // below the caption
  DestroyWindow(framed);
}

// The callbacks are passed as plain function pointers, so the lambdas cannot capture anything and
// record their calls here.
std::vector<std::string> g_calls;

TEST_F(ListControl, NotificationsReachTheCallbacksTheyName) {
  g_calls.clear();
  auto select = [](HWND, intptr_t data) { g_calls.push_back("select " + std::to_string(data)); };
  auto remove = [](HWND) { g_calls.push_back("delete"); };
  auto insert = [](HWND) { g_calls.push_back("insert"); };
  auto twice = [](HWND) { g_calls.push_back("double"); };
  alignas(NMHDR) NMLVKEYDOWN key{};  // packed, as the system lays it out; its header opens it
  key.hdr = NMHDR{list_, 11034, LVN_KEYDOWN};
  key.wVKey = VK_DELETE;
  // The flags have to match along with the key code: VK_DELETE with 0x153 and VK_INSERT with 0x152
  // reach their callbacks, while VK_DELETE with 0 calls nothing.
  key.flags = 0x153;
  ListControlNotify(dialog_, 11034, reinterpret_cast<NMHDR*>(&key), &desc_, select, remove, insert, twice, nullptr, 0);
  key.flags = 0;   // not the Delete key's own flags
  ListControlNotify(dialog_, 11034, reinterpret_cast<NMHDR*>(&key), &desc_, select, remove, insert, twice, nullptr, 0);
  key.wVKey = VK_INSERT;
  key.flags = 0x152;
  ListControlNotify(dialog_, 11034, reinterpret_cast<NMHDR*>(&key), &desc_, select, remove, insert, twice, nullptr, 0);
  NMLISTVIEW change{};
  change.hdr = NMHDR{list_, 11034, LVN_ITEMCHANGED};
  change.iItem = 4;
  change.lParam = 4;
  change.uNewState = LVIS_SELECTED;   // not focused too: no selection
  ListControlNotify(dialog_, 11034, &change.hdr, &desc_, select, remove, insert, twice, nullptr, 0);
  change.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
  ListControlNotify(dialog_, 11034, &change.hdr, &desc_, select, remove, insert, twice, nullptr, 0);
  EXPECT_EQ(desc_.currentRow, 4);
  host_->MouseModeBits = 0;
  NMHDR dbl{list_, 11034, static_cast<UINT>(NM_DBLCLK)};
  ListControlNotify(dialog_, 11034, &dbl, &desc_, select, remove, insert, twice, nullptr, 0);
  // A double click marks the user state changed besides calling its callback.
  EXPECT_EQ(host_->MouseModeBits & 0x200, 0x200);
  NMHDR drag{list_, 11034, LVN_BEGINDRAG};
  EXPECT_EQ(ListControlNotify(dialog_, 11034, &drag, &desc_, select, remove, insert, twice, nullptr, 0), 0);
  // A notification from another control id is ignored: no callback runs and the result is 0.
  NMHDR other{list_, 999, LVN_KEYDOWN};
  EXPECT_EQ(ListControlNotify(dialog_, 11034, &other, &desc_, select, remove, insert, twice, nullptr, 1), 0);
  // Comparing the whole list checks the order and also that the refused notifications added no
  // entry.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"delete", "insert", "select 4", "double"}));
}

TEST_F(ListControl, EditsUnderTheColumnsFollowTheirWidthsClippedToTheRow) {
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
  ListViewClearAndFill(list_, &desc_, 3, 0);
  for (int i = 0; i < 3; ++i)
    CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE, 10 + 120 * i, 250, 110, 20, dialog_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(800 + i)), nullptr, nullptr);
  ListColumnEdits edits{};
  ListColumnEditsInit(dialog_, &desc_, &edits, 800, 0);
  EXPECT_EQ(edits.height, 20);
  EXPECT_EQ(edits.clipWidth, 350);
  RECT label{};
  label.left = LVIR_LABEL;
  SendMessageA(list_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
  // The widths are set in the descriptor only, and the control's columns stay as they were: the
  // alignment follows currentWidths.
  desc_.currentWidths[0] = 100;
  desc_.currentWidths[1] = 200;
  desc_.currentWidths[2] = 300;   // beyond the clip: cut at the last edit's right edge
  // The result tells whether something had to move; a second call with the same widths gives 0.
  EXPECT_EQ(ListColumnEditsAlign(list_, &desc_, &edits), 1);
  EXPECT_EQ(ListColumnEditsAlign(list_, &desc_, &edits), 0);   // nothing changed since
  RECT frame{}, r{};
  GetWindowRect(dialog_, &frame);
  // The edits begin where the row's label begins, which may lie a little to the right of the
  // list's own edge.
  const int left = edits.x + label.left;
  // The first two edits take their full column widths. The third would end beyond the clip, so its
  // 300 shrinks to what is left: with edits.x at 10 that is 360 - (310 + label.left) = 50 -
  // label.left.
  struct {
    int id, x, width;
  } expected[] = {{800, left, 100}, {801, left + 100, 200}, {802, left + 300, edits.x + 350 - (left + 300)}};
  for (const auto& e : expected) {
    GetWindowRect(GetDlgItem(dialog_, e.id), &r);
    EXPECT_EQ(r.left - frame.left, e.x) << e.id;
    EXPECT_EQ(r.right - r.left, e.width) << e.id;
  }
}

// Runs from the message loop inside ListCellEditOpen. It kills its timer at once so that it fires
// a single time, finds the editor by the focus, and changes the text so that a restore can be
// seen. The key is posted, so it is handled after this callback has returned.
void CALLBACK PressEscape(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND edit = GetFocus();
  SetWindowTextA(edit, "valami mas");
  PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
}

void CALLBACK PressEnter(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(ListControl, CellEditorEscapeRestoresTheTextAndEnterOnTheLastRowGivesNoKey) {
  ASSERT_TRUE(ListColumnsCreate(dialog_, nullptr, &desc_, LIST_COLUMNS_INI));
  ListViewClearAndFill(list_, &desc_, 3, 2);
  // The edit with id 700 receives the cell's text from the editor; after Escape it too must show
  // the original.
  HWND mirror = CreateWindowExA(0, "edit", "", WS_CHILD, 0, 300, 100, 20, dialog_,
                                reinterpret_cast<HMENU>(700), nullptr, nullptr);
  char text[21] = "Fovezetek";
  // Starts at -1 so that the expected 0 proves the editor wrote a result.
  int32_t key = -1;
  // The timer must be set before the editor opens, because ListCellEditOpen returns only after the
  // editor has closed. Without a window the system chooses the timer id and hands it to the
  // callback.
  SetTimer(nullptr, 0, 10, PressEscape);
  ListCellEditOpen(dialog_, list_, &desc_, 1, text, 20, 700, &key, 0, nullptr);
  EXPECT_STREQ(text, "Fovezetek");
  char shown[32] = {};
  GetWindowTextA(mirror, shown, sizeof shown);
  EXPECT_STREQ(shown, "Fovezetek");
  EXPECT_EQ(key, 0);

  // Row 2 of rows 0 to 2 is current, so Enter has no row below to move to.
  SetTimer(nullptr, 0, 10, PressEnter);
  ListCellEditOpen(dialog_, list_, &desc_, 1, text, 20, 700, &key, 1, nullptr);
  EXPECT_EQ(key, 0);   // the last row: nowhere to go down
}

}  // namespace

// The plans of a documentation version that the tree's choice lists: by group, field,
// kind and place, new or unchanged, with the headers of the rows taken.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "documents/document_list_dialog.h"
#include "base/document_versions.h"
#include "list_control.h"
#include "win32.h"

namespace {

// Group 1 with field 3 (a circuit diagram, changed; two fitting plans of places 1 and
// 2, unchanged), then an old entry of no group: field 5's header and its cable list.
std::unique_ptr<DocumentList> Sample() {
  auto list = std::make_unique<DocumentList>();
  struct Row {
    int kind, field, group, sub, unchanged;
  } const rows[] = {{254, 0, 1, 0, 0}, {255, 3, 1, 0, 0}, {2, 3, 1, 0, 0}, {4, 3, 1, 1, 1},
                    {4, 3, 1, 2, 1},   {255, 5, 0, 0, 0}, {7, 5, 0, 0, 1}};
  list->count = 0;
  for (const Row& r : rows) {
    DocumentListEntry& e = list->entries[list->count++];
    e = DocumentListEntry{};
    e.kind = static_cast<uint8_t>(r.kind);
    e.field = static_cast<uint8_t>(r.field);
    e.group = static_cast<uint8_t>(r.group);
    e.subIndex = static_cast<uint8_t>(r.sub);
    e.unchanged = static_cast<uint8_t>(r.unchanged);
  }
  return list;
}

TEST(DocumentListRowsTest, TheTreesChoiceListsItsPlansUnderTheirHeaders) {
  const auto list = Sample();
  struct Case {
    const char* what;
    int group, field, kind, sub, filter;
    std::vector<int> rows;
  } const cases[] = {
      {"the whole version", 0, 0, 0, 0, 3, {0, 1, 2, 3, 4, 5, 6}},
      {"a field", 0, 3, 0, 0, 3, {0, 1, 2, 3, 4}},
      {"the layout and fitting kind", 0, 3, 9, 0, 3, {0, 1, 3, 4}},
      {"one place", 0, 3, 4, 2, 3, {0, 1, 4}},
      {"new and changed only", 0, 0, 0, 0, 1, {0, 1, 2}},
      {"unchanged only", 0, 0, 0, 0, 2, {0, 1, 3, 4, 5, 6}},
      {"neither", 0, 0, 0, 0, 0, {}},
      {"group 1", 1, 0, 0, 0, 3, {0, 1, 2, 3, 4}},
      {"the fields of no group take the old entries", 65, 0, 0, 0, 3, {5, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentListRows(*list, c.group, c.field, c.kind, c.sub, c.filter), c.rows) << c.what;
}

TEST(DocumentListRowsTest, VersionNumbersHaveThreeDigits) {
  char text[8];
  DocumentVersionNumber(1, text, sizeof text);
  EXPECT_STREQ(text, "D001");
  DocumentVersionNumber(999, text, sizeof text);
  EXPECT_STREQ(text, "D999");
}

// The plan list shows the rows it is given and nothing above them; an empty choice shows
// the one placeholder row.
TEST(DocumentListFill, TheRowsReplaceThePlaceholderOfTheEmptyList) {
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_POPUP | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 400, 200,
                              nullptr, nullptr, nullptr, nullptr);
  ListControlDesc desc = {"DocumentsHandle", 1, 2, 0, -1, 0, 8002, {}, {70, 90}, {70, 90}};
  const auto rows = [&] {
    std::vector<LPARAM> data;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      data.push_back(item.lParam);
    }
    return data;
  };
  DocumentListFill(list, &desc, {});
  EXPECT_EQ(rows(), (std::vector<LPARAM>{32000}));
  DocumentListFill(list, &desc, {4, 6});
  EXPECT_EQ(rows(), (std::vector<LPARAM>{4, 6}));
  DocumentListFill(list, &desc, {});
  EXPECT_EQ(rows(), (std::vector<LPARAM>{32000}));
  DestroyWindow(list);
}

}  // namespace

// The data catalogue of a logical node: the rows of a class in their groups with the
// mandatory entries chosen and open, the rows listed under open parents, the template of
// the node's type written only where the choice changed and read back by the next node,
// the marks of what the node already has and of a pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/module_root.h"
#include "logicalnodes/lnode_catalogue.h"
#include "logicalnodes/lnode_catalogue_tables.h"
#include "temp_drive.h"

namespace {

LNodeCatalogueNode Ptoc(const char* type = "PTOC_A") { return {7, "PTOC", type, "Túláramvédelem"}; }

int32_t RowOf(uint8_t kind, const std::string& name) {
  const auto& rows = LNodeCatalogue().rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == kind && (kind == kCatalogueAttribute ? rows[i].attributeName : rows[i].name) == name)
      return static_cast<int32_t>(i);
  return -1;
}

TEST(LNodeCatalogue, TheClassRowsFollowItsTablesWithTheMandatoryEntriesChosen) {
  LNodeCatalogueBuild(Ptoc());
  const auto& rows = LNodeCatalogue().rows;
  const LNodeClassEntry* table = LNodeClassEntryFind("PTOC");
  ASSERT_NE(table, nullptr);
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, kCatalogueHeader);
  EXPECT_EQ(rows[0].cdc, "PTOC_A");
  int objects = 0;
  for (const LNodeCatalogueRow& r : rows) {
    if (r.kind != kCatalogueDataObject) continue;
    const DataObjectEntry& e = table->objects[objects++];
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ((r.objectState & kEntryChosen) != 0, (e.flags & kCatalogueMandatory) != 0) << r.name;
    EXPECT_EQ((r.tree & kRowOpen) != 0, (e.flags & kCatalogueMandatory) != 0) << r.name;
    ASSERT_GE(r.objectGroupRow, 0);
    EXPECT_EQ(rows[static_cast<size_t>(r.objectGroupRow)].kind, kCatalogueObjectGroup);
  }
  EXPECT_EQ(objects, table->count);
  // Every listed attribute lies under an open group, data object and attribute group.
  for (int32_t i : LNodeCatalogueListed()) {
    const LNodeCatalogueRow& r = rows[static_cast<size_t>(i)];
    if (r.kind != kCatalogueAttribute) continue;
    EXPECT_TRUE(rows[static_cast<size_t>(r.objectRow)].tree & kRowOpen);
    EXPECT_TRUE(rows[static_cast<size_t>(r.attributeGroupRow)].tree & kRowOpen);
  }
  // An unknown class gives the header alone.
  LNodeCatalogueBuild({1, "ZZZZ", "X", ""});
  EXPECT_EQ(LNodeCatalogue().rows.size(), 1u);
}

TEST(LNodeCatalogue, AClearedMandatoryObjectIsKeptInTheTypesTemplate) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  ModuleInstallRootSet("C:\\");
  LNodeCatalogueClear();
  LNodeCataloguePrepare(Ptoc());
  LNodeTemplateLoad();
  int32_t mandatory = -1;
  for (size_t i = 0; i < LNodeCatalogue().rows.size() && mandatory < 0; ++i)
    if (LNodeCatalogue().rows[i].kind == kCatalogueDataObject && (LNodeCatalogue().rows[i].objectState & kEntryChosen))
      mandatory = static_cast<int32_t>(i);
  ASSERT_GE(mandatory, 0);
  const std::string name = LNodeCatalogue().rows[static_cast<size_t>(mandatory)].name;
  ASSERT_TRUE(LNodeCatalogueSwitch(mandatory, 16));
  LNodeCatalogue().rows[static_cast<size_t>(mandatory)].text = "Saját leírás";
  LNodeTemplateSave();
  std::ifstream file(drive.Linux("TarvoWin32/Template/Baylogic/PTOC_A.Ini"), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("[" + name + "]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("DataObject=-"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("DataObject=+"), std::string::npos) << "unchanged entries write nothing";
  // The next node of the type, even of a rebuilt catalogue, starts with it unchosen.
  LNodeCatalogueClear();
  LNodeCataloguePrepare(Ptoc());
  LNodeTemplateLoad();
  const int32_t again = RowOf(kCatalogueDataObject, name);
  ASSERT_GE(again, 0);
  EXPECT_FALSE(LNodeCatalogue().rows[static_cast<size_t>(again)].objectState & kEntryChosen);
  EXPECT_EQ(LNodeCatalogue().rows[static_cast<size_t>(again)].text, "Saját leírás");
  // Another node of the class keeps the rows, with its own header.
  LNodeCataloguePrepare(Ptoc("PTOC_B"));
  EXPECT_EQ(LNodeCatalogue().rows[0].cdc, "PTOC_B");
  EXPECT_EQ(LNodeCatalogue().rows[static_cast<size_t>(again)].text, "Saját leírás");
}

TEST(LNodeCatalogue, ExistingDataIsPresentAndAPickNamesItsObjectAndAttribute) {
  LNodeCatalogueBuild(Ptoc());
  int32_t object = -1;
  for (size_t i = 0; i < LNodeCatalogue().rows.size() && object < 0; ++i)
    if (LNodeCatalogue().rows[i].kind == kCatalogueDataObject) object = static_cast<int32_t>(i);
  ASSERT_GE(object, 0);
  const std::string name = LNodeCatalogue().rows[static_cast<size_t>(object)].name;
  int32_t attribute = -1;
  for (size_t i = static_cast<size_t>(object) + 1;
       i < LNodeCatalogue().rows.size() && LNodeCatalogue().rows[i].kind != kCatalogueDataObject && attribute < 0; ++i)
    if (LNodeCatalogue().rows[i].kind == kCatalogueAttribute) attribute = static_cast<int32_t>(i);
  ASSERT_GE(attribute, 0);
  const std::string attributeName = LNodeCatalogue().rows[static_cast<size_t>(attribute)].attributeName;
  LNodeCatalogueMarkExisting({{40, name, "A meglévő", 7, false}, {41, name, "Másik csomóponté", 8, false}},
                             {{90, attributeName, 40, false}});
  const LNodeCatalogueRow& o = LNodeCatalogue().rows[static_cast<size_t>(object)];
  EXPECT_TRUE(o.objectState & kEntryPresent);
  EXPECT_EQ(o.text, "A meglévő");
  EXPECT_TRUE(LNodeCatalogue().rows[static_cast<size_t>(attribute)].attributeState & kEntryPresent);

  LNodeCatalogueMarkPicked({attributeName, name, ""});
  EXPECT_TRUE(LNodeCatalogue().rows[static_cast<size_t>(attribute)].attributeState & kEntryPickTarget);
  LNodeCatalogue().current = attribute;
  char objectName[32], pickedAttribute[32], description[128];
  EXPECT_FALSE(LNodeCataloguePickGet(objectName, pickedAttribute, description));
  EXPECT_EQ(std::string(objectName), name);
  EXPECT_EQ(std::string(pickedAttribute), attributeName);
  LNodeCatalogue().current = 100000;
  EXPECT_TRUE(LNodeCataloguePickGet(objectName, pickedAttribute, description));
}

}  // namespace

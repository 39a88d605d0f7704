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
#include "../lnode_catalogue_tables.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

logicalnodes::LNodeCatalogueNode Ptoc(const char* type = "PTOC_A") { return {7, "PTOC", type, "Túláramvédelem"}; }

int32_t RowOf(uint8_t kind, const std::string& name) {
  const auto& rows = logicalnodes::LNodeCatalogue().rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == kind && (kind == logicalnodes::kCatalogueAttribute ? rows[i].attributeName : rows[i].name) == name)
      return static_cast<int32_t>(i);
  return -1;
}

TEST(LNodeCatalogue, TheClassRowsFollowItsTablesWithTheMandatoryEntriesChosen) {
  logicalnodes::LNodeCatalogueBuild(Ptoc());
  const auto& rows = logicalnodes::LNodeCatalogue().rows;
  const logicalnodes::LNodeClassEntry* table = logicalnodes::LNodeClassEntryFind("PTOC");
  ASSERT_NE(table, nullptr);
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, logicalnodes::kCatalogueHeader);
  EXPECT_EQ(rows[0].cdc, "PTOC_A");
  int objects = 0;
  for (const logicalnodes::LNodeCatalogueRow& r : rows) {
    if (r.kind != logicalnodes::kCatalogueDataObject) continue;
    const logicalnodes::DataObjectEntry& e = table->objects[objects++];
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ((r.objectState & logicalnodes::kEntryChosen) != 0, (e.flags & logicalnodes::kCatalogueMandatory) != 0) << r.name;
    EXPECT_EQ((r.tree & logicalnodes::kRowOpen) != 0, (e.flags & logicalnodes::kCatalogueMandatory) != 0) << r.name;
    ASSERT_GE(r.objectGroupRow, 0);
    EXPECT_EQ(rows[static_cast<size_t>(r.objectGroupRow)].kind, logicalnodes::kCatalogueObjectGroup);
  }
  EXPECT_EQ(objects, table->count);
  // Every listed attribute lies under an open group, data object and attribute group.
  for (int32_t i : logicalnodes::LNodeCatalogueListed()) {
    const logicalnodes::LNodeCatalogueRow& r = rows[static_cast<size_t>(i)];
    if (r.kind != logicalnodes::kCatalogueAttribute) continue;
    EXPECT_TRUE(rows[static_cast<size_t>(r.objectRow)].tree & logicalnodes::kRowOpen);
    EXPECT_TRUE(rows[static_cast<size_t>(r.attributeGroupRow)].tree & logicalnodes::kRowOpen);
  }
  // An unknown class gives the header alone.
  logicalnodes::LNodeCatalogueBuild({1, "ZZZZ", "X", ""});
  EXPECT_EQ(logicalnodes::LNodeCatalogue().rows.size(), 1u);
}

TEST(LNodeCatalogue, AClearedMandatoryObjectIsKeptInTheTypesTemplate) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  ModuleInstallRootSet("C:\\");
  logicalnodes::LNodeCatalogueClear();
  logicalnodes::LNodeCataloguePrepare(Ptoc());
  logicalnodes::LNodeTemplateLoad();
  int32_t mandatory = -1;
  for (size_t i = 0; i < logicalnodes::LNodeCatalogue().rows.size() && mandatory < 0; ++i)
    if (logicalnodes::LNodeCatalogue().rows[i].kind == logicalnodes::kCatalogueDataObject && (logicalnodes::LNodeCatalogue().rows[i].objectState & logicalnodes::kEntryChosen))
      mandatory = static_cast<int32_t>(i);
  ASSERT_GE(mandatory, 0);
  const std::string name = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(mandatory)].name;
  ASSERT_TRUE(logicalnodes::LNodeCatalogueSwitch(mandatory, 16));
  logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(mandatory)].text = "Saját leírás";
  logicalnodes::LNodeTemplateSave();
  std::ifstream file(drive.Linux("TarvoWin32/Template/Baylogic/PTOC_A.Ini"), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("[" + name + "]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("DataObject=-"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("DataObject=+"), std::string::npos) << "unchanged entries write nothing";
  // The next node of the type, even of a rebuilt catalogue, starts with it unchosen.
  logicalnodes::LNodeCatalogueClear();
  logicalnodes::LNodeCataloguePrepare(Ptoc());
  logicalnodes::LNodeTemplateLoad();
  const int32_t again = RowOf(logicalnodes::kCatalogueDataObject, name);
  ASSERT_GE(again, 0);
  EXPECT_FALSE(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(again)].objectState & logicalnodes::kEntryChosen);
  EXPECT_EQ(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(again)].text, "Saját leírás");
  // Another node of the class keeps the rows, with its own header.
  logicalnodes::LNodeCataloguePrepare(Ptoc("PTOC_B"));
  EXPECT_EQ(logicalnodes::LNodeCatalogue().rows[0].cdc, "PTOC_B");
  EXPECT_EQ(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(again)].text, "Saját leírás");
}

TEST(LNodeCatalogue, ExistingDataIsPresentAndAPickNamesItsObjectAndAttribute) {
  logicalnodes::LNodeCatalogueBuild(Ptoc());
  int32_t object = -1;
  for (size_t i = 0; i < logicalnodes::LNodeCatalogue().rows.size() && object < 0; ++i)
    if (logicalnodes::LNodeCatalogue().rows[i].kind == logicalnodes::kCatalogueDataObject) object = static_cast<int32_t>(i);
  ASSERT_GE(object, 0);
  const std::string name = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)].name;
  int32_t attribute = -1;
  for (size_t i = static_cast<size_t>(object) + 1;
       i < logicalnodes::LNodeCatalogue().rows.size() && logicalnodes::LNodeCatalogue().rows[i].kind != logicalnodes::kCatalogueDataObject && attribute < 0; ++i)
    if (logicalnodes::LNodeCatalogue().rows[i].kind == logicalnodes::kCatalogueAttribute) attribute = static_cast<int32_t>(i);
  ASSERT_GE(attribute, 0);
  const std::string attributeName = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(attribute)].attributeName;
  logicalnodes::LNodeCatalogueMarkExisting({{40, name, "A meglévő", 7, false}, {41, name, "Másik csomóponté", 8, false}},
                             {{90, attributeName, 40, false}});
  const logicalnodes::LNodeCatalogueRow& o = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)];
  EXPECT_TRUE(o.objectState & logicalnodes::kEntryPresent);
  EXPECT_EQ(o.text, "A meglévő");
  EXPECT_TRUE(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(attribute)].attributeState & logicalnodes::kEntryPresent);

  logicalnodes::LNodeCatalogueMarkPicked({attributeName, name, ""});
  EXPECT_TRUE(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(attribute)].attributeState & logicalnodes::kEntryPickTarget);
  logicalnodes::LNodeCatalogue().current = attribute;
  char objectName[32], pickedAttribute[32], description[128];
  EXPECT_FALSE(logicalnodes::LNodeCataloguePickGet(objectName, pickedAttribute, description));
  EXPECT_EQ(std::string(objectName), name);
  EXPECT_EQ(std::string(pickedAttribute), attributeName);
  logicalnodes::LNodeCatalogue().current = 100000;
  EXPECT_TRUE(logicalnodes::LNodeCataloguePickGet(objectName, pickedAttribute, description));
}

}  // namespace

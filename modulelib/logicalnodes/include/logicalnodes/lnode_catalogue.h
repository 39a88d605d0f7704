// The data catalogue of one logical node: its class's data objects in their groups and,
// under each, the data attributes of its common data class, as the rows of a tree list
// in which the user chooses what the node is to carry, describes data objects and keeps
// the choice as the template of the node's type ("TarvoWin32\Template\Baylogic\<type>.Ini").
// The model is callable without a window; the dialog "DataAttributsForlNodeBox" runs over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace logicalnodes {

enum LNodeCatalogueKind : uint8_t {
  kCatalogueHeader = 0,
  kCatalogueDataObject = 1,
  kCatalogueObjectGroup = 2,
  kCatalogueAttribute = 3,
  kCatalogueAttributeGroup = 4,
};
// Tree state bits of a row.
constexpr uint32_t kRowClosed = 0x01, kRowOpen = 0x02, kRowGroupNotLast = 0x10, kRowObjectNotLast = 0x20,
                   kRowAttributeGroupNotLast = 0x40, kRowAttributeNotLast = 0x80;
// Selection bits of a data object or attribute.
constexpr uint32_t kEntryChosen = 0x01, kEntryPresent = 0x02, kEntryChosenWhenLoaded = 0x04,
                   kEntryPickTarget = 0x20;

struct LNodeCatalogueRow {
  uint8_t kind = 0;
  uint32_t tree = 0;
  int32_t objectGroupRow = -1, objectRow = -1, attributeGroupRow = -1;
  int32_t objectPosition = -1;
  std::string text;  // data object: the user's description; attribute group: its name; attribute: its type
  // Data-object part (header: class, type name, description; object group: the group name).
  uint32_t objectState = 0;
  int32_t objectGroup = 0;
  std::string name, cdc, description;
  // Attribute part.
  uint32_t attributeState = 0;
  int32_t attributeGroup = 0;
  std::string attributeName;
  int32_t attributeType = 0;
};

// The node the catalogue is for.
struct LNodeCatalogueNode {
  int32_t id = 0;
  std::string nodeClass, typeName, description;
};
// What the GOOSE input page asks to pick.
struct LNodeCataloguePickRequest {
  std::string attributeName, objectName, description;
};
// The node's data and attributes the configuration already has.
struct LNodeExistingData {
  int32_t id = 0;
  std::string name, description;
  int32_t nodeId = 0;
  bool deleted = false;
};
struct LNodeExistingAttribute {
  int32_t id = 0;
  std::string name;
  int32_t dataId = 0;
  bool deleted = false;
};

struct LNodeCatalogueState {
  std::vector<LNodeCatalogueRow> rows;
  LNodeCatalogueNode node;
  uint8_t mode = 0;  // 0 add, 1 pick
  int32_t current = 0;  // the current row (catalogue index)
  int32_t listPosition = 0;
  LNodeCataloguePickRequest pick;
};
LNodeCatalogueState& LNodeCatalogue();

// Empties the catalogue; the next run rebuilds it.
void LNodeCatalogueClear();
// The rows of the class built anew for the node (the header alone for an unknown class).
void LNodeCatalogueBuild(const LNodeCatalogueNode& node);
// Rebuilds only when the catalogue holds another class; else the header takes the node's
// type name and description and the choices stay.
void LNodeCataloguePrepare(const LNodeCatalogueNode& node);
void LNodeCatalogueMarkExisting(const std::vector<LNodeExistingData>& data,
                                const std::vector<LNodeExistingAttribute>& attributes);
void LNodeCatalogueMarkPicked(const LNodeCataloguePickRequest& request);
// The template file of the header's type name.
std::string LNodeTemplatePath();
void LNodeTemplateLoad();
void LNodeTemplateSave();
// Whether a row shows in the list, and the listed rows in catalogue order.
bool LNodeCatalogueRowListed(int32_t row);
std::vector<int32_t> LNodeCatalogueListed();
// Opens or closes a row with children.
void LNodeCatalogueToggleOpen(int32_t row);
// Mode 8 toggles, 16 clears, 1 sets the chosen bit of a data object or attribute row;
// false for another row (nothing changes).
bool LNodeCatalogueSwitch(int32_t row, int32_t mode);
// The data object row an attribute or attribute group row belongs to (itself for one).
int32_t LNodeCatalogueObjectOf(int32_t row);
// The names of the current row after a pick; true only when the row lies beyond the
// catalogue.
bool LNodeCataloguePickGet(char* objectName, char* attributeName, char* description);

// The dialog over the catalogue: 1 after OK, 0 after Cancel or the template button.
int32_t LNodeCatalogueRun(HWND parent, const LNodeCatalogueNode& node, uint8_t mode,
                          const std::vector<LNodeExistingData>& data,
                          const std::vector<LNodeExistingAttribute>& attributes,
                          const LNodeCataloguePickRequest& pick, HINSTANCE resources, const char* helpFile);

}  // namespace logicalnodes

// Links: cross references drawn on a plan page that point to a field, page and point
// elsewhere in the project, one per connection of a cover page logic element (table
// LINK, from project database version 5 on). Against an older database every link
// operation does nothing and every query is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iec/entity_columns.h"
#include "volmarkmain.h"

namespace modulelib {

class Link : public EntityOf<Link, OCEntity> {
 public:
  Link();
  Link(int32_t id, std::string name, std::string description, int32_t state, int32_t device,
       int32_t part, int32_t connection, int32_t linkId, int32_t linkField, int32_t linkPage,
       double linkX, double linkY, std::string planType, int32_t planId, int32_t posField,
       int32_t posPage, double posX, double posY, double posDir);
  static const std::vector<EntityColumn<Link>>& Columns();
  std::string SelectTag() const override { return "Query error LINK [001]: "; }
  std::string QueryTag() const override { return "Query error LINK [002]: "; }

  // Every row matching the condition ("?" marks take the values), in row order.
  std::vector<Link> Query(const std::string& condition, const std::vector<SqlValue>& values = {});
  std::vector<Link> QueryByTarget(int32_t linkField, int32_t linkId);
  std::vector<Link> QueryByPlanTarget(const std::string& planType, int32_t linkField,
                                      int32_t linkId);
  std::vector<Link> QueryByPlanField(const std::string& planType, int32_t posField);

  // One-statement updates of the stored row; the members stay as they are.
  void UpdateDevice(int32_t device, int32_t part, int32_t connection);
  void UpdateTarget(int32_t linkPage, double linkX, double linkY);
  void UpdateTexts(const std::string& name, const std::string& description);
  // Every link that points into the field (LINK_FIELD).
  void DeleteByLinkField(int32_t field);

  int32_t DEVICE = 0;       // below 1: none
  int32_t PART = 0;
  int32_t CONECTION = 0;
  int32_t LINK_ID = -1;     // the object the link belongs to
  int32_t LINK_FIELD = -1;  // 1-254
  int32_t LINK_PAGE = 0;
  double LINK_X = 0;
  double LINK_Y = 0;
};

// Creates, updates or removes the one link of an object (plan kind, linkField, linkId);
// writes only what differs. True when a database failure stopped it (the system log
// holds the failure).
bool LinkSave(const std::string& planType, const std::string& name,
              const std::string& description, int32_t state, int32_t posField, int32_t posPage,
              double posX, double posY, int32_t device, int32_t part, int32_t connection,
              int32_t linkId, int32_t linkField, int32_t linkPage, double linkX, double linkY);
// Deletes every link of an object; a database failure ends the work silently.
void LinksDeleteOfTarget(int32_t linkField, int32_t linkId);

// The module's link list: the links of a field, filled and emptied by the cover page.
struct ModuleLinkList {
  std::vector<Link> links;
  bool loaded = false;       // true when the list is not empty
  bool textsLoaded = false;
  char pageText[15] = {};    // string 16: before the page number
  char fieldText[15] = {};   // string 19: before the field number
  ToolTipList toolTip{};     // the link tool tip's record for the shell's tooltips
  bool toolTipCreated = false;
  void* infoWindow = nullptr;
};
ModuleLinkList& LinkList();
// Empties the module's link list and closes the link list window: a module's end, so that
// the next module never shows this one's links.
void LinkListClear();
// Display text of entry `index` of the module link list (empty for a bad index); out
// holds at least 512 bytes.
void LinkListEntryText(int32_t index, char* out);

// The tool tip text of the links whose marks lie on `page` within `distance` of (x, y)
// in both coordinates, below 2048 characters; empty when none does.
std::string LinkToolTipText(int32_t page, double x, double y, double distance);
// Shows the links under the cursor on the given page as a tool tip of the main window
// (while the host's link tip option is on); 1 when one was shown.
int32_t LinkToolTipShow(int32_t page);

}  // namespace modulelib

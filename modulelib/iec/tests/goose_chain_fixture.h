// Test support: the chain of IEC 61850 objects around one published data attribute
// inserted into the open project database: a physical device with its logical device,
// LLN0 and a protection node, a data set, a GOOSE control block and the attribute "general"
// of data "Op".
#pragma once

#include <cstdint>
#include <string>

#include "iec/iec61850_entities.h"

struct GooseChainIds {
  int32_t device = 0, logicalDevice = 0, protectionNode = 0, controlBlock = 0, attribute = 0;
};

inline GooseChainIds GooseChainInsert(int32_t fieldId, int32_t apparatusId, const std::string& nodeDescription) {
  GooseChainIds ids;
  modulelib::PhysicalDevice pd;
  pd.AssignName("IED1");
  pd.FIELDID = fieldId;
  pd.APPARATID = apparatusId;
  pd.Insert();
  ids.device = pd.ID;
  modulelib::LogicalDevice ld(-1, "LD0", "Védelem", "", 1, pd.ID);
  ld.Insert();
  ids.logicalDevice = ld.ID;
  modulelib::LogicalNode lln0(-1, "LLN0", "", 0, "", 1, ld.ID, "LLN0");
  lln0.Insert();
  modulelib::LogicalNode ptoc(-1, "PTOC1", nodeDescription, 3, "", 1, ld.ID, "PTOC");
  ptoc.Insert();
  ids.protectionNode = ptoc.ID;
  modulelib::DataSet set(-1, "DS1", "", "", 1, lln0.ID);
  set.Insert();
  modulelib::GooseControlBlock gcb(-1, "GCB1", "Kioldás", "", 1, lln0.ID, set.ID);
  gcb.Insert();
  ids.controlBlock = gcb.ID;
  modulelib::Data data(-1, "Op", "", "", 1, ptoc.ID, 0);
  data.Insert();
  modulelib::DataAttribute attribute;
  attribute.AssignName("general");
  attribute.DATAID = data.ID;
  attribute.Insert();
  ids.attribute = attribute.ID;
  return ids;
}

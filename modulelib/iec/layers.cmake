# The layers of the IEC 61850 entities, lowest first; a folder never includes or calls
# one of a higher layer.
# - the model, callable without a window: the entity base class with its columns and
#   queries, the entity classes of the project database, the datasets and device
#   functions, the cross links, the boxes' grid, the fields of a single-line page, the
#   equipment type codes, the voltage levels and bays;
# - the devices: the device tables with their loading worker, the browse and applied IED
#   libraries with an apparatus's objects, the GOOSE work records, lookup, survey and
#   reconciliation, the GOOSE graphics, bus wires and preview, and the Boolean logic
#   elements drawn and written;
# - the dialogs on top: the voltage-levels page with the field selection of a level, the
#   device and subscription trees, the IEC name dialogs, the IED library files and the
#   logical device dialogs.
# The tests stand outside the layers; a header of the face (include/) stands in the layer
# of the folder that defines it.
set(iec_layers
  "model"
  "devices"
  "dialogs")
# The face headers without a source of their name, by the folder that defines them.
set(iec_layers_face
  "model entity_columns.h entity_query.h fixed_text_copy.h iec_command_ids.h"
  "devices goose_parts.h")

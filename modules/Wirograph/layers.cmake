# The layers of the circuit diagram module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer.
# Below them all lie the module's subsystems that other modules compile in as well,
# libraries of the module library: the shell's shared services (modulelib/circuitshell),
# the logical raster with its wires and page connections (modulelib/raster) and the
# potential numbering (modulelib/potnumbering).
# - the window routines and list rows the features share with the module toolbar's field
#   buttons (ui), the wire commands (drawing, connecting and editing wires, cable marks),
#   terminals with the strip editors' model (their plans and the carry-over to the pages)
#   and drawing (the rows of their lists), cables, and the potential sign commands' rows;
# - the strip editors' edits over one strip's working record;
# - the strip editors' dialogs, and their command rows (strips);
# - devices and their parts, templates, type changes, boxes, the symbol exchange, and the
#   element open command with the connector commands it leads into;
# - blocks and their files, the logical clipboard;
# - the commands and dialogs over all of them (attribute lists and tool windows,
#   searches, the page append, the cable lists, moves and searches, field cables, cost
#   codes, fitting devices);
# - the frame on top: the module's start and end, its menu, toolbar and command rows,
#   with the deliverable's entry and the command starts in the module's own folder (.).
set(wirograph_layers
  "ui wirecommands terminals strips/model strips/drawing cables potentials"
  "strips/edits"
  "strips/dialogs strips"
  "devices parts templates typechange boxes exchange elementopen"
  "blocks blockfiles clipboard"
  "attributes searches append cablelist cablemove cablesearch fieldcables costs fitdevices"
  "frame .")

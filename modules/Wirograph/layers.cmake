# The layers of the circuit diagram module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer.
# Below them all lie the module's subsystems that other modules compile in as well,
# libraries of the module library: the shell's shared services (modulelib/circuitshell),
# the logical raster with its wires and page connections (modulelib/raster) and the
# potential numbering (modulelib/potnumbering).
# - the window routines and list rows the features share with the module toolbar's field
#   buttons (ui), the wire commands (drawing, connecting and editing wires, cable marks),
#   terminals and their strips, cables, and the potential sign commands' rows;
# - devices and their parts, templates, type changes, boxes, the symbol exchange, and the
#   element open command with the connector commands it leads into;
# - blocks and their files, the logical clipboard;
# - the commands and dialogs over all of them (attribute lists and tool windows,
#   searches, the page append, the cable lists, moves and searches, field cables, cost
#   codes, fitting devices);
# - the frame on top: the module's start and end, its menu, toolbar and command rows,
#   with the deliverable's entry and the command starts in the module's own folder (.).
set(wirograph_layers
  "ui wirecommands terminals strips cables potentials"
  "devices parts templates typechange boxes exchange elementopen"
  "blocks blockfiles clipboard"
  "attributes searches append cablelist cablemove cablesearch fieldcables costs fitdevices"
  "frame .")

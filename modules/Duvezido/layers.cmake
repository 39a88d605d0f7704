# The layers of the cabinet layout module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer.
# - the module state its features share (the started module, the placement windows'
#   handles, the memory blocks, the default texts), the layout table of a mounting place
#   and the layout data of the field;
# - the layout of the devices and the cabinet: the removal of placements, the list rows
#   and the device order, the device and cabinet placing, the refresh and the layout list
#   window with the other devices;
# - the terminal strips beside the tables and stamps: the strip place lists, the terminal
#   row state, drawing, placing and pages with the strip placement window; the placed
#   tables, the device sheet and stamp and the inscription table with its list and
#   command;
# - the frame on top: the module's start and end, its menu, tool bar and command table,
#   the page redraw hook, the mounting place chooser and the element info list.
set(duvezido_layers
  "base" "layout" "strips tables" "frame")

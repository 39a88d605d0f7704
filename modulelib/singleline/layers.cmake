# The layers of the single-line elements, lowest first; a folder never includes or calls
# one of a higher layer.
# - the model, callable without a dialog: the label templates with their file and rules,
#   the lines and texts the tables and legends share, the main apparatus tables' data,
#   the edit state of the element dialogs with its example, texts and help;
# - the drawing on the page: the placed single-line symbol groups (identify, delete,
#   draw, put down again, the page walks), a main apparatus table drawn and placed, the
#   stamps and the wire table drawn into the paste buffer with their placing steps;
# - the dialogs: the template dialog, the element dialogs' shared controls, the entry
#   and modify dialogs, the stamps' and the wire table's dialogs with their commands, the
#   main apparatus table dialog, its apparatus list and head line boxes;
# - the commands on top: the cover page's symbol commands with the modify drivers, the
#   refresh of the field's elements and the element list, the texts, lines, bus-wire
#   lines and the block move.
# The face (include/) and the tests stand outside the layers.
set(singleline_layers
  "model"
  "drawing"
  "dialogs"
  "commands")
# The face headers without a source of their name, by the folder that defines them: the
# main apparatus table's records and the calls over them, whose data stand in the model,
# and the names of the commands the library carries out, which every layer reads.
set(singleline_layers_face "model main_apparatus_table.h single_line_command_ids.h")

# The layers of the plans, lowest first; a folder never includes or calls one of a higher
# layer.
# - the model, callable without a window: the open field's plan pages with their page
#   lock, difference drawings, context list, markers, titles, memory blocks and page steps,
#   the marker shell's services, the profile template files, the mounting places, the row
#   templates and the place list template, a device's signs, placement and nominal data,
#   the symbol data record, the inscription tables, the error log, the title block's page
#   variables, the technical plans' pages, the default cable type, the main window title,
#   a plan copy's target and the plain report lists;
# - the drawing of the previews: the box layouts' pictures, the drawing preview panel and
#   the technical plans' page preview;
# - the dialogs over the model: the device dialogs with their symbol grid, edit state,
#   types, appended types, designations, inscription tables and linked materials, the
#   bus-wire editing with its templates and dialogs, the field groups, the mounting place
#   and row template dialogs, the plan data and sign lists, the page list with the page
#   moves and page titles, the element information window, the contents table, the log
#   job options, the technical plans with the plan copy between projects, the difference
#   commands;
# - the jobs on top: the marker jobs and the all-page text jobs over every page of the
#   field.
# The face (include/) and the tests stand outside the layers.
set(plans_layers
  "model"
  "drawing"
  "dialogs"
  "jobs")
# The face headers without a source of their name, by the folder that defines them.
set(plans_layers_face "model page_buttons.h plan_list_command_ids.h page_command_ids.h")

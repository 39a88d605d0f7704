# The layers of the fitting plans' generation, lowest first; a folder never includes or
# calls one of a higher layer.
# - the model, callable without a window: the generation state and its settings, the
#   potential list and the circuit wire list with their settings, a strip's connection
#   tables with their kept order and destinations, the connected cores, the junction
#   chaining with its lists, roles, comparison and the wires it makes, the plan-nature
#   comparison with its state, the symbol frames, the job list in the run's log;
# - the drawing of a place's fitting pages: the change, junction and slot marks, the
#   device blocks with their terminal texts and cable areas, the strip pages with their
#   panel devices, bridges and cable rows, the cable step with its core rows and the
#   other fields' cables, the page connection reader, and the connection passes that
#   fill the lists where no drawing step did;
# - the lists' outputs over the collected lists: the potential list, circuit wire and
#   chaining list pages and the dBASE wire list;
# - the generation: the per-field and per-place runs, the plan-nature fitting data of a
#   place and the plan-nature runs with their report;
# - the dialogs on top: the workers under their progress dialogs, the place choice, the
#   junction point and chaining settings dialogs, the wire type dialogs and the fitting
#   module's openers.
# The tests stand outside the layers; a header of the face (include/) stands in the layer
# of the folder that defines it.
set(fittingplans_layers
  "model"
  "drawing"
  "lists"
  "generation"
  "dialogs")
# The face headers without a source of their name, by the lowest folder that defines
# what they declare.
set(fittingplans_layers_face
  "model fitting_plans.h fitting_place_data.h fitting_symbols.h potencial_list_entry.h strip_pages.h
    block_cable_cell.h")

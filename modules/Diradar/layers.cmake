# The layers of the plan analysis module, lowest first; the folders of one layer stand
# side by side and may include each other, a folder never includes one of a higher layer.
# - the module's state and the run's records: the state file, the texts and settings
#   words, the run record with its phase selection, page loads and worker ends, the
#   fields of a run, the step names, the log heading lines, the pre-redraw callback;
# - the equipment analyses and the potential run over a loaded page;
# - the connection analyses with the analysis cable type, the check jobs and the
#   plan-nature model (its wires, marks, layers, cost codes and disposition marks);
# - the runs: the step table and the phase sequencer, the multi-field run with the
#   total generation in other modules, the plan nature and realization runs;
# - the dialogs: the main dialog, the field selection, the check, plan nature,
#   realization, field cable and ready-terminal boxes;
# - the module's start in its own folder on top.
set(diradar_layers
  "base" "equipment potentials" "connections checks plannature" "runs" "dialogs" ".")

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window was doing when something failed: what an error box says of a failure that the
// program did not foresee (out of memory among them), and what it means for the things file.

namespace tolvek {

enum class Activity {
  StartProgram,    // showing the window, reading the catalogue's types
  RunProgram,      // the event loop: a failure no handler caught
  OpenThingsFile,  // choosing, dropping or naming a things file
  SwitchThing,     // moving to another thing (storing the one left)
  LoadThing,       // showing a thing in the editors
  StoreThing,      // storing the thing being edited
  AddThing,
  DeleteThing,
  SaveThings,  // Save: store, flush, the checks
  ChangeType,
  ChoosePicture,  // a stock picture or a picture file for the thing
  SavePicture,    // the thing's picture into a file of its own
  RemovePicture,
  OpenLink,  // a community link or the About box
  UndoEdit,
  RedoEdit,
  FindThing,
  ReadCatalogue,
  OpenTable,
  ShowChanges,   // a view follows a change another view made
  EditCells,     // writing, filling or pasting table cells
  DeleteThings,  // deleting things from the table
  ExportTable,
  ImportTable,
};

}  // namespace tolvek

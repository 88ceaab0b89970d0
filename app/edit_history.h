// Undo and Redo of the changes to the wall: a copy of the clock table with each clock's place
// and day-and-night choice, the count, the selection and the file shown, taken before each
// command and kept when the command changed what the clocks are. Kept in memory only.
#pragma once

#define EDIT_HISTORY_STEPS 50

// Forgets every step; the clocks shown now are the ones saved.
void ResetEditHistory();
// Around every command: the state before it, and a step when the wall changed.
void BeginEdit();
void EndEdit();
bool CanUndo();
bool CanRedo();
void UndoEdit();
void RedoEdit();
// The clocks shown are now those of the file they are shown from.
void MarkWallSaved();

// The file the clocks shown came from; empty for the start-up clocks (clocks.dat).
const char* ShownFile();
void SetShownFile(const char* path);
// Gives the main window the title for the file shown and its unsaved changes, and the Edit
// menu's Undo and Redo their state.
void ShowEditState();

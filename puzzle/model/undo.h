// The undo ring: the last 100 states of block with their puzzle sizes.
#pragma once
#include "puzzle/model/grid.h"

constexpr int UNDOSLOTS = 100;

extern int undoblock[UNDOSLOTS][GRIDCELLS][GRIDCELLS];
extern int undox[UNDOSLOTS], undoy[UNDOSLOTS];
extern int undostart, undoindex, redoend;

bool saveundopos();  // before a change; true when a snapshot was stored
void checkundopos(); // after it: drops an unchanged snapshot, sets the undo and redo states
void undo();
void redo();
void emptyundo();   // all three indices 0 (every start of a puzzle)
void restartundo(); // empty, then the current grid as the first snapshot (Edit This Puzzle)
bool canundo();
bool canredo();

// Line checks and solve detection.
#pragma once
#include "puzzle/model/clues.h"

// Recompute and store one column's or row's check flag from block; true when it is wrong.
bool vlinewrong(int col);
bool hlinewrong(int row);
void checkalllines(); // every column, then every row

// The solve test alone: every cell decided and every line matches its clues.
bool gridsolved();

// The solve test of the play grid: nothing in the editor; on a solve: hooks.solved, the best time
// (savebesttime), playing := 0, hooks.gameended, undoindex := undostart := 0.
void checkpattern();

// Stores t as the best time when there is none yet or t is strictly faster (unsigned), and
// rewrites the puzzle's own file nonodir/nonofile with it; nothing is written without a file.
// Returns whether t became the best time.
bool savebesttime(uint32_t t);

// Reveal the solution: every cell of block := 2 - realblock (over the whole 100 x 100), playing := 0.
void revealgrid();

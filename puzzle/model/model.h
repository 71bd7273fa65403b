// Everything of the puzzle model in one include: the grid, clues, checks and solver, undo, the
// editor's operations, the puzzle and settings files and pictures made into puzzles. The model needs
// no window: it includes only core/'s save path and its own headers, nothing of platform/.
#pragma once
#include "puzzle/model/grid.h"
#include "puzzle/model/clues.h"
#include "puzzle/model/checks.h"
#include "puzzle/model/undo.h"
#include "puzzle/model/editor.h"
#include "puzzle/model/picture.h"
#include "puzzle/model/files.h"
#include "puzzle/model/settings.h"
#include "puzzle/model/ambiguities.h"
#include "puzzle/model/linesolver.h"

// The puzzle program's grid model: the four cell grids, the puzzle size, the mode, the puzzle
// information and the folders. Pure data and computations; the windows are told about changes
// through the hooks in `modelhooks`.
#pragma once
#include <cstdint>

constexpr int GRIDCELLS = 100; // every grid is int[GRIDCELLS][GRIDCELLS], indexed [column][row]
constexpr int MINBLOCKS = 2;   // smallest puzzle side
constexpr int MAXBLOCKS = 99;  // largest puzzle side
constexpr int NONOTEXT = 256;  // buffers of the header texts (at most 253 characters are kept)
constexpr int MAXHEADERTEXT = 253;
constexpr int PUZZLEPATH = 1024; // buffers of the folder paths

// Cell values in `block` while solving.
constexpr int CELLUNDECIDED = 0;
constexpr int CELLFILLED = 1;
constexpr int CELLMARKED = 2;

// Values of `playing`.
constexpr int MODENONE = 0;
constexpr int MODESOLVING = 2;
constexpr int MODEEDITING = 3;

extern int block[GRIDCELLS][GRIDCELLS];     // the player's grid, or the editor's picture
extern int realblock[GRIDCELLS][GRIDCELLS]; // the solution being solved
extern int tempblock[GRIDCELLS][GRIDCELLS]; // the grid made from a picture
extern int tempbl[GRIDCELLS][GRIDCELLS];    // scratch grid of the ambiguity test

extern int xblocks, yblocks; // puzzle width and height (1..99; 10 x 10 by default)
extern int playing;          // MODENONE, MODESOLVING or MODEEDITING
extern int blocksize;        // cell size in pixels, 7..99
extern int showmistakes;     // mistake outlines; cleared by every start and never set
extern int drawstate;        // what a mouse drag does (-1 none, 0..2 cells, 3..5 lines, 6..7 clues)
extern uint32_t timer;       // the play clock's last tick-count reading
extern uint32_t starttime;   // tick count when the puzzle started

// The current puzzle's information.
extern char nononame[NONOTEXT];
extern char nonoauth[NONOTEXT];
extern char nonocomment[NONOTEXT];
extern char nonofile[NONOTEXT]; // the puzzle file's name inside `nonodir`; empty when none
extern int nonodiff;            // 1..10
extern uint32_t nonocompleted;  // best solving time in ms, 0 = never solved

// Folders ('/' separated paths on this filesystem).
extern char basedir[PUZZLEPATH];
extern char nonodir[PUZZLEPATH];
extern char imagedir[PUZZLEPATH];
extern char gamedir[PUZZLEPATH];

// What the model tells the windows. Every hook may stay null.
struct MODELHOOKS {
    void (*cellchanged)(int col, int row);            // repaint one cell and its thumbnail rectangle
    void (*linewrongchanged)(int vertical, int line); // a check flag changed while showmistakes is set
    void (*solved)();    // a solve was detected: destroy the timer window, show the congratulations
    void (*gameended)(); // after a solve: menu bar, no highlighted line, toolbar Undo/Redo indeterminate
    void (*undostate)(int command, int enabled); // menu item and toolbar button 220 (undo) or 221 (redo)
    void (*sizechanged)();  // undo, redo, crop or addborder changed xblocks/yblocks (edits 62/63, re-layout)
    void (*gridrestored)(); // undo or redo copied a snapshot into block: repaint grid, thumbnail, clues
};
extern MODELHOOKS modelhooks;

void cleargrid(int grid[GRIDCELLS][GRIDCELLS]);
void clearnonoinfo();
void copygrid(int to[GRIDCELLS][GRIDCELLS], const int from[GRIDCELLS][GRIDCELLS]);

// Copies a text into a header field: at most 253 characters, line breaks replaced by blanks, so
// that a puzzle file line always reads back whole.
void setheadertext(char field[NONOTEXT], const char* text);

// A play time as "%0.2i:%0.2i:%0.2i": hours (not limited to 24), minutes, seconds.
void formattime(uint32_t ms, char* out, int size);

// The automatic cell size for a main-window client area of clientw x clienth (toolbar strip
// included), with the busiest column and row clue counts while solving; 7..99 (12 at least while
// solving). The caller stores it in blocksize when AUTO SIZE is on.
int autoblocksize(int clientw, int clienth, bool solving, int vmaxcount, int hmaxcount);

// Sets one cell of `block` (the model half of the grid's setblock): in the editor 2 becomes 0;
// when the cell changes: cellchanged, checkpattern, hlinewrong(row), vlinewrong(col). Returns
// whether the cell changed. Cells outside the puzzle area are ignored.
bool setcell(int col, int row, int value);

// Sets a whole column (vertical) or row: undecided cells, or every cell with overwrite; then
// drawstate := value + 3, the check flags of the line and of every crossing line, and checkpattern
// when check is set. Does nothing while no puzzle is shown.
void fillline(bool vertical, int line, int value, bool overwrite, bool check);

// Select-all: every row filled (value 1 or 2 into undecided cells, or cleared with overwrite),
// then checkpattern.
void fillall(int value, bool overwrite);

// The editor's "Play Puzzle" model half: block becomes the solution, block is emptied,
// playing := 2 and the clues are computed with their marks reset.
void startedited();

// The solving and editing screen: the window tree, the grid window with its scroll bars, cell
// window, line selector strips and select-all button, the thumbnail, the play timer and the
// end-of-game dialog, and the undo menu and toolbar states.
#pragma once
#include "platform/win/win.h"
#include "puzzle/commands.h"
#include "puzzle/model/grid.h"

// Layout state of the grid window.
extern int gwxsize, gwysize; // visible part of the grid in pixels: whole cells plus 1
extern int showx, showy;     // visible whole cells across and down
extern int hlcol, hlrow;     // the highlighted column and row, -1 for none
extern int stretch;          // thumbnail cells are square while 0

// Windows of the play screen below the background window.
extern HWND ghscroll, gvscroll, viewwnd, gamewnd;
extern HWND vlineviewwnd, vlinewnd, hlineviewwnd, hlinewnd, selgridwnd;
extern HWND miniwnd, editortitlewnd;

// Play clock.
extern uint32_t disptime;  // whole seconds last shown
extern int timerx, timery; // screen position of the last timer window, -1 until one closed

// The visible grid size in pixels after a snap: whole cells of the client extent plus 1.
int snapsize(int clientextent, int s, int bs);
// A cell's rectangle in a thumbnail of client size w x h.
RECT minicellrect(int w, int h, int col, int row, int cols, int rows);

void setblock(int x, int y, int value);
void drawblock(HDC dc, int col, int row);
void drawpattern(HDC dc, int x, int y, int size, int value, int pattern);
RECT miniblockrect(HWND window, int col, int row, int cols, int rows);
void openeditor(); // mode 3 with its screen and menu for what block holds
// A scroll bar's new position for its message (line and page steps as given); false for others.
bool scrollstep(WPARAM wparam, int line, int page, int* pos);
void repaintcell(int col, int row); // the cell in the cell window and the thumbnail
void showgridsize();                // the editor's grid-size edits show xblocks and yblocks
// The grid drawn square-celled and centred in a w x h thumbnail (the picture dialog's too).
void paintminigrid(HDC dc, int w, int h, int cols, int rows, const int grid[GRIDCELLS][GRIDCELLS],
                   bool fillback);
void checktimer();

INT_PTR CALLBACK TimerDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK EndGameDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

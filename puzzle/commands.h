// Functions and windows of the play and edit screen that the shell's command table, the start-up
// resources and the file dialogs reach. Their real definitions live with the play screen; the
// shell carries do-nothing weak stand-ins so that the program links and runs without them.
#pragma once
#include "platform/win/win.h"

// Screen set-up and layout.
void startgame();
void autosizegrid();
void setselbars();
void highlightclues(int x, int y);

// Editor entries and the end of a game.
void editnew();
// Opens the current puzzle in the editor; ask: put the question "This will end the current game.
// Continue?" first when a game with moves is being solved (the library asks it itself).
void editthis(bool ask);
void reveal();

// The highlighted row and column (-1 for none), shown by the status window.
extern int hlrow, hlcol;

// Window procedures of the play screen's classes and of the picture dialog.
LRESULT CALLBACK GridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK GameWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK VClueWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HClueWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK VClueDispWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HClueDispWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK SelectGridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK VLineWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HLineWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK MiniWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK MiniGridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ImageWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ImageMiniGridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK GameFromImageDialogProcedure(HWND, UINT, WPARAM, LPARAM);

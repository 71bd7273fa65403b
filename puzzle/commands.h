// Functions and windows of the play and edit screen that the shell's command table, the start-up
// resources and the file dialogs reach, declared only here: the play screen's own headers include
// this one, and its files hold the definitions.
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

// Installs the window side of the model's change notices; start-up calls it once.
void gamehooksinstall();

// The highlighted row and column (-1 for none), shown by the status window.
extern int hlrow, hlcol;

// Window procedures of the play screen's classes and of the picture dialog.
LRESULT GridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT GameWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT VClueWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT HClueWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT VClueDispWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT HClueDispWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT SelectGridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT VLineWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT HLineWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT MiniWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT MiniGridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT ImageWindowProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT ImageMiniGridWindowProcedure(HWND, UINT, WPARAM, LPARAM);
INT_PTR GameFromImageDialogProcedure(HWND, UINT, WPARAM, LPARAM);

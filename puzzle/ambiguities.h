// The ambiguity fixer's progress dialog 2100 and its message handling while the fixer runs.
#pragma once
#include "platform/win/win.h"
#include "puzzle/model/ambiguities.h"

extern HWND progdlg;

INT_PTR CALLBACK ProgressBarDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Puts the dialog and the message handling into the fixer (done at program start too).
void fixerhooksinstall();
// Tests handle every waiting message at once instead of about every 10 ms.
void fixerpumpthrottle(bool on);
// The fixer's one-message pump between search steps.
void fixerpump();

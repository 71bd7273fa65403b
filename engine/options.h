// The Game Options dialog: adapter, full screen, display mode, antialiasing and the game's detail and
// sound choices, shown once before the run loop.
#pragma once
#include "platform/win/win.h"

// 1 after OK (the device re-created with the choices), 0 after Cancel or a failed re-creation.
int optionsDialogRun(void);
INT_PTR optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Centres window over other, kept on the screen.
void windowCenter(HWND window, HWND other);

constexpr int IDD_GAME_OPTIONS = 159;
constexpr int IDC_ADAPTER_LIST = 1036;
constexpr int IDC_MODE_LIST = 1038;
constexpr int IDC_ANTIALIAS_LIST = 1039;
constexpr int IDC_FULLSCREEN = 1040;
constexpr int IDC_VISUAL_LIST = 1041;
constexpr int IDC_AUDIO_LIST = 1042;

// The two settings files of the system folder: settings.ini (the host dialog's rectangle) and
// settings.bin (the display and audio choices of the Game Options dialog).
#pragma once
#include "platform/base/wintypes.h"

#include <cstdint>
#include <cstdio>

constexpr int PERFORMANCE_TEXTS_MAX = 16;
// 640 x 480 x 16 bits.
constexpr int32_t MODE_KEY_DEFAULT = 4915200;

extern int32_t optionAdapter;
extern int32_t optionDevice;
extern int32_t modeKey;
extern int32_t modeIndex;
extern int32_t optionAntialias;
extern int32_t optionFullScreen;
extern int32_t visualPerformance;
extern int32_t audioPerformance;
extern const char* visualPerformanceTexts[PERFORMANCE_TEXTS_MAX];
extern int32_t visualPerformanceCount;
extern const char* audioPerformanceTexts[PERFORMANCE_TEXTS_MAX];
extern int32_t audioPerformanceCount;
extern RECT dialogRect;
extern int32_t antialiasEnabled;

// The screen size the ini rectangle is clamped to; the window layer provides it. Without a
// source the rectangle is not cut at the right and bottom.
typedef void (*ScreenSizeSource)(int* width, int* height);
void settingsSetScreenSizeSource(ScreenSizeSource source);

void settingsIniRead(void);
void settingsIniWrite(void);
void settingsBinRead(void);
void settingsBinWrite(void);

// The readers behind them, on an open stream (they do not close it).
void settingsIniParse(FILE* file);
void settingsBinParse(FILE* file);

// An option adapter outside 0 .. adapterCount - 1 becomes 0.
void settingsOptionAdapterClamp(int32_t adapterCount);
// The dialog's mode list as mode keys: modeIndex := the position of the first entry equal to
// modeKey, or count when none is (no selection).
void settingsModeIndexFind(const int32_t* modeKeys, int32_t count);
// modeKey := the key of the entry at modeIndex. An index outside the list (no entry matched)
// leaves the key as it is instead of reading past the list.
void settingsModeKeyFromIndex(const int32_t* modeKeys, int32_t count);
// Width x height x bits, with 32 bits for the formats R8G8B8, A8R8G8B8 and X8R8G8B8, else 16.
int32_t settingsModeKey(int32_t width, int32_t height, int32_t format);

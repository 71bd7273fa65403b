// The settings file Vorlith.ini in basedir: sixteen lines, read at start-up, written at exit.
#pragma once
#include "puzzle/model/grid.h"

constexpr int LASTNAMESIZE = 33;

extern int fixambigs; // the picture dialog fixes ambiguities before play or edit
extern char lastname[LASTNAMESIZE];
extern int tolerance; // 0..100
extern int fixtwidth; // square clue boxes
extern int fontsize;  // 5..99
extern int autofontsize;
extern int lineselpos; // 0..3: 1 above, 2 below, 3 off
extern int highlight;
extern int fixbyadd; // 0 removing, 1 adding, 2 moving blocks
extern int autosize;
extern int showtimer;

void defaultsettings(); // the built-in values; both folders := basedir
bool loadsettings();    // false when the file does not open (defaults stay)
bool savesettings();
// The same on any file (tests and fuzzing).
bool loadsettingsfrom(const char* path);
bool savesettingsto(const char* path);
void clampsettings();

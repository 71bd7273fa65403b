// The puzzle program's resources: dialog templates, menus 100 to 102, accelerator table 10 and the
// program icon 20, registered with the window layer's resource registry.
#pragma once
#include "platform/win/win.h"

#include <vector>

// Registers every resource of the puzzle program (once; later calls do nothing).
void vorlithresources();

// The tables themselves, for tests that read them.
struct VORLITHDIALOG {
    int id;
    const DialogTemplate* dialog;
};
extern const VORLITHDIALOG vorlithdialogs[];
extern const int vorlithdialogcount;

struct VORLITHMENU {
    int id;
    const MenuTemplateItem* items;
    int count;
};
extern const VORLITHMENU vorlithmenus[3];
extern const ACCEL vorlithaccelerators[];
extern const int vorlithacceleratorcount;

// The program icon as the bytes of an icon file with a 16 x 16 and a 32 x 32 image.
const std::vector<unsigned char>& vorlithicon();

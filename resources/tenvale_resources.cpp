#include "resources/tenvale_resources.h"

#include "platform/win/win.h"

namespace {

const DialogItemTemplate hostItems[] = {
    {"STATIC", "", 1004, SS_BLACKRECT | WS_VISIBLE, 0, 7, 7, 412, 309},
};

// Resizable, captioned, with system menu and minimise and maximise boxes; shown only after the options.
const DialogTemplate hostDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
    0,
    0,
    0,
    426,
    323,
    "Lumoxa game",
    "MS Sans Serif",
    8,
    hostItems,
    (int)(sizeof hostItems / sizeof hostItems[0])};

const DialogItemTemplate optionsItems[] = {
    {"BUTTON", "Rendering Device", -1, BS_GROUPBOX | WS_VISIBLE, 0, 10, 5, 235, 30},
    {"COMBOBOX", "", 1036, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 20, 15, 215, 41},
    {"BUTTON", "Display Mode / Antialiasing", -1, BS_GROUPBOX | WS_VISIBLE, 0, 10, 40, 235, 45},
    {"BUTTON", "Full Screen Mode", 1040, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 20, 50, 71, 10},
    {"COMBOBOX", "", 1038, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 20, 65, 160, 61},
    {"COMBOBOX", "", 1039, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 185, 65, 50, 43},
    {"BUTTON", "Visual Performance", -1, BS_GROUPBOX | WS_VISIBLE, 0, 10, 90, 235, 30},
    {"COMBOBOX", "", 1041, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 20, 100, 215, 61},
    {"BUTTON", "Audio Performance", -1, BS_GROUPBOX | WS_VISIBLE, 0, 10, 125, 235, 30},
    {"COMBOBOX", "", 1042, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 20, 135, 215, 61},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 10, 166, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 195, 166, 50, 14},
};

const DialogTemplate optionsDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    257,
    189,
    "Game Options",
    "MS Sans Serif",
    8,
    optionsItems,
    (int)(sizeof optionsItems / sizeof optionsItems[0])};

} // namespace

void tenvaleResourcesRegister(void) {
    resourceAddDialog(102, &hostDialogTemplate);
    resourceAddDialog(159, &optionsDialogTemplate);
}

/*
 * Hands two dialog templates and a picture to the resource functions under fixed numeric ids. The
 * dialogs are constant tables, while the picture is drawn pixel by pixel into a static buffer as a
 * complete BMP file. tenvaleResourcesRegister is the only way in from outside: it draws the
 * picture first and then registers all three. The tables and the buffer have static storage, so
 * their addresses stay valid until the process ends.
 */
#include "resources/tenvale_resources.h"

#include "platform/win/win.h"

#include <cstdint>

namespace {

// The rectangle leaves a margin of 7 units on every side of the 426 by 323 dialog: 7 + 412 + 7 and
// 7 + 309 + 7. Change both sizes together.
const DialogItemTemplate hostItems[] = {
    {"STATIC", "", 1004, SS_BLACKRECT | WS_VISIBLE, 0, 7, 7, 412, 309},
};

// Resizable, captioned, with system menu and minimise and maximise boxes; shown only after the options.
const DialogTemplate hostDialogTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                               WS_MAXIMIZEBOX | WS_THICKFRAME,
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

// The group boxes only draw frames and are not addressed, hence the id -1. A combo box's height
// includes its dropped list. The full-screen box is BS_CHECKBOX, not the automatic kind, so a
// click changes its mark only when the dialog's code sets it.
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

const DialogTemplate optionsDialogTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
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

// Icon 128: a 32 x 32 bowling ball (dark blue, three finger holes) on white, as a 24-bit BMP.
constexpr int ICON_SIZE = 32;
// 54 is the 14-byte file header plus the 40-byte bitmap header, which makes 3126 bytes in all. A
// row takes 32 * 3 = 96 bytes, already a multiple of 4, so no row padding is counted; another
// width could need it.
constexpr int ICON_BYTES = 54 + ICON_SIZE * ICON_SIZE * 3;
unsigned char iconImage[ICON_BYTES];

// BMP fields are little-endian: 3126 (0x0C36) is stored as 36 0C 00 00.
void put32(unsigned char* at, uint32_t value) {
    for (int b = 0; b < 4; b++)
        at[b] = (unsigned char)(value >> (8 * b));
}

// Tests the pixel's centre, hence the 0.5, and compares squares to avoid a root.
bool inside(int x, int y, float cx, float cy, float radius) {
    float dx = (float)x + 0.5f - cx, dy = (float)y + 0.5f - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Header fields that are not written here, such as the compression, rely on the static buffer
// starting out as zeros.
void iconImageBuild(void) {
    unsigned char* header = iconImage;
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, ICON_BYTES);
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, ICON_SIZE);
    put32(header + 22, ICON_SIZE);
    header[26] = 1;
    header[28] = 24;
    put32(header + 34, ICON_SIZE * ICON_SIZE * 3);
    for (int row = 0; row < ICON_SIZE; row++) {
        int y = ICON_SIZE - 1 - row; // rows are stored bottom-up
        for (int x = 0; x < ICON_SIZE; x++) {
            unsigned char* pixel = iconImage + 54 + (row * ICON_SIZE + x) * 3;
            bool hole = inside(x, y, 12.0f, 10.0f, 2.2f) || inside(x, y, 19.0f, 10.0f, 2.2f) ||
                        inside(x, y, 15.5f, 17.0f, 2.4f);
            unsigned char blue = 0xFF, green = 0xFF, red = 0xFF;
            // The ball is tested without its holes, so the second branch paints just the holes and
            // everything else stays white.
            if (inside(x, y, 16.0f, 16.0f, 15.0f) && !hole) {
                blue = 0x90, green = 0x30, red = 0x20;
            } else if (hole) {
                blue = 0x20, green = 0x10, red = 0x10;
            }
            pixel[0] = blue, pixel[1] = green, pixel[2] = red;
        }
    }
}

} // namespace

// The picture must be built before its buffer is registered.
void tenvaleResourcesRegister(void) {
    iconImageBuild();
    resourceAddImage(128, iconImage, sizeof iconImage);
    resourceAddDialog(102, &hostDialogTemplate);
    resourceAddDialog(159, &optionsDialogTemplate);
}

// Translation of platform key identities to DirectInput scan codes.
#include "platform/dinput/dinput.h"

#include <QtCore/qnamespace.h>

namespace {

// One row of a translation table. lookUp scans a table from the front, so if a key were listed
// twice, the earlier row would win; otherwise the order of the rows is free.
struct CodePair {
    // An evdev code in evdevExtended, a Qt::Key value in the two Qt tables. The number spaces
    // overlap: 89 is DIK_ABNT_C1 as an evdev code but DIK_Y as a Qt key, because Qt::Key_Y is
    // 0x59. A value must therefore be looked up only in a table of its own kind.
    uint32_t from;
    // Must not be 0, because lookUp returns 0 for a key it does not find.
    int dik;
};

// Evdev codes 1-88 are the DirectInput codes themselves; these are the keys beyond them.
const CodePair evdevExtended[] = {
    {89, DIK_ABNT_C1},     {92, DIK_CONVERT},      {93, DIK_KANA},        {94, DIK_NOCONVERT},
    {96, DIK_NUMPADENTER}, {97, DIK_RCONTROL},     {98, DIK_DIVIDE},      {99, DIK_SYSRQ},
    {100, DIK_RMENU},      {102, DIK_HOME},        {103, DIK_UP},         {104, DIK_PRIOR},
    {105, DIK_LEFT},       {106, DIK_RIGHT},       {107, DIK_END},        {108, DIK_DOWN},
    {109, DIK_NEXT},       {110, DIK_INSERT},      {111, DIK_DELETE},     {113, DIK_MUTE},
    {114, DIK_VOLUMEDOWN}, {115, DIK_VOLUMEUP},    {116, DIK_POWER},      {117, DIK_NUMPADEQUALS},
    {119, DIK_PAUSE},      {121, DIK_NUMPADCOMMA}, {124, DIK_YEN},        {125, DIK_LWIN},
    {126, DIK_RWIN},       {127, DIK_APPS},        {140, DIK_CALCULATOR}, {142, DIK_SLEEP},
    {143, DIK_WAKE},       {163, DIK_NEXTTRACK},   {164, DIK_PLAYPAUSE},  {165, DIK_PREVTRACK},
    {166, DIK_MEDIASTOP},  {172, DIK_WEBHOME},     {183, DIK_F13},        {184, DIK_F14},
    {185, DIK_F15},
};

// Keys off the keypad. Shifted symbols give the key that carries them on a US layout.
const CodePair qtKeys[] = {
    {Qt::Key_Escape, DIK_ESCAPE},
    {Qt::Key_1, DIK_1},
    {Qt::Key_2, DIK_2},
    {Qt::Key_3, DIK_3},
    {Qt::Key_4, DIK_4},
    {Qt::Key_5, DIK_5},
    {Qt::Key_6, DIK_6},
    {Qt::Key_7, DIK_7},
    {Qt::Key_8, DIK_8},
    {Qt::Key_9, DIK_9},
    {Qt::Key_0, DIK_0},
    {Qt::Key_Exclam, DIK_1},
    {Qt::Key_At, DIK_2},
    {Qt::Key_NumberSign, DIK_3},
    {Qt::Key_Dollar, DIK_4},
    {Qt::Key_Percent, DIK_5},
    {Qt::Key_AsciiCircum, DIK_6},
    {Qt::Key_Ampersand, DIK_7},
    {Qt::Key_ParenLeft, DIK_9},
    {Qt::Key_ParenRight, DIK_0},
    {Qt::Key_Minus, DIK_MINUS},
    {Qt::Key_Underscore, DIK_MINUS},
    {Qt::Key_Equal, DIK_EQUALS},
    {Qt::Key_Backspace, DIK_BACK},
    {Qt::Key_Tab, DIK_TAB},
    {Qt::Key_Backtab, DIK_TAB},
    {Qt::Key_Q, DIK_Q},
    {Qt::Key_W, DIK_W},
    {Qt::Key_E, DIK_E},
    {Qt::Key_R, DIK_R},
    {Qt::Key_T, DIK_T},
    {Qt::Key_Y, DIK_Y},
    {Qt::Key_U, DIK_U},
    {Qt::Key_I, DIK_I},
    {Qt::Key_O, DIK_O},
    {Qt::Key_P, DIK_P},
    {Qt::Key_BracketLeft, DIK_LBRACKET},
    {Qt::Key_BraceLeft, DIK_LBRACKET},
    {Qt::Key_BracketRight, DIK_RBRACKET},
    {Qt::Key_BraceRight, DIK_RBRACKET},
    {Qt::Key_Return, DIK_RETURN},
    {Qt::Key_Control, DIK_LCONTROL},
    {Qt::Key_A, DIK_A},
    {Qt::Key_S, DIK_S},
    {Qt::Key_D, DIK_D},
    {Qt::Key_F, DIK_F},
    {Qt::Key_G, DIK_G},
    {Qt::Key_H, DIK_H},
    {Qt::Key_J, DIK_J},
    {Qt::Key_K, DIK_K},
    {Qt::Key_L, DIK_L},
    {Qt::Key_Semicolon, DIK_SEMICOLON},
    {Qt::Key_Colon, DIK_SEMICOLON},
    {Qt::Key_Apostrophe, DIK_APOSTROPHE},
    {Qt::Key_QuoteDbl, DIK_APOSTROPHE},
    {Qt::Key_QuoteLeft, DIK_GRAVE},
    {Qt::Key_AsciiTilde, DIK_GRAVE},
    {Qt::Key_Shift, DIK_LSHIFT},
    {Qt::Key_Backslash, DIK_BACKSLASH},
    {Qt::Key_Bar, DIK_BACKSLASH},
    {Qt::Key_Z, DIK_Z},
    {Qt::Key_X, DIK_X},
    {Qt::Key_C, DIK_C},
    {Qt::Key_V, DIK_V},
    {Qt::Key_B, DIK_B},
    {Qt::Key_N, DIK_N},
    {Qt::Key_M, DIK_M},
    {Qt::Key_Comma, DIK_COMMA},
    {Qt::Key_Less, DIK_COMMA},
    {Qt::Key_Period, DIK_PERIOD},
    {Qt::Key_Greater, DIK_PERIOD},
    {Qt::Key_Slash, DIK_SLASH},
    {Qt::Key_Question, DIK_SLASH},
    {Qt::Key_Alt, DIK_LMENU},
    {Qt::Key_Space, DIK_SPACE},
    {Qt::Key_CapsLock, DIK_CAPITAL},
    {Qt::Key_F1, DIK_F1},
    {Qt::Key_F2, DIK_F2},
    {Qt::Key_F3, DIK_F3},
    {Qt::Key_F4, DIK_F4},
    {Qt::Key_F5, DIK_F5},
    {Qt::Key_F6, DIK_F6},
    {Qt::Key_F7, DIK_F7},
    {Qt::Key_F8, DIK_F8},
    {Qt::Key_F9, DIK_F9},
    {Qt::Key_F10, DIK_F10},
    {Qt::Key_NumLock, DIK_NUMLOCK},
    {Qt::Key_ScrollLock, DIK_SCROLL},
    {Qt::Key_F11, DIK_F11},
    {Qt::Key_F12, DIK_F12},
    {Qt::Key_F13, DIK_F13},
    {Qt::Key_F14, DIK_F14},
    {Qt::Key_F15, DIK_F15},
    {Qt::Key_AltGr, DIK_RMENU},
    {Qt::Key_Print, DIK_SYSRQ},
    {Qt::Key_SysReq, DIK_SYSRQ},
    {Qt::Key_Pause, DIK_PAUSE},
    {Qt::Key_Home, DIK_HOME},
    {Qt::Key_Up, DIK_UP},
    {Qt::Key_PageUp, DIK_PRIOR},
    {Qt::Key_Left, DIK_LEFT},
    {Qt::Key_Right, DIK_RIGHT},
    {Qt::Key_End, DIK_END},
    {Qt::Key_Down, DIK_DOWN},
    {Qt::Key_PageDown, DIK_NEXT},
    {Qt::Key_Insert, DIK_INSERT},
    {Qt::Key_Delete, DIK_DELETE},
    {Qt::Key_Meta, DIK_LWIN},
    {Qt::Key_Super_L, DIK_LWIN},
    {Qt::Key_Super_R, DIK_RWIN},
    {Qt::Key_Menu, DIK_APPS},
    {Qt::Key_Asterisk, DIK_MULTIPLY},
    {Qt::Key_Plus, DIK_EQUALS},
    {Qt::Key_Enter, DIK_NUMPADENTER},
    {Qt::Key_VolumeDown, DIK_VOLUMEDOWN},
    {Qt::Key_VolumeUp, DIK_VOLUMEUP},
    {Qt::Key_VolumeMute, DIK_MUTE},
    {Qt::Key_MediaPlay, DIK_PLAYPAUSE},
    {Qt::Key_MediaStop, DIK_MEDIASTOP},
    {Qt::Key_MediaPrevious, DIK_PREVTRACK},
    {Qt::Key_MediaNext, DIK_NEXTTRACK},
    {Qt::Key_PowerOff, DIK_POWER},
    {Qt::Key_Sleep, DIK_SLEEP},
    {Qt::Key_WakeUp, DIK_WAKE},
    {Qt::Key_Calculator, DIK_CALCULATOR},
    {Qt::Key_HomePage, DIK_WEBHOME},
    {Qt::Key_yen, DIK_YEN},
};

// The same keys when the event came from the keypad.
const CodePair qtKeypadKeys[] = {
    {Qt::Key_0, DIK_NUMPAD0},      {Qt::Key_1, DIK_NUMPAD1},         {Qt::Key_2, DIK_NUMPAD2},
    {Qt::Key_3, DIK_NUMPAD3},      {Qt::Key_4, DIK_NUMPAD4},         {Qt::Key_5, DIK_NUMPAD5},
    {Qt::Key_6, DIK_NUMPAD6},      {Qt::Key_7, DIK_NUMPAD7},         {Qt::Key_8, DIK_NUMPAD8},
    {Qt::Key_9, DIK_NUMPAD9},      {Qt::Key_Asterisk, DIK_MULTIPLY}, {Qt::Key_Minus, DIK_SUBTRACT},
    {Qt::Key_Plus, DIK_ADD},       {Qt::Key_Period, DIK_DECIMAL},    {Qt::Key_Comma, DIK_NUMPADCOMMA},
    {Qt::Key_Slash, DIK_DIVIDE},   {Qt::Key_Enter, DIK_NUMPADENTER}, {Qt::Key_Equal, DIK_NUMPADEQUALS},
    {Qt::Key_Home, DIK_NUMPAD7},   {Qt::Key_Up, DIK_NUMPAD8},        {Qt::Key_PageUp, DIK_NUMPAD9},
    {Qt::Key_Left, DIK_NUMPAD4},   {Qt::Key_Clear, DIK_NUMPAD5},     {Qt::Key_Right, DIK_NUMPAD6},
    {Qt::Key_End, DIK_NUMPAD1},    {Qt::Key_Down, DIK_NUMPAD2},      {Qt::Key_PageDown, DIK_NUMPAD3},
    {Qt::Key_Insert, DIK_NUMPAD0}, {Qt::Key_Delete, DIK_DECIMAL},
};

// Linear search for a platform key. The array is taken by reference, so N follows from the table
// and a new row needs no count changed anywhere.
template <size_t N> int lookUp(const CodePair (&table)[N], uint32_t from) {
    for (const CodePair& pair : table)
        if (pair.from == from)
            return pair.dik;
    // No row matched. Callers pass this 0 on as "no DirectInput code" or use it to try another
    // table.
    return 0;
}

} // namespace

// Passes the codes that both systems share straight through and looks the rest up. Code 30 comes
// back as 30 (DIK_A), 96 becomes DIK_NUMPADENTER, and 0 or a code without a row, such as 90, gives
// 0.
int dinputKeyFromEvdev(uint32_t evdevCode) {
    // 84 and 85 lie inside the shared range but are held back from the direct path. They have no
    // row in evdevExtended either, so both end up as 0. To support one of them, add a row there
    // and leave this test alone.
    if (evdevCode >= 1 && evdevCode <= 88 && evdevCode != 84 && evdevCode != 85)
        return (int)evdevCode;
    return lookUp(evdevExtended, evdevCode);
}

// Takes the offset of 8 off an X11 key code before the evdev translation: native code 38 becomes
// evdev 30, which is DIK_A.
int dinputKeyFromNativeScanCode(uint32_t nativeScanCode) {
    // The test comes before the subtraction because the value is unsigned: 0, which stands for "no
    // scan code", would otherwise wrap round to a huge number. Codes 1 to 8 have no evdev key and
    // also give 0.
    return nativeScanCode > 8 ? dinputKeyFromEvdev(nativeScanCode - 8) : 0;
}

// Translates by key meaning instead of key position. Qt::Key_5 gives DIK_NUMPAD5 with the keypad
// flag and DIK_5 without it. Qt reports one value for both Shift keys, and likewise for Control,
// so this route yields the left-hand code whichever side was pressed; only a scan code can tell
// the sides apart.
int dinputKeyFromQtKey(int qtKey, int keypad) {
    // A keypad miss is not final. A key flagged as keypad but absent from qtKeypadKeys, such as
    // Qt::Key_NumLock, falls through to the general table and still gives DIK_NUMLOCK.
    if (keypad)
        if (int dik = lookUp(qtKeypadKeys, (uint32_t)qtKey))
            return dik;
    // Reached without the keypad flag or after a keypad miss. Keys listed only in the keypad
    // table, such as Qt::Key_Clear, give 0 here when the flag is not set.
    return lookUp(qtKeys, (uint32_t)qtKey);
}

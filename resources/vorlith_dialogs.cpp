// Dialog templates of the puzzle program, in dialog units.
#include "resources/vorlith_resources.h"

namespace {

// The styles below are combined into the item rows, where the last four numbers are x, y, width
// and height. A child created without WS_VISIBLE stays hidden, so V reaches every child style
// here, directly or through TAB.
constexpr DWORD V = WS_VISIBLE;
// The Tab key visits these controls in the order of their rows, so moving a row in an item table
// also changes the keyboard order.
constexpr DWORD TAB = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD PUSH = BS_PUSHBUTTON | TAB;
// Enter presses this button when no other push button has the focus, so a template has at most
// one.
constexpr DWORD DEFPUSH = BS_DEFPUSHBUTTON | TAB;
// An auto check box flips itself on a click; a dialog procedure has only to set it at the start
// and read it at the end.
constexpr DWORD CHECK = BS_AUTOCHECKBOX | TAB;
constexpr DWORD RADIO = BS_RADIOBUTTON | TAB; // the dialog checks and clears them itself
// A frame with a caption and no tab stop. It does not group radio buttons: that is done by
// WS_GROUP on the first button of a set.
constexpr DWORD GROUP = BS_GROUPBOX | V;
// SS_LEFT breaks long text at words and cuts what does not fit the height, so the height of a row
// decides how many lines can be seen. One text line is about 8 units.
constexpr DWORD LABEL = SS_LEFT | V;
constexpr DWORD CENTRED = SS_CENTER | V;
// ES_NUMBER keeps letters from being typed but sets no range, so the limits belong to the code
// that reads the field. ES_AUTOHSCROLL lets the text grow past the visible width.
constexpr DWORD NUMBER = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | TAB;
constexpr DWORD TEXTEDIT = ES_AUTOHSCROLL | WS_BORDER | TAB;
// DS_SETFONT makes the font name and size in the template count. Dialog units are measured in that
// font, so changing it rescales all positions and sizes of the dialog.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Works on a real array only, as a pointer would give a meaningless quotient. The counts follow
// the tables by themselves: progressitems has two rows and gives 2.
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

// 500: a puzzle from a picture. The three group frames start above the dialog, so that only their
// lower edges show as dividing lines.
const DialogItemTemplate fromimageitems[] = {
    {"STATIC", "Grid Size:", -1, LABEL, 0, 50, 12, 40, 12},
    {"EDIT", "", 301, NUMBER, 0, 90, 10, 26, 12},
    {"STATIC", "by", -1, LABEL, 0, 125, 12, 10, 12},
    {"EDIT", "", 302, NUMBER, 0, 140, 10, 26, 12},
    {"BUTTON", "Original size ratio", 512, PUSH, 0, 200, 10, 60, 12},
    {"BUTTON", "", -1, GROUP, 0, -2, -12, 304, 45},
    {"BUTTON", "Load", 505, PUSH, 0, 50, 140, 40, 14},
    {"STATIC", "Tolerance:", 506, LABEL, 0, 210, 120, 90, 10},
    {"BUTTON", "Invert", 511, CHECK, 0, 220, 150, 60, 12},
    {"BUTTON", "", -1, GROUP, 0, -2, -12, 304, 180},
    {"BUTTON", "Fix ambiguities", 308, CHECK, 0, 80, 177, 75, 12},
    {"BUTTON", "Fix Now", 507, PUSH, 0, 180, 177, 40, 12},
    {"BUTTON", "", -1, GROUP, 0, -2, -12, 304, 210},
    {"BUTTON", "Play", 1, PUSH, 0, 40, 215, 40, 14},
    {"BUTTON", "Edit", 515, PUSH, 0, 100, 215, 40, 14},
    {"BUTTON", "Save", 514, PUSH, 0, 160, 215, 40, 14},
    {"BUTTON", "Cancel", 2, DEFPUSH, 0, 220, 215, 40, 14},
};
// The frames start at y -12 with heights 45, 180 and 210, which puts their lower edges at 33, 168
// and 198; running from x -2 to 302 they hide their sides outside the width of 300. A control
// moved across one of these heights lands in another section. Enter is tied to Cancel here, while
// Play has id 1, the child that initdialog looks for when it sets the focus.
const DialogTemplate fromimage = {MODAL,
                                  0,
                                  0,
                                  0,
                                  300,
                                  240,
                                  "Create Game From Image",
                                  "MS Sans Serif",
                                  8,
                                  fromimageitems,
                                  COUNT(fromimageitems)};

// 600: Preferences.
const DialogItemTemplate optionsitems[] = {
    {"BUTTON", "Highlight clues", 610, CHECK, 0, 25, 8, 80, 12},
    {"BUTTON", "Square clue boxes", 603, CHECK, 0, 110, 8, 80, 12},
    {"BUTTON", "Auto block resize", 614, CHECK, 0, 25, 22, 80, 12},
    {"BUTTON", "Show timer", 615, CHECK, 0, 110, 22, 80, 12},
    {"BUTTON", "Line select buttons:", -1, GROUP, 0, 10, 40, 180, 28},
    {"BUTTON", "Off", 607, RADIO | WS_GROUP, 0, 25, 52, 40, 10},
    {"BUTTON", "Above grid", 608, RADIO, 0, 70, 52, 50, 10},
    {"BUTTON", "Below grid", 609, RADIO, 0, 130, 52, 50, 10},
    {"BUTTON", "Fix ambiguities:", -1, GROUP, 0, 10, 70, 180, 42},
    {"BUTTON", "By moving blocks", 613, RADIO | WS_GROUP, 0, 60, 82, 70, 10},
    {"BUTTON", "By adding blocks", 611, RADIO, 0, 110, 95, 70, 10},
    {"BUTTON", "By removing blocks", 612, RADIO, 0, 25, 95, 75, 10},
    {"BUTTON", "Clue font size:", -1, GROUP, 0, 10, 114, 180, 30},
    {"BUTTON", "Auto", 604, CHECK | WS_GROUP, 0, 25, 124, 80, 12},
    {"STATIC", "Point size:", -1, LABEL, 0, 90, 126, 50, 12},
    {"EDIT", "", 605, NUMBER, 0, 130, 124, 26, 12},
    {"BUTTON", "OK", 1, DEFPUSH | WS_GROUP, 0, 40, 152, 40, 14},
    {"BUTTON", "Cancel", 2, PUSH, 0, 120, 152, 40, 14},
};
// WS_GROUP starts a set for the arrow keys, and the set runs until the next row that has it. Hence
// it stands on "Off", on "By moving blocks", on "Auto" to close the last radio set, and on OK. The
// ids of a set are consecutive (607 to 609, 611 to 613) although the rows of the second are not in
// id order, so a set can be handled as an id range.
const DialogTemplate options = {
    MODAL, 0, 0, 0, 200, 172, "Options", "MS Sans Serif", 8, optionsitems, COUNT(optionsitems)};

// 1000: the puzzle library. No button is the default one, so Enter does nothing.
const DialogItemTemplate libraryitems[] = {
    {"LISTBOX", "", 1001, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | TAB, 0, 5, 5, 100, 200},
    {"BUTTON", "", -1, GROUP, 0, 120, 5, 115, 122},
    {"STATIC", "", 1003, CENTRED, 0, 130, 13, 95, 20},
    {"STATIC", "", 1004, LABEL, 0, 130, 35, 95, 10},
    {"STATIC", "", 1005, LABEL, 0, 130, 47, 95, 10},
    {"STATIC", "", 1007, LABEL, 0, 130, 59, 95, 18},
    {"STATIC", "", 1008, LABEL, 0, 130, 81, 95, 27},
    {"STATIC", "", 1012, LABEL, 0, 130, 112, 95, 10},
    {"BUTTON", "", -1, GROUP, 0, 120, 126, 115, 66},
    {"BUTTON", "Add to list", 1009, PUSH, 0, 140, 136, 80, 14},
    {"BUTTON", "Delete file", 1013, PUSH, 0, 140, 154, 80, 14},
    {"BUTTON", "Web Vorlith Library", 1014, PUSH, 0, 140, 172, 80, 14},
    {"BUTTON", "Play", 516, PUSH, 0, 30, 200, 40, 14},
    {"BUTTON", "Edit", 515, PUSH, 0, 105, 200, 40, 14},
    {"BUTTON", "Cancel", 2, PUSH, 0, 180, 200, 40, 14},
};
// loadpattern opens this template by its number 1000. The empty labels 1003, 1004, 1005, 1007,
// 1008 and 1012 get their text at run time; 27 units give 1008 room for about three lines. With
// LBS_SORT the list box chooses the place of an added name, so an index has to come from the list
// box and not from the order of adding. No child has id 1, so initdialog finds no button to focus.
const DialogTemplate library = {
    MODAL, 0, 0, 0, 250, 220, "Load Vorlith", "MS Sans Serif", 8, libraryitems, COUNT(libraryitems)};

// 1300: the puzzle information while solving; its only button is "OK" with the id of Cancel.
const DialogItemTemplate infoitems[] = {
    {"STATIC", "", 1010, CENTRED, 0, 10, 7, 129, 20},
    {"STATIC", "Size:", -1, LABEL, 0, 10, 30, 95, 12},
    {"STATIC", "", 1004, LABEL, 0, 48, 30, 95, 12},
    {"STATIC", "Difficulty:", 1302, LABEL, 0, 10, 46, 95, 12},
    {"STATIC", "", 1011, LABEL, 0, 48, 46, 40, 18},
    {"STATIC", "Author:", 1303, LABEL, 0, 10, 62, 95, 12},
    {"STATIC", "", 1007, LABEL, 0, 48, 62, 100, 18},
    {"STATIC", "Comment:", 1304, LABEL, 0, 10, 78, 95, 12},
    {"STATIC", "", 1008, LABEL, 0, 48, 78, 100, 36},
    {"STATIC", "", 1012, LABEL, 0, 10, 112, 100, 12},
    {"BUTTON", "OK", 2, DEFPUSH, 0, 55, 130, 40, 14},
};
// Since OK carries id 2, the button, Enter and Escape all arrive as the same command. The captions
// 1302 to 1304 have ids so that code can address them, which the "Size:" caption with -1 does not
// allow. Name and difficulty are 1010 and 1011 here, but 1003 and 1005 in the library.
const DialogTemplate info = {
    MODAL, 0, 0, 0, 150, 150, "Puzzle Information", "MS Sans Serif", 8, infoitems, COUNT(infoitems)};

// 1400: the editor's puzzle information. The comment is multi-line, but Enter ends the dialog.
const DialogItemTemplate infoedititems[] = {
    {"STATIC", "Name:", -1, LABEL, 0, 10, 12, 95, 12},
    {"EDIT", "", 1003, TEXTEDIT, 0, 48, 10, 140, 12},
    {"STATIC", "Size:", -1, LABEL, 0, 10, 30, 95, 12},
    {"STATIC", "", 1004, LABEL, 0, 48, 30, 95, 12},
    {"STATIC", "Difficulty:", 1302, LABEL, 0, 10, 50, 95, 12},
    {"COMBOBOX", "", 1005, CBS_DROPDOWNLIST | WS_VSCROLL | TAB, 0, 48, 47, 40, 132},
    {"STATIC", "Author:", -1, LABEL, 0, 10, 69, 95, 12},
    {"EDIT", "", 1007, TEXTEDIT, 0, 48, 67, 90, 12},
    {"STATIC", "Comment:", -1, LABEL, 0, 10, 89, 95, 12},
    {"EDIT", "", 1008, ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | TAB, 0, 48, 87, 140, 20},
    {"STATIC", "", 1012, LABEL, 0, 10, 113, 95, 12},
    {"BUTTON", "Reset", 1301, PUSH, 0, 90, 111, 30, 12},
    {"BUTTON", "OK", 1, DEFPUSH, 0, 40, 132, 40, 14},
    {"BUTTON", "Cancel", 2, PUSH, 0, 120, 132, 40, 14},
};
// The 132 units of the combo box are the height with its list dropped down; closed, it takes up
// one line. The list is a window of its own and may reach below the dialog's 150 units. OK and
// Cancel have separate ids here, so the procedure can tell accepted changes from dropped ones.
const DialogTemplate infoedit = {
    MODAL, 0, 0, 0, 200, 150, "Puzzle Information", "MS Sans Serif", 8, infoedititems, COUNT(infoedititems)};

// 1500: the play timer, a small always-on-top window without title text. The program makes it 80 x 51
// pixels, which leaves a client area of 74 x 26 (49 x 16 dialog units) inside the caption and the
// dialog frame; the box around the time stands within it with a margin of 2 pixels each side.
const DialogItemTemplate timeritems[] = {
    {"STATIC", "", -1, SS_ETCHEDFRAME | V, 0, 1, 0, 47, 12},
    {"STATIC", "00:00:00", 1501, LABEL, 0, 6, 2, 60, 8},
};
// The sizes in the comment above fit a base unit of 6 x 13 pixels: 49 x 6 / 4 = 73.5 and 16 x 13 /
// 8 = 26. The frame runs from x 1 to 48 of 49, leaving one unit, 1.5 pixels, at either side. The
// style has no WS_VISIBLE, so a modeless window made from it stays hidden until it is shown.
const DialogTemplate timerdialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                    0,
                                    0,
                                    0,
                                    49,
                                    16,
                                    "",
                                    "Arial",
                                    10,
                                    timeritems,
                                    COUNT(timeritems)};

// 1601: the end of a game.
const DialogItemTemplate congratulationsitems[] = {
    {"STATIC", "", 1602, CENTRED, 0, 10, 6, 180, 24},
    {"STATIC", "", 1603, CENTRED, 0, 10, 36, 180, 24},
    {"STATIC", "", 1605, CENTRED, 0, 10, 56, 180, 12},
    {"BUTTON", "OK", 1, DEFPUSH, 0, 80, 74, 40, 14},
};
// The three labels are empty until the program fills them by id. Centring is plain arithmetic: 10
// + 180 + 10 for the labels and 80 + 40 + 80 for the button, both 200, so a new width means new x
// values.
const DialogTemplate congratulations = {MODAL,
                                        0,
                                        0,
                                        0,
                                        200,
                                        95,
                                        "Congratulations",
                                        "MS Sans Serif",
                                        8,
                                        congratulationsitems,
                                        COUNT(congratulationsitems)};

// 2100: the ambiguity fixer's progress; no title bar, and Cancel has the id of OK.
const DialogItemTemplate progressitems[] = {
    {"STATIC", "Checking for ambiguities...", -1, LABEL, 0, 30, 15, 160, 16},
    {"BUTTON", "Cancel", 1, PUSH, 0, 80, 60, 40, 14},
};
// A click on Cancel reports 1, while Escape reports 2 as in any dialog. A procedure for this
// template must therefore not read 1 as success.
const DialogTemplate progress = {WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT,
                                 0,
                                 0,
                                 0,
                                 200,
                                 80,
                                 nullptr,
                                 "MS Sans Serif",
                                 8,
                                 progressitems,
                                 COUNT(progressitems)};

// 2600: the version.
const DialogItemTemplate versionitems[] = {
    {"STATIC", "Vorlith", -1, CENTRED, 0, 10, 7, 130, 16},
    {"STATIC", "Version 1.2", -1, CENTRED, 0, 10, 33, 130, 16},
    {"BUTTON", "OK", 1, DEFPUSH, 0, 55, 50, 40, 14},
};
// Both texts have id -1, so the version shown is changed in the rows above and not through a
// control id. Unlike the other templates this one has a starting position, 100, 100.
const DialogTemplate version = {MODAL,
                                0,
                                100,
                                100,
                                150,
                                70,
                                "Version Information",
                                "MS Sans Serif",
                                8,
                                versionitems,
                                COUNT(versionitems)};

} // namespace

// The templates are local to this file, and this table is the way to them from outside. The ids
// are the numbers that dialog calls pass, so they must stay unique and in step with those calls.
// The extern declaration in the header gives the const array external linkage.
const VORLITHDIALOG vorlithdialogs[] = {
    {500, &fromimage},    {600, &options},          {1000, &library},  {1300, &info},    {1400, &infoedit},
    {1500, &timerdialog}, {1601, &congratulations}, {2100, &progress}, {2600, &version},
};
// The header declares the table without a size, so users cannot measure it and need this count, 9
// at present.
const int vorlithdialogcount = COUNT(vorlithdialogs);

// The values of the screen layout. Every rectangle and text position the screens test or print
// at is written here once, exactly as the screens use it.
#include "bowling/layout.h"

#include "bowling/parametric.h"
#include "bowling/score_sheet_lines.h"

#include <cstring>

namespace {

// x is the middle of the printed line, so the line's start moves with its length; layoutTextBox
// does the shift. The spacing comes last so that most rows can leave it out, although the record
// stores it before the alignment.
constexpr LayoutText centred(float x, float y, float sx, float sy, const char* sample, float spacing = 0) {
    return {x, y, sx, sy, spacing, layoutCentred, sample};
}
// x is the fixed left edge here, which keeps a line's start in place while its content changes
// length.
constexpr LayoutText left(float x, float y, float sx, float sy, const char* sample, float spacing = 0) {
    return {x, y, sx, sy, spacing, layoutLeft, sample};
}
// x and y are the corner with the smallest coordinates, as pointInRect expects, and the area
// extends by w and h towards larger values. A row without a shortcut omits the key.
constexpr LayoutHotspot button(float x, float y, float w, float h, const char* label, const char* key = "") {
    return {{x, y, w, h}, layoutButton, label, key};
}
// Has the same geometry as a button; the kind is what tells the two apart for code that walks the
// tables.
constexpr LayoutHotspot field(float x, float y, float w, float h, const char* caption, const char* key = "") {
    return {{x, y, w, h}, layoutField, caption, key};
}
// Tracks and windows take no key argument, so a shortcut cannot be given to one by mistake.
constexpr LayoutHotspot track(float x, float y, float w, float h, const char* caption) {
    return {{x, y, w, h}, layoutTrack, caption, ""};
}
constexpr LayoutHotspot window(float x, float y, float w, float h, const char* caption) {
    return {{x, y, w, h}, layoutWindow, caption, ""};
}

// The two boxes stay apart even with the hit test's margin: this one reaches down to about -4.42,
// while the one below ends at about -4.53.
constexpr LayoutHotspot ballBox0 = window(8.8f, -4.35f, 6.45f, 6.65f, "BALL 1");
constexpr LayoutHotspot ballBox1 = window(8.8f, -11.15f, 6.45f, 6.55f, "BALL 2");

// The hubs' button sprites are 5.65 x 4.25 (the try buttons half as tall); their hotspots are the
// places the hubs put them.
constexpr float hubButtonWidth = 5.65f, hubButtonHeight = 4.25f, hubTryHeight = 2.125f;

} // namespace

// Width of one character at scaleX 1. Because it is 1, a text's scaleX is directly its character
// width in view units, and changing it rescales each box that layoutTextBox computes.
const float layoutGlyphAdvance = 1.0f;

// ---------------------------------------------------------------------------------------------
const LayoutHotspot menuSpots[menuSpotCount] = {
    field(-11.8f, -6.45f, 7.7f, 2.0f, "DIFFICULTY"),
    field(-11.8f, 7.0f, 7.7f, 2.0f, "CONTROLLER"),
    field(-11.8f, -2.0f, 7.7f, 2.0f, "GAME MODE"),
    field(-11.8f, 2.5f, 7.7f, 2.0f, "HUMAN PLAYERS"),
    button(-11.8f, -10.0f, 1.2f, 1.2f, "-"),
    button(-5.2f, -10.0f, 1.2f, 1.2f, "+"),
    track(-10.45f, -10.0f, 5.0f, 1.0f, "PC LEVEL"),
    button(0.95f, 6.95f, 11.95f, 2.0f, "BALL SET-UP", "[B]"),
    button(0.95f, 4.2f, 11.95f, 2.0f, "LANE SET-UP", "[N]"),
    button(0.95f, 1.45f, 11.95f, 2.0f, "STATISTICS", "[T]"),
    button(0.95f, -1.3f, 11.95f, 2.0f, "LOAD TOURNAMENT", "[L]"),
    button(0.95f, -4.05f, 5.85f, 2.0f, "DYNAMIC TUTORIAL", "[D]"),
    button(7.05f, -4.05f, 5.85f, 2.0f, "ARCADE TUTORIAL", "[A]"),
    button(7.2f, -9.8f, 5.65f, 4.25f, "START", "[RETURN]"),
};

// Some rows are alternatives for one place and are not meant to be seen together: "MOUSE [C]" at y
// 7.65 lies between the two joystick lines at 8.0 and 7.4. At 0.65 a character its 9 characters
// take 5.85, within the 7.7 of the controller field.
const LayoutText menuTexts[menuTextCount] = {
    left(0.7f, 11.0f, 0.4f, 0.5f, "PRESS [P] TO STOP/PLAY THE MUSIC"),
    centred(-8.0f, -5.8f, 0.5f, 0.6f, "1 - VERY HARD"),
    centred(-8.0f, -5.35f, 0.5f, 0.6f, "5 - VERY HARD"),
    centred(-8.0f, -6.1f, 0.5f, 0.6f, "GUIDED BALL"),
    centred(-8.0f, 7.65f, 0.65f, 0.7f, "MOUSE [C]"),
    centred(-8.0f, 8.0f, 0.65f, 0.5f, "JOYSTICK OR"),
    centred(-8.0f, 7.4f, 0.65f, 0.5f, "GAMEPAD [C]"),
    centred(-8.0f, -0.95f, 0.65f, 0.5f, "ELIMINATION"),
    centred(-8.0f, -1.55f, 0.65f, 0.5f, "TOURNAMENT"),
    centred(-8.0f, -1.35f, 0.65f, 0.7f, "SINGLE GAME"),
    centred(-8.0f, 3.15f, 0.65f, 0.7f, "THREE"),
    centred(-7.9f, -9.9f, 0.65f, 0.8f, "8"),
};

// Starts 0.08 to the right of the PC LEVEL track in menuSpots but ends at the same x, -5.45. Move
// the two together, or the drawn slider and the clickable area drift apart.
const LayoutRect menuPcLevelSlider = {-10.37f, -9.98f, 4.92f, 1.0f};

// ---------------------------------------------------------------------------------------------
const float aimArmingTop = -8.0f;
// The corridor limits repeat the RELEASE track of aimSpots, which runs from x -8 to 0 and from y
// -8 to 8. A change here needs the same change in that row.
const float aimCorridorLeft = -8.0f;
const float aimCorridorRight = 0.0f;
const float aimCorridorTop = 8.0f;

// The last two tracks meet at y -8, the value of aimArmingTop. With the 1 % margins they overlap
// from -8.16 to -7.96, so a point in that band passes pointInLayoutRect for both.
const LayoutHotspot aimSpots[aimSpotCount] = {
    button(-15.55f, -11.45f, 7.05f, 3.45f, "STYLE", "[SPACE]"),
    button(-15.55f, -4.1f, 7.05f, 4.05f, "PRESET REVS", "[A]"),
    ballBox0,
    ballBox1,
    track(-14.8f, 1.6f, 0.74f, 9.8f, "SPEED"),
    track(-12.4f, 1.6f, 0.74f, 9.8f, "REV Z"),
    track(-10.0f, 1.6f, 0.74f, 9.8f, "REV Y"),
    track(-8.0f, -12.0f, 8.0f, 4.0f, "RIGHT-CLICK HERE, THEN STROKE UP"),
    track(-8.0f, -8.0f, 8.0f, 16.0f, "RELEASE"),
};

// The column at x 12 is the middle of the ball boxes, whose exact centre is 12.025. The two
// "600.0/MIN" rows use a negative spacing: 9 x (0.37 - 0.02) = 3.15 wide each, so that both fit
// side by side in the 7.05 wide preset button.
const LayoutText aimTexts[aimTextCount] = {
    centred(12.0f, 1.35f, 0.6f, 0.6f, "BALL 1"),
    centred(12.0f, -5.5f, 0.6f, 0.6f, "BALL 2"),
    centred(12.0f, 0.85f, 0.5f, 0.4f, "RIGHT VIEW"),
    centred(12.0f, -6.0f, 0.5f, 0.4f, "FRONT VIEW"),
    centred(12.0f, -1.65f, 0.38f, 0.5f, "16.0 POUNDS"),
    centred(12.0f, -2.65f, 0.38f, 0.5f, "7.2 KG"),
    centred(12.0f, -8.55f, 0.38f, 0.5f, "6.0 POUNDS"),
    centred(12.0f, -9.55f, 0.38f, 0.5f, "2.7 KG"),
    centred(-12.0f, -7.0f, 0.5f, 0.7f, "22.4 MPH"),
    centred(-13.8f, -3.4f, 0.37f, 0.6f, "600.0/MIN", -0.02f),
    centred(-10.28f, -3.4f, 0.37f, 0.6f, "600.0/MIN", -0.02f),
    centred(-12.0f, -10.7f, 0.5f, 0.7f, "DYNAMIC"),
    centred(3.75f, -10.7f, 0.45f, 0.7f, "MMMMMMMMMMMMMMMM"),
    centred(12.0f, 10.6f, 0.5f, 0.4f, "FRAME 10/3"),
    centred(0.0f, 10.8f, 0.35f, 0.5f, "USE ARROWS OR BUTTONS TO CHANGE BALL DIRECTION"),
    centred(0.0f, -5.0f, 0.7f, 0.7f, "PRACTICE THE LANE"),
    centred(0.0f, 0.0f, 1.0f, 1.0f, "LAUNCH TOO SLOW"),
    centred(1.0f, 1.0f, 1.0f, 1.0f, "100"),
    centred(0.0f, 0.0f, 0.5f, 0.7f, "PRESET REV LEFT HAND SEMI-ROLLER RELEASE"),
    centred(0.0f, 10.8f, 0.7f, 0.5f, "EXAMPLE NUMBER 10"),
    centred(0.0f, 10.1f, 0.5f, 0.5f, "PRESS [Q] TO QUIT"),
    centred(0.0f, 9.4f, 0.5f, 0.5f, "PRESS [K] TO SKIP"),
    left(-4.0f, -10.5f, 0.5f, 0.5f, "RIGHT CLICK"),
    left(-15.5f, 11.0f, 0.6f, 0.6f, "F1-F9 TO CHANGE CAMERA"),
    left(-16.0f, -11.6f, 0.44f, 0.55f,
         "                      SPEED 22.37 MPH           REV/MIN: 100.0    100.0"),
    centred(0.0f, -11.5f, 0.6f, 0.6f, "PRESS [P] TO SEE THE SCORE"),
};

// Sliders have the size of their tracks in aimSpots and sit 0.01 to the right and 0.01 lower, so
// they have to follow when a track moves.
const LayoutRect aimSpeedSlider = {-14.79f, 1.59f, 0.74f, 9.8f};
const LayoutRect aimRevsZSlider = {-12.39f, 1.59f, 0.74f, 9.8f};
// This one is offset by 0.005 in x, unlike the other two.
const LayoutRect aimRevsYSlider = {-9.995f, 1.59f, 0.74f, 9.8f};

const LayoutPlacement aimArrowPlace = {1.225f, -8.7f, 1.0f, 1.0f};
const LayoutPlacement aimSlideBarPlace = {1.2f, -8.7f, 0.5f, 157.0f};
const LayoutPlacement aimReleaseMarkScale = {0.0f, 0.0f, 1.5f, 1.5f};
// Lies 0.1 beyond aimCorridorTop, so the mark's position is just past the end of the release
// corridor.
const float aimReleaseMarkY = 8.1f;
const float aimReleaseMarkOffsetX = -0.075f;
// Equals aimArmingTop, the border between the strip where the stroke is armed and the corridor
// above it.
const float aimPaceBarY = -8.0f;
const LayoutPoint pinDiagramCentre = {12.0f, 6.0f};
const float pinDiagramScale = 4.0f;
// Both spin places share one height and stand 4 units apart; keep y equal to hold them in line.
const LayoutPoint throwSpinZPlace = {8.0f, -11.0f};
const LayoutPoint throwSpinYPlace = {12.0f, -11.0f};
// x -8.5 is the right edge of the STYLE and PRESET REVS buttons (-15.55 + 7.05). The y of this row
// falls within the first button's height and that of the next row within the second's, so each
// arrow follows its button.
const LayoutPlacement tutorialArrowStripPlace = {-8.5f, -10.15f, 2.0f, 1.3f};
const LayoutPlacement tutorialArrowPresetPlace = {-8.5f, -3.2f, 2.0f, 1.3f};
const float tutorialArrowRotation = 90.0f;

// ---------------------------------------------------------------------------------------------
const LayoutHotspot paramSpots[paramSpotCount] = {
    track(-14.35f, -2.1f, 0.75f, 12.05f, "SPEED"),
    track(-10.05f, -2.1f, 0.75f, 12.05f, "REV Z"),
    track(-5.75f, -2.1f, 0.75f, 12.05f, "REV Y"),
    button(-8.55f, 1.3f, 2.15f, 7.25f, "REVS OFF"),
    field(-2.7f, 8.35f, 7.9f, 2.0f, "SPIN SIDE"),
    button(-15.75f, -11.35f, 4.9f, 3.45f, "LAUNCH", "[ENTER]"),
    button(-10.5f, -11.4f, 7.45f, 2.45f, "DYNAMIC", "[SPACE]"),
    track(-2.65f, -8.0f, 7.75f, 19.0f, "LANE"),
    track(-2.65f, -11.4f, 7.75f, 2.75f, "RIGHT-DRAG: RELEASE POINT"),
    track(-0.8f, -10.2f, 1.6f, 1.7f, "MARKER"),
};

// The first three rows stand just above the tops of the tracks, which end at y 9.95, and near
// their centres. The last three form one prompt, set a unit apart in the middle of the lane.
const LayoutText paramTexts[paramTextCount] = {
    centred(-13.95f, 10.15f, 0.4f, 0.5f, "22.4 MPH"),
    centred(-9.65f, 10.15f, 0.4f, 0.5f, "600.0/MIN"),
    centred(-5.35f, 10.15f, 0.4f, 0.5f, "600.0/MIN"),
    centred(1.2f, 8.95f, 0.7f, 0.8f, "RIGHT"),
    centred(-6.85f, -8.7f, 0.5f, 0.7f, "MMMMMMMMMMMMMMMM"),
    left(-15.5f, 10.8f, 0.32f, 0.5f, "ARROWS OR BUTTONS TO CHANGE BALL DIRECTION"),
    centred(1.2f, 2.0f, 0.43f, 0.6f, "CLICK HERE TO"),
    centred(1.2f, 1.0f, 0.43f, 0.6f, "USE CURRENT"),
    centred(1.2f, 0.0f, 0.43f, 0.6f, "RELEASE DIRECTION"),
};

// These sliders share the bottom and height of the tracks in paramSpots, but are 0.01 narrower and
// start 0.04 to 0.05 further right. Only x therefore differs between the three.
const LayoutRect paramSpeedSlider = {-14.31f, -2.1f, 0.74f, 12.05f};
const LayoutRect paramRevsZSlider = {-10.0f, -2.1f, 0.74f, 12.05f};
const LayoutRect paramRevsYSlider = {-5.705f, -2.1f, 0.74f, 12.05f};
const LayoutPoint paramSpinZPlace = {-11.7f, -6.5f};
const LayoutPoint paramSpinYPlace = {-7.5f, -6.65f};
// Sits just below the top edge of the release point track, which is -11.4 + 2.75 = -8.65.
const float paramMarkerY = -8.7f;
// Taken from parametric.h instead of being typed in, so that the drawn board and the release
// calculation cannot disagree about the centre.
const float paramBoardCentreX = RELEASE_BOARD_CENTRE;
const float paramConeLineOffsetX = -0.025f;
// The last two values match those of aimSlideBarPlace, while the position is left at zero.
const LayoutPlacement paramConeLineScale = {0.0f, 0.0f, 0.5f, 157.0f};

// ---------------------------------------------------------------------------------------------
const LayoutHotspot ballSetupSpots[ballSetupSpotCount] = {
    button(2.5f, 5.9f, 5.65f, 4.35f, "BALL 1"),
    button(8.25f, 5.9f, 5.65f, 4.35f, "BALL 2"),
    button(0.95f, 2.75f, 7.2f, 2.75f, "PLAYER 1"),
    button(8.25f, 2.75f, 7.2f, 2.75f, "PLAYER 2"),
    button(0.95f, 0.0f, 7.2f, 2.75f, "PLAYER 3"),
    button(8.25f, 0.0f, 7.2f, 2.75f, "PLAYER 4"),
    window(-16.0f, 0.0f, 16.0f, 12.0f, "BALL"),
    button(-5.6f, -4.9f, 1.2f, 1.2f, "-"),
    button(5.3f, -4.9f, 1.2f, 1.2f, "+"),
    button(7.65f, -4.9f, 5.0f, 2.0f, "DEFAULT"),
    track(-4.1f, -4.9f, 9.2f, 1.0f, "BALL WEIGHT (LBS)"),
    button(-5.6f, -8.85f, 1.2f, 1.2f, "-"),
    button(5.3f, -8.85f, 1.2f, 1.2f, "+"),
    button(7.65f, -8.85f, 5.0f, 2.0f, "DEFAULT"),
    track(-4.1f, -8.85f, 9.2f, 1.0f, "BALL FRICTION (%)"),
    button(-15.15f, -8.25f, 5.65f, 4.25f, "OK", "[RETURN]"),
};

// The two values stand 0.12 above the bottom of their tracks and close to the tracks' centre at x
// 0.5. The help line is the widest: 59 characters at 0.5 take 29.5, from -14.75 to 14.75, so
// little room is left for longer wording.
const LayoutText ballSetupTexts[ballSetupTextCount] = {
    centred(0.45f, -4.78f, 0.7f, 0.8f, "16.0"),
    centred(0.45f, -8.73f, 0.7f, 0.8f, "100%"),
    centred(-8.0f, 0.9f, 0.5f, 0.55f, "CLICK TO CHANGE SKIN"),
    centred(0.0f, -11.0f, 0.5f, 0.55f, "PRESS [SHIFT][S] TO SET CURRENT CUSTOMIZED BALLS AS DEFAULT"),
};

// The ball and lane set-ups place their two value tracks at identical coordinates, so this one
// pair fits both screens. If a track moves on one screen only, the pair no longer suits the other.
const LayoutRect setupUpperSlider = {-4.1f, -4.88f, 9.2f, 1.0f};
const LayoutRect setupLowerSlider = {-4.1f, -8.83f, 9.2f, 1.0f};

// The pattern buttons follow the order of the PATTERN_ values, one row later:
// PATTERN_REVERSE_BLOCK is 2 and its button is row 3. The rows from the first "-" to the second
// track repeat the coordinates used in the ball set-up.
const LayoutHotspot laneSetupSpots[laneSetupSpotCount] = {
    field(-15.1f, -5.75f, 7.7f, 2.0f, "TOURNAMENT LANES"),
    button(6.6f, 8.1f, 7.7f, 2.0f, "FLAT"),
    button(6.6f, 5.4f, 7.7f, 2.0f, "CHRISTMAS TREE"),
    button(6.6f, 2.7f, 7.7f, 2.0f, "REVERSE BLOCK"),
    button(6.6f, 0.0f, 7.7f, 2.0f, "BLOCK"),
    button(-5.6f, -4.9f, 1.2f, 1.2f, "-"),
    button(5.3f, -4.9f, 1.2f, 1.2f, "+"),
    button(7.65f, -4.9f, 5.0f, 2.0f, "DEFAULT"),
    track(-4.1f, -4.9f, 9.2f, 1.0f, "OILED LANE FRICTION"),
    button(-5.6f, -8.85f, 1.2f, 1.2f, "-"),
    button(5.3f, -8.85f, 1.2f, 1.2f, "+"),
    button(7.65f, -8.85f, 5.0f, 2.0f, "DEFAULT"),
    track(-4.1f, -8.85f, 9.2f, 1.0f, "DRY LANE FRICTION"),
    button(-15.15f, -10.9f, 5.65f, 4.25f, "OK", "[RETURN]"),
};

// The first two rows match the value positions of the ball set-up. The third is centred in the
// tournament lanes field, where 6 characters at 0.7 take 4.2 of the 7.7 available.
const LayoutText laneSetupTexts[laneSetupTextCount] = {
    centred(0.45f, -4.78f, 0.7f, 0.8f, "100%"),
    centred(0.45f, -8.73f, 0.7f, 0.8f, "100%"),
    centred(-11.3f, -5.2f, 0.7f, 0.8f, "CUSTOM"),
};

// ---------------------------------------------------------------------------------------------
const LayoutHotspot sheetSpots[sheetSpotCount] = {
    button(9.85f, -11.6f, 5.65f, 4.25f, "EXIT", "[E]"),
};

// The second bowler's rows are the first's moved down by 8. The spacings keep the frames aligned:
// two mark characters take 2 x (0.75 + 0.6) = 2.7, and three digits of a total take 3 x (0.75 +
// 0.15) = 2.7. Changing one scale or spacing alone makes the totals drift away from their frames.
const LayoutText sheetTexts[sheetTextCount] = {
    left(-13.8f, 8.0f, 1.0f, 0.75f, "MMMMMMMMMMMMMMMM"),
    left(-13.8f, 0.0f, 1.0f, 0.75f, "MMMMMMMMMMMMMMMM"),
    left(-13.8f, 5.2f, 0.75f, 0.75f, "XXXXXXXXXXXXXXXXXXXXX", 0.6f),
    left(-13.8f, -2.8f, 0.75f, 0.75f, "XXXXXXXXXXXXXXXXXXXXX", 0.6f),
    left(-14.1f, 3.6f, 0.75f, 0.75f, " 30 60 90120150180210240270 300", 0.15f),
    left(-14.1f, -4.4f, 0.75f, 0.75f, " 30 60 90120150180210240270 300", 0.15f),
    centred(0.0f, -8.5f, 1.2f, 0.8f, "FINAL SCORE"),
    centred(0.0f, -10.0f, 0.45f, 0.5f, "PRESS [P] TO CONTINUE"),
};

// The column counts come from the header of the score lines, so the layout keeps pace when the
// length of a line changes.
const int sheetMarksColumns = MARKS_LINE_LENGTH;
const int sheetTotalsColumns = TOTALS_LINE_LENGTH;

// ---------------------------------------------------------------------------------------------
const LayoutHotspot elimSpots[elimSpotCount] = {
    button(-2.8f, -11.15f, hubButtonWidth, hubButtonHeight, "PLAY", "[P]"),
    button(3.2f, -11.15f, hubButtonWidth, hubButtonHeight, "WATCH", "[W]"),
    button(9.2f, -11.15f, hubButtonWidth, hubButtonHeight, "SKIP", "[K]"),
    button(-9.45f, -9.2f, hubButtonWidth, hubTryHeight, "TRY BALL", "[R]"),
    button(3.9f, -9.2f, hubButtonWidth, hubTryHeight, "TRY BALL", "[C]"),
    button(-14.9f, -9.9f, 5.05f, 2.85f, "SAVE", "[S]"),
};

const LayoutText elimTexts[elimTextCount] = {
    centred(0.0f, -1.0f, 0.7f, 1.0f, "300 - 300   THIS IS A DRAW - REPLAY"),
    centred(-8.5f, -5.0f, 0.75f, 0.75f, "MMMMMMMMMMMMMMMM"),
    centred(8.5f, -5.0f, 0.75f, 0.75f, "MMMMMMMMMMMMMMMM"),
    centred(-8.5f, -6.0f, 0.5f, 0.5f, "AVERAGE 300"),
    centred(8.5f, -6.0f, 0.5f, 0.5f, "AVERAGE 300"),
    centred(0.0f, -5.5f, 0.45f, 0.45f, "VS"),
    centred(-10.8f, -7.9f, 0.5f, 0.5f, "*"),
    centred(12.0f, 3.75f, 0.37f, 0.7f, "MMMMMMMMMMMMMMMM"),
    left(-14.8f, -11.1f, 0.4f, 0.65f, "PRESS [Q] TO SAVE AND EXIT"),
};

// From column to column the entries halve and the row step doubles, and the first row drops by
// half the previous step: 9.0 - 0.35 = 8.65, then 8.65 - 0.7 = 7.95. Each entry thus lies midway
// between the two it comes from. The name at y 3.75 in elimTexts continues this, midway between
// 6.55 and 6.55 - 5.6. The four values of a row must be changed with this rule in mind.
const LayoutBracketColumn bracketColumns[bracketColumnCount] = {
    {-14.8f, -13.6f, 9.0f, 0.7f, 16},
    {-8.7352f, -7.5352f, 8.65f, 1.4f, 8},
    {-2.6704f, -1.4704f, 7.95f, 2.8f, 4},
    {3.3944f, 4.5944f, 6.55f, 5.6f, 2},
};
// At 0.3 a character, a 16-character name begun at x -13.6 ends at -8.8, just short of the next
// column at -8.7352. A larger x scale would run into it.
const LayoutPoint bracketTextScale = {0.3f, 0.5f};

// Some of these areas share space: SKIP and TRY BALL start at the same corner, and PLAY and WATCH
// overlap between y -5.7 and -4.05. A point there passes the test for both, so the result depends
// on which buttons are tested and in what order.
const LayoutHotspot cumSpots[cumSpotCount] = {
    button(8.95f, -8.3f, hubButtonWidth, hubButtonHeight, "PLAY", "[P]"),
    button(8.95f, -5.7f, hubButtonWidth, hubButtonHeight, "WATCH", "[W]"),
    button(8.95f, -11.0f, hubButtonWidth, hubButtonHeight, "SKIP", "[K]"),
    button(8.95f, -11.0f, hubButtonWidth, hubTryHeight, "TRY BALL", "[R]"),
    button(-14.95f, -11.0f, 5.85f, 1.6f, "SAVE", "[S]"),
};

// The table rows are centred, so each extra character moves a row's start by 0.225 to the left.
// Rows must be padded to one length for their columns to line up.
const LayoutText cumTexts[cumTextCount] = {
    centred(0.0f, 9.7f, 0.45f, 0.4f, "PLAYER NAME      1ST 2ND 3RD 4TH 5TH 6TH 7TH 8TH 9TH 10TH POINTS"),
    centred(0.0f, 8.7f, 0.45f, 0.5f, "MMMMMMMMMMMMMMMM 300 300 300 300 300 300 300 300 300 300  3000"),
    centred(1.5f, -6.5f, 1.0f, 1.0f, "MMMMMMMMMMMMMMMM"),
    centred(1.5f, -8.2f, 1.5f, 1.5f, "WINS"),
    centred(1.5f, -9.5f, 1.0f, 1.0f, "THE TOURNAMENT"),
    centred(1.4f, -4.2f, 0.7f, 1.1f, "MMMMMMMMMMMMMMMM"),
    left(-14.4f, -1.5f, 0.4f, 0.4f, "PLAY ORDER & LAST 20"),
    left(-14.4f, -2.0f, 0.4f, 0.4f, "SCORES AVERAGE PNTS"),
    left(-14.7f, -3.0f, 0.35f, 0.35f, "*MMMMMMMMMMMMMMMM   300"),
    centred(-11.58f, -10.02f, 0.5f, 0.5f, "*"),
    centred(0.0f, -11.3f, 0.55f, 0.6f, "PRESS [Q] TO SAVE AND EXIT"),
};
// Sixteen rows going down from 8.7 end at 8.7 - 15 x 0.6 = -0.3, above the play order heading at
// -1.5.
const float cumStandingsStep = 0.6f;
// Sixteen rows from -3.0 end at -8.55, which clears the top of the SAVE button at -9.4.
const float cumOrderStep = 0.37f;

// x is minus half the button's width of 5.65, which centres it on the screen; it has to change
// with hubButtonWidth.
const LayoutHotspot singleSpots[singleSpotCount] = {
    button(-2.825f, -9.5f, hubButtonWidth, hubButtonHeight, "OK", "[RETURN]"),
};

// Each average stands 1.3 below its name. The rows are not in reading order: both averages come
// after the second name, so an index must not be taken from the position on the screen.
const LayoutText singleTexts[singleTextCount] = {
    centred(0.0f, 7.3f, 1.2f, 1.0f, "MMMMMMMMMMMMMMMM"), centred(0.0f, 3.7f, 0.7f, 0.6f, "VS"),
    centred(0.0f, 0.5f, 1.2f, 1.0f, "MMMMMMMMMMMMMMMM"), centred(0.0f, 6.0f, 0.8f, 0.5f, "AVERAGE 300"),
    centred(0.0f, -0.8f, 0.8f, 0.5f, "AVERAGE 300"),
};

// ---------------------------------------------------------------------------------------------
const LayoutHotspot selectSpots[selectSpotCount] = {
    button(-6.4f, 2.7f, 12.8f, 2.7f, "HUMAN PLAYER 1", "[1]"),
    button(-6.4f, -0.7f, 12.8f, 2.7f, "HUMAN PLAYER 2", "[2]"),
    button(-6.4f, -4.0f, 12.8f, 2.7f, "HUMAN PLAYER 3", "[3]"),
    button(-6.4f, -7.4f, 12.8f, 2.7f, "HUMAN PLAYER 4", "[4]"),
};

// Two lines of one sentence, so the break between them has to move if the wording changes.
const LayoutText selectTexts[selectTextCount] = {
    centred(0.0f, 10.0f, 0.9f, 0.7f, "SELECT THE HUMAN PLAYERS THAT"),
    centred(0.0f, 9.0f, 0.9f, 0.7f, "WILL PLAY THE NEXT EVENT"),
};

// Rows touch or slightly overlap because their spacing is not quite even: y 2.17 passes the test
// for slot 3 and for slot 4. The order in which the slots are tested decides such a point.
const LayoutHotspot slotSpots[saveSlotCount] = {
    field(-8.4f, 5.15f, 16.9f, 1.0f, "0", "[0]"), field(-8.4f, 4.15f, 16.9f, 1.0f, "1", "[1]"),
    field(-8.4f, 3.15f, 16.9f, 1.0f, "2", "[2]"), field(-8.4f, 2.15f, 16.9f, 1.0f, "3", "[3]"),
    field(-8.4f, 1.2f, 16.9f, 1.0f, "4", "[4]"),  field(-8.4f, 0.2f, 16.9f, 1.0f, "5", "[5]"),
    field(-8.4f, -0.8f, 16.9f, 1.0f, "6", "[6]"), field(-8.4f, -1.8f, 16.9f, 1.0f, "7", "[7]"),
    field(-8.4f, -2.8f, 16.9f, 1.0f, "8", "[8]"), field(-8.4f, -3.75f, 16.9f, 1.0f, "9", "[9]"),
};

// The second row gives the line of slot 0, and the other slots follow from it by slotLineStep.
const LayoutText slotTexts[slotTextCount] = {
    left(-8.0f, 6.5f, 0.5f, 0.4f, "FILE NAME    CREATED OR MODIFIED"),
    left(-8.0f, 5.5f, 0.5f, 0.4f, "FILE NO.0    12/31/2026 23:59  "),
    centred(0.0f, -8.0f, 0.8f, 0.8f, "SELECT A TOURNAMENT NUMBER TO LOAD"),
    centred(0.0f, -9.0f, 0.5f, 0.5f, "OR [X] TO EXIT"),
    centred(0.0f, -10.5f, 0.5f, 0.5f, "THIS SAVED TOURNAMENT CANNOT BE READ"),
};
// Nine steps down from 5.5 give -3.5 for slot 9, inside its area from -3.75 to -2.75. The step
// must stay close to the row distance in slotSpots.
const float slotLineStep = 1.0f;

// Serves two screens: layoutScreens gives the first two rows to the statistics and the last two,
// by way of statsTexts + 2, to the circuit statistics. Inserting a row in the first half shifts
// the second screen's texts.
const LayoutText statsTexts[statsTextCount] = {
    centred(0.0f, 5.0f, 0.45f, 0.5f, "MMMMMMMMMMMMMMMM        9        9      300    300.0    300.0"),
    centred(0.0f, -11.5f, 0.5f, 0.5f, "[T] OR CLICK FOR NEXT PAGE        [Q] TO EXIT"),
    centred(0.0f, 9.0f, 0.35f, 0.5f,
            "   25  MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMHUMAN: 8 - PC: 8"),
    centred(0.0f, -11.5f, 0.5f, 0.5f, "[T] OR CLICK FOR NEXT PAGE        [Q] TO EXIT"),
};
const float statsLineStep = 0.8f;
const float circuitLineStep = 1.0f;

// The first row is narrower so that its 18 characters end near the 14 of "CHRISTMAS TREE": 18 x
// 0.539 = 9.70 against 14 x 0.7 = 9.80.
const LayoutText overlayTexts[overlayTextCount] = {
    left(0.5f, 9.05f, 0.539f, 0.7f, "5 VERY HARD GUIDED"),
    left(0.5f, 8.1f, 0.7f, 0.7f, "             8"),
    left(0.5f, 7.15f, 0.7f, 0.7f, "CHRISTMAS TREE*"),
    left(0.5f, 6.2f, 0.7f, 0.7f, "          100%*"),
    left(0.5f, 5.25f, 0.7f, 0.7f, "          100%*"),
    left(0.5f, 4.3f, 0.7f, 0.7f, "         100% *"),
    centred(0.0f, -11.0f, 0.5f, 0.5f, "* DISABLED IN ARCADE MODE"),
};
// Continues the 0.95 distance of the fixed rows. Sixteen ball rows below the dry friction row at
// 5.25 begin at 4.3 and end at -9.95, above the footnote.
const float overlayBallStep = 0.95f;

// Five general labels come first, then four for each player. A ball label's index is 5 + 4 x
// player + 2 x ball, plus 1 for friction, counting from zero: player 3's ball 2 friction is 5 + 8
// + 2 + 1 = 16. A missing string would leave a null pointer at the end of the table.
const char* const overlayLabels[overlayLabelCount] = {
    "DIFFICULTY",         "PC LEVEL",
    "OIL PATTERN",        "OILED FRICTION",
    "DRY FRICTION",       "P1 BALL 1 WEIGHT (LB)",
    "P1 BALL 1 FRICTION", "P1 BALL 2 WEIGHT (LB)",
    "P1 BALL 2 FRICTION", "P2 BALL 1 WEIGHT (LB)",
    "P2 BALL 1 FRICTION", "P2 BALL 2 WEIGHT (LB)",
    "P2 BALL 2 FRICTION", "P3 BALL 1 WEIGHT (LB)",
    "P3 BALL 1 FRICTION", "P3 BALL 2 WEIGHT (LB)",
    "P3 BALL 2 FRICTION", "P4 BALL 1 WEIGHT (LB)",
    "P4 BALL 1 FRICTION", "P4 BALL 2 WEIGHT (LB)",
    "P4 BALL 2 FRICTION",
};

// ---------------------------------------------------------------------------------------------
const LayoutScreen layoutScreens[layoutScreenCount] = {
    {"menu", menuSpots, menuSpotCount, menuTexts, menuTextCount},
    {"aim", aimSpots, aimSpotCount, aimTexts, aimTextCount},
    {"parameters", paramSpots, paramSpotCount, paramTexts, paramTextCount},
    {"ballsetup", ballSetupSpots, ballSetupSpotCount, ballSetupTexts, ballSetupTextCount},
    {"lanesetup", laneSetupSpots, laneSetupSpotCount, laneSetupTexts, laneSetupTextCount},
    {"scoresheet", sheetSpots, sheetSpotCount, sheetTexts, sheetTextCount},
    {"elimination", elimSpots, elimSpotCount, elimTexts, elimTextCount},
    {"cumulative", cumSpots, cumSpotCount, cumTexts, cumTextCount},
    {"singlegame", singleSpots, singleSpotCount, singleTexts, singleTextCount},
    {"selection", selectSpots, selectSpotCount, selectTexts, selectTextCount},
    {"slots", slotSpots, saveSlotCount, slotTexts, slotTextCount},
    {"statistics", nullptr, 0, statsTexts, 2},
    {"circuitstats", nullptr, 0, statsTexts + 2, 2},
    {"overlay", nullptr, 0, overlayTexts, overlayTextCount},
};

// The spacing is added after the last character too, so a spaced line measures slightly wider than
// its visible glyphs. Four characters at scale 0.75 and spacing 0.6 give 4 x 1.35 = 5.4.
float layoutTextWidth(const LayoutText& text, int characters) {
    return (float)characters * (text.scaleX * layoutGlyphAdvance + text.spacing);
}

// Measures the string actually printed and not the row's sample, so the box follows the current
// content. printed must be a terminated string; an empty one gives a box of zero width.
LayoutRect layoutTextBox(const LayoutText& text, const char* printed) {
    float width = layoutTextWidth(text, (int)strlen(printed));
    // Anything not centred is treated as left-aligned. "8" centred at -7.9 with scale 0.65 gives a
    // box starting at -7.9 - 0.325 = -8.225.
    float x = text.align == layoutCentred ? text.x - width * 0.5f : text.x;
    return {x, text.y, width, text.scaleY};
}

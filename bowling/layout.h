// The bowling game's screen layout: every hotspot, printed text, slider and code-placed sprite of
// the 2-D screens, in view units (x -16..16 left to right, y -12..12 bottom to top). The screens'
// hit tests and the media generator that paints their pictures read this one table, so that a
// button is always where its hotspot is. Plain data.
#pragma once

// Lower-left corner and size, as the rectangle hit test takes them.
struct LayoutRect {
    float x, y, width, height;
};

struct LayoutPoint {
    float x, y;
};

// What the picture shows at a hotspot: a button carries its label (and key hint) in the picture;
// a field is a blank plate the code prints its value on, captioned just above; a track is a bar
// or board the pointer is held on; a window shows the 3-D view through a transparent interior.
enum LayoutKind { layoutButton, layoutField, layoutTrack, layoutWindow };

struct LayoutHotspot {
    LayoutRect rect;
    LayoutKind kind;
    const char* label;   // painted on the picture (the caption of a field, track or window)
    const char* keyHint; // painted beside the label, e.g. "[B]"; empty when the action has no key
};

enum LayoutAlign { layoutLeft, layoutCentred };

// A text the code prints: the first glyph's origin (centred texts: the centre of the line),
// the scale, the spacing after every character, and the widest text printed there.
struct LayoutText {
    float x, y;
    float scaleX, scaleY;
    float spacing;
    LayoutAlign align;
    const char* sample;
};

// A sprite the code places: position and scale (rotation is the screen's own).
struct LayoutPlacement {
    float x, y, scaleX, scaleY;
};

// ---------------------------------------------------------------------------------------------
// Main menu.
enum MenuSpot {
    menuDifficultySpot,
    menuControllerSpot,
    menuGameModeSpot,
    menuHumansSpot,
    menuPcLevelDownSpot,
    menuPcLevelUpSpot,
    menuPcLevelBarSpot,
    menuBallSetupSpot,
    menuLaneSetupSpot,
    menuStatisticsSpot,
    menuLoadSpot,
    menuDynamicTutorialSpot,
    menuArcadeTutorialSpot,
    menuStartSpot,
    menuSpotCount
};
extern const LayoutHotspot menuSpots[menuSpotCount];

enum MenuText {
    menuMusicText,
    menuDifficultyText,
    menuDifficultyGuidedText, // the level of a guided difficulty
    menuGuidedBallText,       // "GUIDED BALL" below it
    menuMouseText,
    menuJoystickText,
    menuGamepadText,
    menuModeUpperText, // two-line modes
    menuModeLowerText,
    menuModeSingleText, // one-line modes
    menuHumansText,
    menuPcLevelText,
    menuTextCount
};
extern const LayoutText menuTexts[menuTextCount];

extern const LayoutRect menuPcLevelSlider; // bar origin and full size

// ---------------------------------------------------------------------------------------------
// Aim-and-launch screen (and the throw's HUD, which shows over the same view).
enum AimSpot {
    aimStyleSpot,
    aimPresetRevsSpot,
    aimBallBox0Spot, // the ball boxes, also used by the parameter screen
    aimBallBox1Spot,
    aimSpeedSliderSpot,
    aimRevsZSliderSpot,
    aimRevsYSliderSpot,
    aimArmingStripSpot, // the code tests y < aimArmingTop only; the strip under the corridor
    aimCorridorSpot,    // the stroke corridor
    aimSpotCount
};
extern const LayoutHotspot aimSpots[aimSpotCount];

// The gesture's bounds.
extern const float aimArmingTop;    // arming: y below this
extern const float aimCorridorLeft; // the corridor x range and its top (the release line)
extern const float aimCorridorRight;
extern const float aimCorridorTop;

enum AimText {
    aimBall1Text,
    aimBall2Text,
    aimView0Text,
    aimView1Text,
    aimPounds0Text,
    aimKilograms0Text,
    aimPounds1Text,
    aimKilograms1Text,
    aimSpeedText,
    aimRevsZText,
    aimRevsYText,
    aimStyleText,
    aimNameText,
    aimFrameText,
    aimGuidedHintText,
    aimPracticeText,
    aimTooSlowText,
    aimMouseSpeedText,
    aimTutorialTitleText,
    aimTutorialExampleText,
    aimTutorialQuitText,
    aimTutorialSkipText,
    aimTutorialClickText, // printed at the recorded pointer
    throwCaptionText,
    throwHudLineText,
    throwScoreHintText,
    aimTextCount
};
extern const LayoutText aimTexts[aimTextCount];

extern const LayoutRect aimSpeedSlider; // bar origins and full sizes
extern const LayoutRect aimRevsZSlider;
extern const LayoutRect aimRevsYSlider;

extern const LayoutPlacement aimArrowPlace;       // AprcArrow as created
extern const LayoutPlacement aimSlideBarPlace;    // the first two Slide sprites as created
extern const LayoutPlacement aimReleaseMarkScale; // the release mark's scale (at x - 0.075, 8.1)
extern const float aimReleaseMarkY;
extern const float aimReleaseMarkOffsetX;
extern const float aimPaceBarY; // the pace bar's base
extern const LayoutPoint
    pinDiagramCentre; // pin mark i at (spot x * scale + centre x, depth * scale + centre y)
extern const float pinDiagramScale;
extern const LayoutPoint throwSpinZPlace; // spin arrows during the throw
extern const LayoutPoint throwSpinYPlace;
extern const LayoutPlacement tutorialArrowStripPlace;  // the pointer arrow at the start strip
extern const LayoutPlacement tutorialArrowPresetPlace; // and at the preset-revs switch
extern const float tutorialArrowRotation;

// ---------------------------------------------------------------------------------------------
// Parameter screen.
enum ParamSpot {
    paramSpeedSliderSpot,
    paramRevsZSliderSpot,
    paramRevsYSliderSpot,
    paramRevsOffSpot,
    paramSpinSideSpot,
    paramLaunchSpot,
    paramDynamicSpot,
    paramLaneSpot,
    paramReleaseBoardSpot,
    paramMarkerGrabSpot, // x is relative to releaseX
    paramSpotCount
};
extern const LayoutHotspot paramSpots[paramSpotCount];

enum ParamText {
    paramSpeedText,
    paramRevsZText,
    paramRevsYText,
    paramSpinSideText,
    paramNameText,
    paramGuidedHintText,
    paramHint1Text,
    paramHint2Text,
    paramHint3Text,
    paramTextCount
};
extern const LayoutText paramTexts[paramTextCount];

extern const LayoutRect paramSpeedSlider;
extern const LayoutRect paramRevsZSlider;
extern const LayoutRect paramRevsYSlider;
extern const LayoutPoint paramSpinZPlace;
extern const LayoutPoint paramSpinYPlace;
extern const float paramMarkerY;      // the release marker and the cone lines stand on this line
extern const float paramBoardCentreX; // the release board's centre (straight release)
extern const float paramConeLineOffsetX;
extern const LayoutPlacement paramConeLineScale;

// ---------------------------------------------------------------------------------------------
// Ball set-up and lane set-up.
enum BallSetupSpot {
    ballSetupBall0Spot,
    ballSetupBall1Spot,
    ballSetupPlayer1Spot,
    ballSetupPlayer2Spot,
    ballSetupPlayer3Spot,
    ballSetupPlayer4Spot,
    ballSetupSkinSpot,
    ballSetupWeightDownSpot,
    ballSetupWeightUpSpot,
    ballSetupWeightDefaultSpot,
    ballSetupWeightBarSpot,
    ballSetupFrictionDownSpot,
    ballSetupFrictionUpSpot,
    ballSetupFrictionDefaultSpot,
    ballSetupFrictionBarSpot,
    ballSetupOkSpot,
    ballSetupSpotCount
};
extern const LayoutHotspot ballSetupSpots[ballSetupSpotCount];

enum BallSetupText {
    ballSetupWeightText,
    ballSetupFrictionText,
    ballSetupSkinText,
    ballSetupFooterText,
    ballSetupTextCount
};
extern const LayoutText ballSetupTexts[ballSetupTextCount];

extern const LayoutRect setupUpperSlider; // weight or oiled value
extern const LayoutRect setupLowerSlider; // friction or dry value

enum LaneSetupSpot {
    laneSetupRandomSpot,
    laneSetupFlatSpot,
    laneSetupChristmasTreeSpot,
    laneSetupReverseBlockSpot,
    laneSetupBlockSpot,
    laneSetupOiledDownSpot,
    laneSetupOiledUpSpot,
    laneSetupOiledDefaultSpot,
    laneSetupOiledBarSpot,
    laneSetupDryDownSpot,
    laneSetupDryUpSpot,
    laneSetupDryDefaultSpot,
    laneSetupDryBarSpot,
    laneSetupOkSpot,
    laneSetupSpotCount
};
extern const LayoutHotspot laneSetupSpots[laneSetupSpotCount];

enum LaneSetupText { laneSetupOiledText, laneSetupDryText, laneSetupRandomText, laneSetupTextCount };
extern const LayoutText laneSetupTexts[laneSetupTextCount];

// ---------------------------------------------------------------------------------------------
// Score sheet.
enum SheetSpot { sheetExitSpot, sheetSpotCount };
extern const LayoutHotspot sheetSpots[sheetSpotCount];

enum SheetText {
    sheetNameAText,
    sheetNameBText,
    sheetMarksAText,
    sheetMarksBText,
    sheetTotalsAText,
    sheetTotalsBText,
    sheetFinalText,
    sheetContinueText,
    sheetTextCount
};
extern const LayoutText sheetTexts[sheetTextCount];

extern const int sheetMarksColumns;  // 21: two per frame, three in the tenth
extern const int sheetTotalsColumns; // 31: three per frame, the tenth at column 28

// ---------------------------------------------------------------------------------------------
// Competition screens: the elimination and cumulative hubs and the single game.
enum ElimSpot {
    elimPlaySpot,
    elimWatchSpot,
    elimSkipSpot,
    elimTry1Spot,
    elimTry2Spot,
    elimSaveSpot,
    elimSpotCount
};
extern const LayoutHotspot elimSpots[elimSpotCount];

enum ElimText {
    elimCaptionText,
    elimNameAText,
    elimNameBText,
    elimAverageAText,
    elimAverageBText,
    elimVersusText,
    elimUnsavedText,
    elimWinnerText,
    elimFooterText,
    elimTextCount
};
extern const LayoutText elimTexts[elimTextCount];

// The bracket: one column per round, each a score text and a name at scale 0.3 x 0.5.
struct LayoutBracketColumn {
    float scoreX, nameX, firstY, step;
    int lines;
};
enum { bracketColumnCount = 4 };
extern const LayoutBracketColumn bracketColumns[bracketColumnCount];
extern const LayoutPoint bracketTextScale;

enum CumSpot { cumPlaySpot, cumWatchSpot, cumSkipSpot, cumTrySpot, cumSaveSpot, cumSpotCount };
extern const LayoutHotspot cumSpots[cumSpotCount];

enum CumText {
    cumHeaderText,
    cumStandingsText, // the first of 16 lines, cumStandingsStep apart
    cumWinnerText,
    cumWinsText,
    cumTournamentText,
    cumNameText,
    cumOrderHeader1Text,
    cumOrderHeader2Text,
    cumOrderText, // the first of 16 lines, cumOrderStep apart
    cumUnsavedText,
    cumFooterText,
    cumTextCount
};
extern const LayoutText cumTexts[cumTextCount];
extern const float cumStandingsStep;
extern const float cumOrderStep;

enum SingleSpot { singleOkSpot, singleSpotCount };
extern const LayoutHotspot singleSpots[singleSpotCount];

enum SingleText {
    singleNameAText,
    singleVersusText,
    singleNameBText,
    singleAverageAText,
    singleAverageBText,
    singleTextCount
};
extern const LayoutText singleTexts[singleTextCount];

// ---------------------------------------------------------------------------------------------
// Human selection, saved tournaments, statistics pages, settings overlay.
enum SelectSpot {
    selectPlayer1Spot,
    selectPlayer2Spot,
    selectPlayer3Spot,
    selectPlayer4Spot,
    selectSpotCount
};
extern const LayoutHotspot selectSpots[selectSpotCount];

enum SelectText { selectTitle1Text, selectTitle2Text, selectTextCount };
extern const LayoutText selectTexts[selectTextCount];

enum { saveSlotCount = 10 };
extern const LayoutHotspot slotSpots[saveSlotCount];

enum SlotText {
    slotHeaderText,
    slotListLineText,
    slotPromptText,
    slotExitText,
    slotMessageText, // why a slot could not be loaded
    slotTextCount
};
extern const LayoutText slotTexts[slotTextCount];
extern const float slotLineStep; // line k at slotListLineText's y - k x step

enum StatsText { statsLineText, statsFooterText, circuitLineText, circuitFooterText, statsTextCount };
extern const LayoutText statsTexts[statsTextCount];
extern const float statsLineStep;   // player statistics: 20 lines
extern const float circuitLineStep; // circuit results: 20 lines

enum OverlayText {
    overlayDifficultyText,
    overlayPcLevelText,
    overlayPatternText,
    overlayOiledText,
    overlayDryText,
    overlayBallText, // the first of 16 ball lines, overlayBallStep apart
    overlayArcadeText,
    overlayTextCount
};
extern const LayoutText overlayTexts[overlayTextCount];
extern const float overlayBallStep;
enum { overlayLabelCount = 21 };                           // five settings lines and the sixteen ball lines
extern const char* const overlayLabels[overlayLabelCount]; // painted left of each value line

// ---------------------------------------------------------------------------------------------
// Every screen, for the generator, the contact sheets and the tests.
struct LayoutScreen {
    const char* name;
    const LayoutHotspot* spots;
    int spotCount;
    const LayoutText* texts;
    int textCount;
};
enum { layoutScreenCount = 14 };
extern const LayoutScreen layoutScreens[layoutScreenCount];

// The game font's advance at scale 1 (monospaced): a text of n characters at scale s with spacing
// p is n x (s x layoutGlyphAdvance + p) wide.
extern const float layoutGlyphAdvance;
float layoutTextWidth(const LayoutText& text, int characters);
// The rectangle a printed text covers (one glyph cell high).
LayoutRect layoutTextBox(const LayoutText& text, const char* printed);

// The game's global records and their start values.
#include "bowling/game_state.h"

#include <cstring>

// Holds the game's shared records as plain globals and puts the settings and flags among them to
// their start values. pinSpotsFill and gameStateStartValues do not depend on each other: the first
// writes the rack's geometry, the second the variable block, the flags, the ball sets and the two
// texts. Neither touches the bowler records, the scores or the launch values. bowlerOnLane picks a
// match record by the block's current bowler, and its result can go straight to bowlerIsHuman.
GameVariables game;

int32_t useMouse, screenSetupPending, newGame, exitRequested, tournamentFinished, saveAndExit, humansChosen,
    tournamentUnsaved, laneRandom, drawDone, fullRackThrow, allPinsDown, scoreSheetRequested, arcadeHook,
    guidedBall, tryThrow, loadLaunchValues, revsDisabled, musicPlaying, musicEnabled, circuitEvent;

PlayerRecord matchA, matchB, matchWinner;
PlayerRecord finalists[2];
PlayerRecord semiFinalists[4];
PlayerRecord quarterFinalists[8];
PlayerRecord roundOf16[16];
PlayerRecord roster[ROSTER_SIZE];
BallSet ballSets[4];

float launchSpeed, spinZ, spinY, guidedStart, guidedTarget, guidedScale;
float strikeDirection[STRIKE_DIRECTION_COUNT];

int32_t firstBallPins[SCORE_SLOTS], secondBallPins[SCORE_SLOTS], thirdBallPins[SCORE_SLOTS];
char firstBallDigits[24], secondBallDigits[24], thirdBallDigits[24];
int32_t pinsDown[10];
int32_t frameIndex, ballInFrame;
ScoreCard scoreCards[2];

float pinSpotX[PIN_COUNT], pinSpotDepth[PIN_COUNT], pinYaw[PIN_COUNT];

Body* laneBody;
Body* pinsetterBody;
Body* ballBodies[2];
Body* pinBodies[PIN_COUNT];
BodyPair* ballPinPairs[2][PIN_COUNT];
BodyPair* pinLanePairs[PIN_COUNT];
BodyPair* ballLanePairs[2];
Camera* gameCamera;

char captionText[100];
char throwHudText[80];
float gameTime;

void pinSpotsFill(void) {
    static const float x[PIN_COUNT] = {0.0f,   -0.152f, 0.152f,  -0.304f, 0.0f,
                                       0.304f, -0.456f, -0.152f, 0.152f,  0.456f};
    // Rows lie 0.263 apart, the height of an equilateral triangle whose side is the 0.304 pin
    // spacing (0.304 x 0.866).
    static const float depth[PIN_COUNT] = {0.0f,   0.263f, 0.263f, 0.526f, 0.526f,
                                           0.526f, 0.789f, 0.789f, 0.789f, 0.789f};
    memcpy(pinSpotX, x, sizeof pinSpotX);
    memcpy(pinSpotDepth, depth, sizeof pinSpotDepth);
}

void gameStateStartValues(void) {
    // The clearing has to come first: the assignments below set just the fields that do not start
    // at zero.
    memset(&game, 0, sizeof game);
    game.parameterWorking = -1;
    game.loadedSkins[0] = 1;
    game.loadedSkins[1] = 2;
    // Zero would mean STATE_MAIN_MENU, so the intro must be set explicitly.
    game.gameState = STATE_INTRO;
    game.mouseSpeed = 300;
    for (int32_t& style : game.playStyle)
        style = 3;
    game.currentPlayStyle = 3;
    game.difficulty = 4;
    game.humanCount = 1;
    game.gameMode = MODE_PRACTICE;

    useMouse = 1;
    screenSetupPending = 1;
    newGame = 1;
    exitRequested = tournamentFinished = saveAndExit = humansChosen = tournamentUnsaved = 0;
    laneRandom = drawDone = fullRackThrow = allPinsDown = scoreSheetRequested = 0;
    arcadeHook = guidedBall = tryThrow = revsDisabled = 0;
    loadLaunchValues = 0;
    musicPlaying = 0;
    musicEnabled = 1;
    circuitEvent = -1;

    for (BallSet& set : ballSets)
        set = BallSet{{1, 2}, {50, 50}, {15.0f, 6.0f}};
    // A terminator in the first character is enough to empty the text; the rest of the buffer
    // stays as it was.
    captionText[0] = 0;
    throwHudText[0] = 0;
    gameTime = 0.0f;
}

PlayerRecord* bowlerOnLane(void) {
    // Any index other than 0 selects matchB.
    return game.currentBowler == 0 ? &matchA : &matchB;
}

int32_t bowlerIsHuman(const PlayerRecord* bowler) {
    return bowler->level >= HUMAN_LEVEL ? 1 : 0;
}

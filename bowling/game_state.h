// The bowling game's global state: the numbered game variables, the flags, the bowler, ball and
// score records, the pin spots, the launch values and the throw's bodies. Plain data only; every
// screen reads and writes it directly. The game's logic (this state, scoring, the data and save
// files, the throw on the physics) includes core/, the physics' public headers and the engine's
// input header only; the screens add the engine's drawing and sound and the platform's key codes.
#pragma once
#include <cstdint>

struct Body;
struct BodyPair;
struct Camera;
struct Mesh;
struct Sprite;
struct Sound;
struct Font;

// The game variable block, in slot order (slot numbers in the comments). The arrays keep their
// index rules: frameScores and the settle slots by 2 x frame + bowler and by pin number.
struct GameVariables {
    int32_t alleyNumber;          // 0
    int32_t chosenHumans[4];      // 1-4
    int32_t selectionReturnState; // 5
    int32_t drawReturnState;      // 6
    int32_t mouseSpeed;           // 7
    int32_t tutorialSet;          // 8
    int32_t tutorialIndex;        // 9
    int32_t tutorialFrame;        // 10
    int32_t parameterWorking;     // 11
    int32_t saveSlot;             // 12
    int32_t setupReturnState;     // 13
    int32_t aimView;              // 14
    int32_t pcLevel;              // 15
    int32_t dryOil;               // 16
    int32_t oiledOil;             // 17
    int32_t lanePattern;          // 18
    int32_t customisedBowler;     // 19
    int32_t loadedAlley;          // 20
    int32_t loadedSkins[2];       // 21-22
    int32_t selectedBall;         // 23
    int32_t frameScores[20];      // 24-43
    int32_t pitImpactCount;       // 44
    int32_t cameraMode;           // 45
    int32_t ballInPlay;           // 46
    int32_t fallenChecks;         // 47
    int32_t cumulativeOrder[16];  // 48-63
    int32_t settleZ[11];          // 64-74
    int32_t settleY[11];          // 75-85
    int32_t settleX[11];          // 86-96
    int32_t matchIndex;           // 97
    int32_t roundIndex;           // 98
    int32_t unnamed99;            // 99
    int32_t gameState;            // 100
    int32_t playStyle[4];         // 101-104
    int32_t currentPlayStyle;     // 105
    int32_t difficulty;           // 106
    int32_t humanCount;           // 107
    int32_t gameMode;             // 108
    int32_t frameDone;            // 109
    int32_t currentBowler;        // 110
};
static_assert(sizeof(GameVariables) == 111 * 4);

extern GameVariables game;

// Game states.
enum : int32_t {
    STATE_INTRO = -1,
    STATE_MAIN_MENU = 0,
    STATE_THROW = 2,
    STATE_AFTER_BALL = 3,
    STATE_SCORE_SHEET = 4,
    STATE_ELIMINATION_HUB = 10,
    STATE_ELIMINATION_RESULT = 11,
    STATE_CUMULATIVE_HUB = 20,
    STATE_CUMULATIVE_RESULT = 21,
    STATE_PRACTICE_START = 29,
    STATE_SINGLE_GAME = 30,
    STATE_LOAD = 40,
    STATE_SAVE = 41,
    STATE_CIRCUIT_START = 49,
    STATE_CIRCUIT_STEP = 50,
    STATE_BALL_SETUP = 60,
    STATE_LANE_SETUP = 70,
    STATE_PLAYER_STATISTICS = 90,
    STATE_CIRCUIT_STATISTICS = 91,
    STATE_AIM = 110,
    STATE_PARAMETERS = 111,
    STATE_RELEASE_DIRECTION = 112,
    STATE_COMPUTER_THROW = 115,
    STATE_TUTORIAL = 200,
    STATE_TOURNAMENT_DRAW = 250,
    STATE_HUMAN_SELECTION = 260,
};

// Game modes.
enum : int32_t {
    MODE_ELIMINATION = 1,
    MODE_CUMULATIVE = 2,
    MODE_SINGLE_GAME = 3,
    MODE_PRACTICE = 4,
    MODE_CIRCUIT = 5,
};

// A bowler whose level is this or more is a human; level - HUMAN_LEVEL numbers the human.
constexpr int32_t HUMAN_LEVEL = 96;

// Flags that cross screens (0 or 1).
extern int32_t useMouse;
extern int32_t screenSetupPending;
extern int32_t newGame;
extern int32_t exitRequested;
extern int32_t tournamentFinished;
extern int32_t saveAndExit;
extern int32_t humansChosen;
extern int32_t tournamentUnsaved;
extern int32_t laneRandom;
extern int32_t drawDone;
extern int32_t fullRackThrow;
extern int32_t allPinsDown;
extern int32_t scoreSheetRequested;
extern int32_t arcadeHook;
extern int32_t guidedBall;
extern int32_t tryThrow;
extern int32_t loadLaunchValues;
extern int32_t revsDisabled;
// The music runs / may run (the menu toggles it); the circuit event, -1 none.
extern int32_t musicPlaying;
extern int32_t musicEnabled;
extern int32_t circuitEvent;

struct PlayerRecord {
    char name[17];
    char scoreText[7];
    int32_t level;
    int32_t pinTotal;
    int32_t games;
    int32_t highGame;
    int32_t cumulativeWins;
    int32_t eliminationWins;
    int32_t rosterIndex;
    int32_t roundScores[10];
    float bestAverage;
};

constexpr int ROSTER_SIZE = 20;
extern PlayerRecord matchA, matchB, matchWinner;
extern PlayerRecord finalists[2];
extern PlayerRecord semiFinalists[4];
extern PlayerRecord quarterFinalists[8];
extern PlayerRecord roundOf16[16];
extern PlayerRecord roster[ROSTER_SIZE];

struct BallSet {
    int32_t skin[2];
    int32_t friction[2]; // percent
    float weight[2];     // pounds
};
extern BallSet ballSets[4];

// Launch values, written by the aim screens and read by the throw.
extern float launchSpeed;
extern float spinZ, spinY;
extern float guidedStart, guidedTarget, guidedScale;
constexpr int STRIKE_DIRECTION_COUNT = 178;
extern float strikeDirection[STRIKE_DIRECTION_COUNT];

// Score records, indexed 2 x frame + bowler.
constexpr int SCORE_SLOTS = 20;
extern int32_t firstBallPins[SCORE_SLOTS], secondBallPins[SCORE_SLOTS], thirdBallPins[SCORE_SLOTS];
extern char firstBallDigits[24], secondBallDigits[24], thirdBallDigits[24];
extern int32_t pinsDown[10];
extern int32_t frameIndex;
extern int32_t ballInFrame;

struct ScoreCard {
    char firstBox[20];
    char secondBox[20];
    char thirdBox[20];
    char totals[10][4];
};
extern ScoreCard scoreCards[2];

constexpr int PIN_COUNT = 10;
extern float pinSpotX[PIN_COUNT];
extern float pinSpotDepth[PIN_COUNT];
extern float pinYaw[PIN_COUNT];
// The head pin's spot along the lane.
constexpr float HEAD_PIN_Z = 18.0f;

// The throw's bodies, pairs, visuals and camera (created once by gameInit).
extern Body* laneBody;
extern Body* pinsetterBody;
extern Body* ballBodies[2];
extern Body* pinBodies[PIN_COUNT];
extern BodyPair* ballPinPairs[2][PIN_COUNT];
extern BodyPair* pinLanePairs[PIN_COUNT];
extern BodyPair* ballLanePairs[2];
extern Camera* gameCamera;

extern char captionText[100];
extern char throwHudText[80];

// The game's own clock, advanced by frameStep on every update.
extern float gameTime;

// The pin spots of the rack and the start values of every variable and flag.
void pinSpotsFill(void);
void gameStateStartValues(void);
// The bowler now on the lane: matchA for bowler 0, matchB for bowler 1.
PlayerRecord* bowlerOnLane(void);
int32_t bowlerIsHuman(const PlayerRecord* bowler);

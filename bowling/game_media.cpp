// The game's media objects and what every screen does with them.
#include "bowling/game_media.h"

#include "bowling/ball_alley_media.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/throw_physics.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/font.h"
#include "engine/input.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "physics/physics.h"

#include <cstring>
#include <initializer_list>

// Creates the meshes, sprites, font, sounds and camera, keeps their pointers in globals, and
// shows, hides or places them for the screens. The detail level steers most choices: full scenery
// with mirror and cone lights from 2, reflections from 3, shadow casters at 4. sceneVisualsCreate
// has to run before spritesCreate, because it clears gameMeshes and the casters are stored there.
// Table sprites are reached through gameSpriteNamed or through globals copied from it, and
// gameMediaForget drops all these pointers at shutdown.
GameMeshes gameMeshes;
GameSounds gameSounds;
int32_t pinHitNext;
Sprite* logoSprite;
Sprite* spinArrowSprites[4];
Sprite* scoreboardSprites[2];
Sprite* exitSprite;
Sprite* okSprite;
Sprite* abandonSprite;
Sprite* pleaseWaitSprite;
Sprite* cursorSprite;
Sprite* tutorialCursorSprite;
Font* gameFont;
float cursorX, cursorY;

namespace {

// The two tables below ask for 54 + 31 = 85 sprites, so 11 slots are spare. Raise this when the
// tables outgrow it, because spritesFromTable stops creating at the limit without a message.
constexpr int MOST_SPRITES = 96;
struct NamedSprite {
    // Points at the table's string literal, which lives as long as the program, so nothing is
    // copied or freed.
    const char* file;
    Sprite* sprite;
};
NamedSprite createdSprites[MOST_SPRITES];
int createdSpriteCount;

// The sprite files of the start-up in their order, with how many of each.
struct SpriteEntry {
    const char* file;
    int count;
};
const SpriteEntry SPRITES_BEFORE_FONT[] = {
    {"LaunchBrd2.lha", 1},   {"LaunchBrd4.lha", 1},   {"LaunchBrd1Sm.lha", 1}, {"LaunchBrd3Sm.lha", 1},
    {"LaunchBrd1Ar.lha", 1}, {"LaunchBrd3Ar.lha", 1}, {"LaunchBrd1Sh.lha", 1}, {"ParamLnc1.lha", 1},
    {"ParamLnc2.lha", 1},    {"ParamLnc3.lha", 1},    {"ParamLnc4.lha", 1},    {"AprcArrow.lha", 1},
    {"SprPin.lha", 10},      {"ElimTourBk.lha", 1},   {"SpinZNeg.lha", 1},     {"SpinZPos.lha", 1},
    {"SpinYNeg.lha", 1},     {"SpinYPos.lha", 1},     {"Slide.lha", 2},        {"scoreboard1.lha", 1},
    {"scoreboard2.lha", 1},  {"BlCusScrn1.lha", 1},   {"BlCusScrn2.lha", 1},   {"BlCusScrn3.lha", 1},
    {"Ball1Light.lha", 1},   {"Ball2Light.lha", 1},   {"Plr1Light.lha", 1},    {"Plr2Light.lha", 1},
    {"Plr3Light.lha", 1},    {"Plr4Light.lha", 1},    {"LaneCusScrn.lha", 1},  {"FlatLight.lha", 1},
    {"ChTrLight.lha", 1},    {"RevBLight.lha", 1},    {"BlockLight.lha", 1},   {"PlStats.lha", 1},
    {"CircuitStats.lha", 1}, {"IntroScrn1.lha", 1},   {"IntroScrn2.lha", 1},   {"IntroScrn3.lha", 1},
    {"IntroScrn4.lha", 1},   {"LoadSaveBk.lha", 1},   {"CumTourBk.lha", 1},    {"BackGround.lha", 1},
};
// Slide.lha also stands in the first table with two sprites, so the three made here are instances
// 2, 3 and 4. Moving an entry between the tables or changing a count renumbers the instances that
// callers ask for.
const SpriteEntry SPRITES_AFTER_FONT[] = {
    {"AlleysMap\\02\\TourWrite.lha", 1},
    {"AlleysMap\\03\\TourWrite.lha", 1},
    {"AlleysMap\\04\\TourWrite.lha", 1},
    {"AlleysMap\\05\\TourWrite.lha", 1},
    {"ChPlButtons.lha", 1},
    {"ChPlOne.lha", 1},
    {"ChPlTwo.lha", 1},
    {"ChPlThree.lha", 1},
    {"ChPlFour.lha", 1},
    {"Slide.lha", 3},
    {"ExitSpr.lha", 1},
    {"OkSpr.lha", 1},
    {"PlaySpr.lha", 1},
    {"SkipSpr.lha", 1},
    {"WatchSpr.lha", 1},
    {"TrySpr1.lha", 1},
    {"TrySpr2.lha", 1},
    {"RevsDisLgt.lha", 1},
    {"SpeedDrive.lha", 1},
    {"TourDetail.lha", 1},
    {"DynamicInstr.lha", 1},
    {"ArcadeInstr.lha", 1},
    {"ParamInstr.lha", 1},
    {"AlleysMap\\02\\TourScreen.lha", 1},
    {"AlleysMap\\03\\TourScreen.lha", 1},
    {"AlleysMap\\04\\TourScreen.lha", 1},
    {"AlleysMap\\05\\TourScreen.lha", 1},
    {"PleaseWait.lha", 1},
    {"AbandonGame.lha", 1},
};

// Appends to createdSprites, so a second call continues where the first stopped and the instance
// numbers of a file run on across both tables.
void spritesFromTable(const SpriteEntry* entries, size_t count) {
    char path[256];
    for (size_t e = 0; e < count; e++)
        for (int k = 0; k < entries[e].count && createdSpriteCount < MOST_SPRITES; k++) {
            snprintf(path, sizeof path, "Tenvale_res\\%s", entries[e].file);
            // The name is kept without the Tenvale_res folder, so lookups must use the table's
            // spelling, for example AlleysMap\\02\\TourWrite.lha. The sprite pointer is stored
            // whatever iSpriteCreate returned.
            createdSprites[createdSpriteCount++] = {entries[e].file, iSpriteCreate(path, 1)};
        }
}

Mesh* visual(const char* file, Body* body) {
    char path[256];
    snprintf(path, sizeof path, "Tenvale_res\\%s", file);
    return iBodyVisualCreate(path, body, 0);
}

// The file of a detail level: bad at 0, mid at 1, good at 2 and more.
const char* byLevel(const char* bad, const char* mid, const char* good) {
    int32_t level = detailLevel();
    return level <= 0 ? bad : level == 1 ? mid : good;
}

} // namespace

// The && lets instance count down only on entries whose file matches. For Slide.lha and 3, the
// first three matches lower it to 0 and the fourth is returned. An unknown file or too high an
// instance gives null, so callers have to allow for it.
Sprite* gameSpriteNamed(const char* file, int instance) {
    for (int i = 0; i < createdSpriteCount; i++)
        if (strcmp(createdSprites[i].file, file) == 0 && instance-- == 0)
            return createdSprites[i].sprite;
    return nullptr;
}

// Clamps the stored setting, so 7 counts as 4 and -1 as 0, and the level tests elsewhere can rely
// on 0 to 4.
int32_t detailLevel(void) {
    return visualPerformance < 0 ? 0 : visualPerformance > 4 ? 4 : visualPerformance;
}

int32_t soundEnabled(void) {
    return audioPerformance != 0 ? 1 : 0;
}

// Created outside the sprite tables, so the logo can be presented before spritesCreate runs and
// gameSpriteNamed does not find it.
void logoPresent(void) {
    logoSprite = iSpriteCreate("Tenvale_res\\logo.lha", 1);
    iSpritePresent(logoSprite);
}

// Needs the bodies to exist, since most visuals are attached to one as they are created.
void sceneVisualsCreate(void) {
    const int32_t level = detailLevel();
    GameMeshes& m = gameMeshes;
    // Leaves null in each member that the chosen level does not create, such as mirror and
    // coneLights below level 2. The null tests further down and in pointLitMark depend on this.
    memset(&m, 0, sizeof m);
    m.lane = visual(
        byLevel("AlleysMap\\00\\lanebad.lha", "AlleysMap\\00\\lanemid.lha", "AlleysMap\\00\\lanegood.lha"),
        laneBody);
    if (level >= 2) {
        m.mirror = visual("AlleysMap\\00\\RefWdFlat2.lha", laneBody);
        if (m.mirror)
            iMeshSetRenderMode(m.mirror, 0);
        m.bottom1 = visual("AlleysMap\\00\\bottom1.lha", laneBody);
        m.bottom2 = visual("AlleysMap\\00\\bottom2.lha", laneBody);
        m.sidewalls = visual("AlleysMap\\00\\sidewalls.lha", laneBody);
        m.coneLights = visual("ConeLights.lha", laneBody);
        if (m.coneLights) {
            iMeshSetColor(m.coneLights, 1, 1.0f, 1.0f, 1.0f);
            iMeshSetRenderMode(m.coneLights, 2);
        }
        m.lights = visual("lightsgood.lha", laneBody);
    } else {
        m.bottom1 = visual("AlleysMap\\00\\bottom1Low.lha", laneBody);
        m.bottom2 = visual("AlleysMap\\00\\bottom2Low.lha", laneBody);
        m.sidewalls = visual("AlleysMap\\00\\sidewallsLow.lha", laneBody);
        m.lights = visual("lightsbad.lha", laneBody);
    }
    // Level 2 has the mirror mesh but no reflection; only levels 3 and 4 turn it on.
    if (m.mirror)
        iMeshSetReflective(m.mirror, level > 2 ? 1 : 0);
    if (m.lights)
        iMeshSetColor(m.lights, 1, 1.0f, 1.0f, 1.0f);
    // The arrows and the second pinsetter are plain meshes with no body behind them, unlike the
    // other visuals here.
    m.arrows = iMeshCreate("Tenvale_res\\arrows.lha", 0);
    m.pinsetter = iBodyVisualCreate("Tenvale_res\\AlleysMap\\00\\pinsetter.lha", pinsetterBody, 1);
    m.secondPinsetter = iMeshCreate("Tenvale_res\\Pinsetter2.lha", 1);
    m.balls[0] = iBodyVisualCreate(byLevel("Tenvale_res\\BallsMap\\ball0bad.lha",
                                           "Tenvale_res\\BallsMap\\ball0mid.lha",
                                           "Tenvale_res\\BallsMap\\ball0good.lha"),
                                   ballBodies[0], 1);
    m.balls[1] = iBodyVisualCreate(byLevel("Tenvale_res\\BallsMap\\ball1bad.lha",
                                           "Tenvale_res\\BallsMap\\ball1mid.lha",
                                           "Tenvale_res\\BallsMap\\ball1good.lha"),
                                   ballBodies[1], 1);
    const char* pin =
        byLevel("Tenvale_res\\AlleysMap\\00\\pinbad.lha", "Tenvale_res\\AlleysMap\\00\\pinmid.lha",
                "Tenvale_res\\AlleysMap\\00\\pingood.lha");
    // The pins and pinCasters arrays have ten slots, so PIN_COUNT must not go above 10.
    for (int i = 0; i < PIN_COUNT; i++)
        m.pins[i] = iBodyVisualCreate(pin, pinBodies[i], 1);
}

void spritesCreate(void) {
    // Restarts the list, so both tables fill it from slot 0.
    createdSpriteCount = 0;
    spritesFromTable(SPRITES_BEFORE_FONT, sizeof SPRITES_BEFORE_FONT / sizeof SPRITES_BEFORE_FONT[0]);
    gameFont = iFontCreate("Tenvale_res\\fonts2\\font.lha");
    // Casters exist only at level 4; at lower levels their slots keep the null set by
    // sceneVisualsCreate.
    if (detailLevel() >= 4) {
        GameMeshes& m = gameMeshes;
        for (int b = 0; b < 2; b++)
            m.ballCasters[b] =
                iBodyVisualShadowCasterCreate("Tenvale_res\\BallCast.lha", ballBodies[b], 0.5f, 1);
        for (int i = 0; i < PIN_COUNT; i++)
            m.pinCasters[i] =
                iBodyVisualShadowCasterCreate("Tenvale_res\\pinCast.lha", pinBodies[i], 0.5f, 1);
        m.pinsetterCaster =
            iBodyVisualShadowCasterCreate("Tenvale_res\\PinsetterCast.lha", pinsetterBody, 0.35f, 1);
    }
    spritesFromTable(SPRITES_AFTER_FONT, sizeof SPRITES_AFTER_FONT / sizeof SPRITES_AFTER_FONT[0]);
    // The lookups below go straight into spritePlace, which ignores a null sprite, so a name that
    // is not found does no harm here.
    const LayoutPlacement &arrow = aimArrowPlace, &bar = aimSlideBarPlace;
    spritePlace(gameSpriteNamed("AprcArrow.lha", 0), arrow.x, arrow.y, 0.0f, arrow.scaleX, arrow.scaleY);
    for (int k = 0; k < 2; k++)
        spritePlace(gameSpriteNamed("Slide.lha", k), bar.x, bar.y, 0.0f, bar.scaleX, bar.scaleY);
    // The order must match the SpinArrow enum, which numbers these slots: SPIN_Y_NEG is 2 and so
    // has to be SpinYNeg.lha.
    const char* arrows[4] = {"SpinZNeg.lha", "SpinZPos.lha", "SpinYNeg.lha", "SpinYPos.lha"};
    for (int k = 0; k < 4; k++)
        spinArrowSprites[k] = gameSpriteNamed(arrows[k], 0);
    scoreboardSprites[0] = gameSpriteNamed("scoreboard1.lha", 0);
    scoreboardSprites[1] = gameSpriteNamed("scoreboard2.lha", 0);
    exitSprite = gameSpriteNamed("ExitSpr.lha", 0);
    okSprite = gameSpriteNamed("OkSpr.lha", 0);
    abandonSprite = gameSpriteNamed("AbandonGame.lha", 0);
    pleaseWaitSprite = gameSpriteNamed("PleaseWait.lha", 0);
}

void soundsCreate(void) {
    // Done before the test, so that with sound off every pointer is null rather than left over.
    memset(&gameSounds, 0, sizeof gameSounds);
    if (!soundEnabled())
        return;
    GameSounds& s = gameSounds;
    // Each of the fifteen slots gets a sound from its own iSoundCreate call, though all use the
    // same file. The reference is needed so that the assignment reaches the array.
    for (Sound*& hit : s.pinHits) {
        hit = iSoundCreate("Tenvale_res\\Pinhrt.lhb", 0);
        iSoundSetFrequency(hit, 11025);
    }
    s.pit = iSoundCreate("Tenvale_res\\InBox.lhb", 0);
    s.outlane = iSoundCreate("Tenvale_res\\outlane.lhb", 0);
    iSoundSetFrequency(s.outlane, 8000);
    s.rollingBackground = iSoundCreate("Tenvale_res\\rollbkgnd.lhb", 0);
    s.gutterRoll = iSoundCreate("Tenvale_res\\rolloutlane.lhb", 0);
    s.ballRoll = iSoundCreate("Tenvale_res\\Rollball.lhb", 0);
    s.launch = iSoundCreate("Tenvale_res\\launch.lhb", 0);
    iSoundSetFrequency(s.launch, 11025);
    s.motor = iSoundCreate("Tenvale_res\\Motor.lhb", 0);
    iSoundSetFrequency(s.motor, 11025);
    s.strikeJingle = iSoundCreateOgg("Tenvale_res\\Peee.ogg", 0, 270000);
    iSoundSetVolume(s.strikeJingle, 1.0f);
    s.music = iSoundCreateOgg("Tenvale_res\\Music.ogg", 0, 4900000);
    iSoundSetVolume(s.music, 1.0f);
}

// Uses the same boundary as lightingPreset, which sets the three positioned lights only from level
// 2 up. Change both together. It must follow sceneVisualsCreate, as it works on the meshes stored
// there.
void pointLitMark(void) {
    if (detailLevel() < 2)
        return;
    GameMeshes& m = gameMeshes;
    Mesh* lit[] = {m.balls[0], m.balls[1],  m.lane,      m.mirror,         m.bottom1,
                   m.bottom2,  m.sidewalls, m.pinsetter, m.secondPinsetter};
    for (Mesh* mesh : lit)
        if (mesh)
            iMeshSetPointLit(mesh, 1);
    for (Mesh* pin : m.pins)
        if (pin)
            iMeshSetPointLit(pin, 1);
}

// Both pointers use the same picture but are separate sprites, so the tutorial's can be placed
// apart from the player's. They are not in createdSprites, so gameSpriteNamed does not find them.
void pointerSpritesCreate(void) {
    cursorSprite = iSpriteCreate("Tenvale_res\\cursor.lha", 1);
    tutorialCursorSprite = iSpriteCreate("Tenvale_res\\cursor.lha", 1);
    if (cursorSprite)
        iSpriteSetLayer(cursorSprite, 1);
    if (tutorialCursorSprite)
        iSpriteSetLayer(tutorialCursorSprite, 1);
}

void gameCameraCreate(void) {
    gameCamera = iCameraCreate(60.0f, 2000.0f);
    cameraPlace(0.0f, 0.0f, 0.0f);
    if (gameCamera) {
        Vector3 up = {0.0f, 50.0f, 0.0f};
        iCameraLookAt(gameCamera, &up);
    }
}

// Frees nothing itself. Globals such as exitSprite and the spin arrows are copies of pointers in
// createdSprites, so clearing the list alone would leave them dangling. A new global that holds a
// media object, body or pair has to be cleared here too.
void gameMediaForget(void) {
    memset(&gameMeshes, 0, sizeof gameMeshes);
    memset(&gameSounds, 0, sizeof gameSounds);
    memset(createdSprites, 0, sizeof createdSprites);
    createdSpriteCount = 0;
    logoSprite = exitSprite = okSprite = abandonSprite = pleaseWaitSprite = nullptr;
    cursorSprite = tutorialCursorSprite = nullptr;
    for (Sprite*& sprite : spinArrowSprites)
        sprite = nullptr;
    scoreboardSprites[0] = scoreboardSprites[1] = nullptr;
    gameFont = nullptr;
    gameCamera = nullptr;
    laneBody = pinsetterBody = nullptr;
    ballBodies[0] = ballBodies[1] = nullptr;
    for (Body*& pin : pinBodies)
        pin = nullptr;
    memset(ballPinPairs, 0, sizeof ballPinPairs);
    memset(pinLanePairs, 0, sizeof pinLanePairs);
    memset(ballLanePairs, 0, sizeof ballLanePairs);
}

void showAlley(void) {
    // Alley 00 ships loaded; another alley's pictures are put on when it is first shown.
    if (game.tutorialSet == 0 && game.gameState != STATE_INTRO && game.alleyNumber != game.loadedAlley)
        alleyTexturesLoad(game.alleyNumber, game.lanePattern);
    // Undoes the freeze that hideAlley applies through alleyBodiesFreeze.
    if (laneBody)
        iBodyUnfreeze(laneBody);
    const int32_t level = detailLevel();
    GameMeshes& m = gameMeshes;
    for (Mesh* mesh : {m.lane, m.arrows, m.secondPinsetter, m.bottom1, m.bottom2, m.sidewalls, m.lights})
        iMeshShow(mesh);
    if (level >= 2) {
        iMeshShow(m.coneLights);
        iMeshShow(m.mirror);
    }
    // At levels 3 and 4 the reflection is switched back on after hideAlley turned it off, and the
    // pinsetter mesh is shown only at these levels.
    if (level > 2) {
        if (m.mirror)
            iMeshSetReflective(m.mirror, 1);
        iMeshShow(m.pinsetter);
    }
    iSpriteHide(cursorSprite);
}

void hideAlley(void) {
    alleyBodiesFreeze();
    const int32_t level = detailLevel();
    GameMeshes& m = gameMeshes;
    for (Mesh* mesh :
         {m.lane, m.arrows, m.pinsetter, m.secondPinsetter, m.bottom1, m.bottom2, m.sidewalls, m.lights})
        iMeshHide(mesh);
    for (Sprite* arrow : spinArrowSprites)
        iSpriteHide(arrow);
    if (level >= 2) {
        iMeshHide(m.coneLights);
        iMeshHide(m.mirror);
    }
    // Leaves the hidden mirror without reflection until showAlley turns it on again.
    if (level > 2 && m.mirror)
        iMeshSetReflective(m.mirror, 0);
    if (level >= 4)
        iMeshHide(m.pinsetterCaster);
}

// Makes no level test: below level 4 the caster slots are null and are passed to iMeshHide as they
// are.
void hideBallAndPins(void) {
    ballAndPinBodiesFreeze();
    for (int i = 0; i < PIN_COUNT; i++) {
        iMeshHide(gameMeshes.pins[i]);
        iMeshHide(gameMeshes.pinCasters[i]);
    }
    for (int b = 0; b < 2; b++) {
        iMeshHide(gameMeshes.balls[b]);
        iMeshHide(gameMeshes.ballCasters[b]);
    }
}

// Only shows meshes and never hides one, so a pin that is down keeps whatever visibility it had.
// The bodies must be respotted first, which is the order respotPins keeps.
void pinVisualsAfterRespot(void) {
    for (int i = 0; i < PIN_COUNT; i++) {
        if (pinsDown[i])
            continue;
        iMeshShow(gameMeshes.pins[i]);
        if (detailLevel() >= 4)
            iMeshShow(gameMeshes.pinCasters[i]);
    }
}

// Passes on the result of respotPinBodies unchanged.
int32_t respotPins(void) {
    int32_t placed = respotPinBodies();
    pinVisualsAfterRespot();
    return placed;
}

void lightingPreset(float r, float g, float b) {
    // Levels 0 and 1 get a single white directional light; r, g and b have no effect there and no
    // positioned light is set.
    if (detailLevel() <= 1) {
        Vector3 direction = {0.5f, -1.0f, 0.5f};
        ColourValue white = {1.0f, 1.0f, 1.0f, 0.24f};
        iLightSetDirectional(&direction, &white);
        return;
    }
    Vector3 direction = {0.1f, -1.0f, 0.2f};
    ColourValue grey = {0.47f, 0.47f, 0.47f, 0.15f};
    iLightSetDirectional(&direction, &grey);
    const Vector3 places[3] = {{0.44f, 5.79f, 1.22f}, {-0.37f, 2.45f, 12.98f}, {0.0f, 1.03f, 18.2f}};
    const float ranges[3] = {0.11f, 0.15f, 0.94f};
    for (int k = 0; k < 3; k++) {
        iLightSetPosition(k, &places[k]);
        // The fourth component of each colour carries that light's range, so the three lights
        // share r, g and b and differ only in place and range.
        ColourValue colour = {r, g, b, ranges[k]};
        iLightSetColor(k, &colour);
    }
}

int32_t askYesNo(Sprite* sprite) {
    constexpr int KEY_Y = 0x15;
    // Without these waits, a key still held from the previous screen would end the loop at once
    // and count as the answer.
    iKeyWaitRelease(-1);
    iMouseWaitRelease(-1);
    // A closed window ends the wait as a "no" instead of blocking for ever.
    while (!iKeyDown(-1)) {
        if (closeRequested)
            return 0;
        // Drawing and pumping messages stay inside the loop because gameUpdate does not return
        // while it runs, so nothing else here keeps the window served.
        iSpritePresent(sprite);
        iMessagePump();
    }
    // Read before the release waits, since afterwards the key would be up and each answer would be
    // 0. A key other than Y counts as no.
    int32_t yes = iKeyDown(KEY_Y) ? 1 : 0;
    iKeyWaitRelease(-1);
    iMouseWaitRelease(-1);
    return yes;
}

void spritePlace(Sprite* sprite, float x, float y, float rotation, float scaleX, float scaleY) {
    if (!sprite)
        return;
    const float position[2] = {x, y}, scale[2] = {scaleX, scaleY};
    iSpriteSetTransform(sprite, position, rotation, scale);
}

void textAt(const char* text, float x, float y, float scaleX, float scaleY, float spacing) {
    const float position[2] = {x, y}, scale[2] = {scaleX, scaleY};
    iTextPrint(text, position, scale, spacing, gameFont);
}

void textCentred(const char* text, float x, float y, float scaleX, float scaleY, float spacing) {
    const float position[2] = {x, y};
    float scale[2] = {scaleX, scaleY};
    iTextPrintCentered(text, position, scale, spacing, gameFont, 0.0f);
}

void textLayout(const LayoutText& place, const char* text) {
    if (place.align == layoutCentred)
        textCentred(text, place.x, place.y, place.scaleX, place.scaleY, place.spacing);
    else
        textAt(text, place.x, place.y, place.scaleX, place.scaleY, place.spacing);
}

// The rectangle must be in the same view units as the cursor, x from -16 to 16 and y from -12 to
// 12 with up positive. The position is the one gameUpdate stored before it dispatched the screen.
int32_t cursorOn(const LayoutHotspot& spot) {
    return pointInLayoutRect(spot.rect, cursorX, cursorY);
}

void soundLevel(Sound* sound, float level) {
    // With sound off soundsCreate leaves the gameSounds pointers null, and this test keeps them
    // from reaching the engine.
    if (soundEnabled())
        iSoundSetVolume(sound, level);
}

void cameraPlace(float x, float y, float z) {
    // Before gameCameraCreate has made a camera, or after gameMediaForget, the call does nothing.
    if (!gameCamera)
        return;
    Vector3 at = {x, y, z};
    iCameraSetPosition(gameCamera, nullptr, &at);
}

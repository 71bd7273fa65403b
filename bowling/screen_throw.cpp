// State 2: the throw on screen. The physics side is throw_physics.cpp; this adds the player's
// keys, the cameras, the sounds, the texts, the alley lights and the sweep's visuals.
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/scoring.h"
#include "bowling/screens.h"
#include "bowling/sound_levels.h"
#include "bowling/throw_camera.h"
#include "bowling/throw_physics.h"
#include "engine/camera.h"
#include "core/clock.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "physics/physics.h"

#include <cmath>
#include <cstring>

namespace {

// Runs one throw from setup to hand-over. The first update only prepares the alley, the physics
// and the background sounds; later ones read the keys, place the camera, set the sounds and then
// step the physics, whose result tells when the pins have settled and the sweep is done. The
// camera goes before the sounds because their loudness depends on the distance to cameraAt.
// Abandoning, a tutorial's cut-off and a finished sweep all leave through endOfThrow, which hides
// the scene, stops the background sounds and restores normal time.
constexpr int KEY_Q = 0x10;
constexpr int KEY_P = 0x19;
constexpr int KEY_S = 0x1F;
constexpr int KEY_ESCAPE = 0x01;
constexpr int KEY_LEFT = 0xCB;
constexpr int KEY_RIGHT = 0xCD;
constexpr int KEY_F1 = 0x3B;
constexpr int ALLEY_PULSING = 5;

// The game time at which the roll sound last started; it spaces the repeats by the ball's spin.
float rollSoundTime;
// Carried from update to update: the first colour component of lights 1 and 2 in the pulsing
// alley, and its signed change per update.
float pulseLevel, pulseStep;
Vector3 cameraAt;

Body* ballBody() {
    return ballBodies[game.ballInPlay & 1];
}

// A null sound is ignored, and a frequency of 0 leaves the sound's present frequency alone.
void soundPlay(Sound* sound, float level, int frequency) {
    if (!sound)
        return;
    if (frequency > 0)
        iSoundSetFrequency(sound, frequency);
    iSoundSetVolume(sound, level);
    iSoundPlay(sound, 0);
}

void throwSetup(void) {
    showAlley();
    const int32_t alley = game.alleyNumber;
    if (alley == 3)
        lightingPreset(0.33f, 0.33f, 0.27f);
    else if (alley == 4)
        lightingPreset(0.35f, 0.35f, 0.245f);
    else
        lightingPreset(0.32f, 0.32f, 0.32f);
    if (alley == ALLEY_PULSING) {
        pulseStep = 0.01f;
        pulseLevel = 0.32f;
    }
    bool arrows = game.currentPlayStyle == 1 || (game.currentPlayStyle == 3 && !revsDisabled);
    if (arrows && strlen(throwHudText) > 1) {
        // Spins from -1 to 1 show no arrow, so an almost still axis is not marked with a
        // direction.
        if (spinZ < -1.0f)
            iSpriteShow(spinArrowSprites[SPIN_Z_NEG]);
        if (spinZ > 1.0f)
            iSpriteShow(spinArrowSprites[SPIN_Z_POS]);
        if (spinY < -1.0f)
            iSpriteShow(spinArrowSprites[SPIN_Y_NEG]);
        if (spinY > 1.0f)
            iSpriteShow(spinArrowSprites[SPIN_Y_POS]);
        // The two directions of an axis share one place; both sprites are positioned, whether
        // shown or not.
        for (int k : {SPIN_Z_NEG, SPIN_Z_POS})
            spritePlace(spinArrowSprites[k], throwSpinZPlace.x, throwSpinZPlace.y, 0.0f, 1.0f, 1.0f);
        for (int k : {SPIN_Y_NEG, SPIN_Y_POS})
            spritePlace(spinArrowSprites[k], throwSpinYPlace.x, throwSpinYPlace.y, 0.0f, 1.0f, 1.0f);
    }
    throwTutorial = game.tutorialSet != 0 ? 1 : 0;
    throwPhysicsSetup();
    pinVisualsAfterRespot();
    screenSetupPending = 0;
    snprintf(captionText, sizeof captionText, "%s%s", bowlerOnLane()->name,
             game.tutorialSet ? "" : "             F1-F9 TO CHANGE CAMERA");
    Vector3 deck = {0.0f, 0.5f, 0.0f};
    if (gameMeshes.secondPinsetter)
        iMeshSetPosition(gameMeshes.secondPinsetter, &deck);
    if (soundEnabled()) {
        iSoundPlay(gameSounds.rollingBackground, 1);
        iSoundPlay(gameSounds.gutterRoll, 1);
        iSoundPlay(gameSounds.motor, 1);
        // The motor runs silently from the start and gets its volume only once settleTime is above
        // 0.
        iSoundSetVolume(gameSounds.motor, 0.0f);
        rollSoundTime = gameTime;
        game.pitImpactCount = 0;
    }
}

void camerasUpdate(float x, float z) {
    // The key codes of F1 to F10 are consecutive, so F3, 0x3D, selects camera mode 2.
    for (int k = 0; k < CAMERA_MODE_COUNT; k++)
        if (iKeyPressed(KEY_F1 + k))
            game.cameraMode = k;
    // The fourth argument follows the ball only up to the pit edge and then stays there, while z
    // itself goes on.
    ThrowCameraView view = throwCameraView(game.cameraMode, x, z, fminf(z, PIT_EDGE_Z));
    if (!gameCamera)
        return;
    cameraAt = view.position;
    iCameraSetPosition(gameCamera, nullptr, &cameraAt);
    iCameraSetFov(gameCamera, view.fieldOfView);
    Vector3 aim = {0.0f, 0.0f, view.aimZ};
    iCameraLookAt(gameCamera, &aim);
}

void soundsUpdate(Body* ball, float x, float y, float z) {
    const Vector3 at = ball->position;
    const float loss = distanceLoss(&at, &cameraAt);
    GameSounds& s = gameSounds;
    // A ball off the surface or past the pit edge silences both rolling sounds; otherwise x picks
    // gutter or lane. At x = 0.6 and y = 0.05, before the pit, only the gutter sound is heard.
    if (y >= 0.12f || z >= PIT_EDGE_Z) {
        iSoundSetVolume(s.rollingBackground, 0.0f);
        iSoundSetVolume(s.gutterRoll, 0.0f);
    } else if (x >= 0.55f || x <= -0.55f) {
        iSoundSetVolume(s.rollingBackground, 0.0f);
        iSoundSetVolume(s.gutterRoll, 1.0f - loss);
    } else {
        float level = (game.ballInPlay == 0 ? 1.0f : 0.95f) - loss;
        iSoundSetVolume(s.rollingBackground, level);
        float w = fmaxf(ball->angularVelocity.x, ball->angularVelocity.z);
        int n = (int)fabsf(w);
        // The faster the spin, the closer the repeats: n = 16 waits 0.5 of game time, n = 32 waits
        // 0.25. Testing n > 0 first keeps the division from meeting zero.
        if (n > 0 && gameTime > rollSoundTime + 8.0f / (float)n) {
            soundPlay(s.ballRoll, level, 0);
            rollSoundTime = gameTime;
        }
    }
    Vector3 point;
    float strength = iSphereGetImpact(&ball->spheres[0], &point);
    // The count is cleared in throwSetup, so the pit sound plays once per throw, however long the
    // contact lasts.
    if (z > 19.0f && strength > 0.0005f && game.pitImpactCount == 0) {
        game.pitImpactCount++;
        soundPlay(s.pit, impactVolume(strength, 1.0f, 0.8f, 0.045f, 0.006f, 4.0f) - loss, 0);
    }
    // A strength of 0.004 gives 0.15 + 0.7 = 0.85 before the distance loss is taken off.
    if (z < 17.0f && strength > 0.001f)
        soundPlay(s.launch, strength * 0.3f * 124.99999f + 0.7f - loss, 0);

    for (int i = 0; i < PIN_COUNT; i++) {
        Body* pin = pinBodies[i];
        if (!pin || pin->sphereCount < 5)
            continue;
        float largest = 0.0f;
        Vector3 p = {0.0f, 0.0f, 0.0f};
        // Keeps the strongest of three spheres' impacts with its point; on a tie the sphere tried
        // first wins.
        for (int k : {1, 2, 0}) {
            Vector3 q;
            float sk = iSphereGetImpact(&pin->spheres[k], &q);
            if (sk > largest) {
                largest = sk;
                p = q;
            }
        }
        // Sorts the contact: 1 is the lane within 0.5 of its middle, 3 the lane surface further
        // out, 4 beyond the pit edge, 2 the ball, and 0 what remains. The ball is tested last so
        // that it overrides a lane contact in the same update. Kind 4 plays no sound.
        int kind = 0;
        if (pinLanePairs[i] && iBodyPairGetImpacts(pinLanePairs[i]) > 0) {
            if (p.z < PIT_EDGE_Z)
                kind = (-0.5f < p.x && p.x < 0.5f) ? 1 : 3;
            else if (p.z > PIT_EDGE_Z)
                kind = 4;
        }
        for (int b = 0; b < 2; b++)
            if (ballPinPairs[b][i] && iBodyPairGetImpacts(ballPinPairs[b][i]) > 0)
                kind = 2;
        // Skips faint contacts, and also pins without an impact, whose point p is still the
        // origin.
        if (largest <= 0.0003f)
            continue;
        const float pinLoss = distanceLoss(&p, &cameraAt);
        int frequency = randomInteger(10000, 11050);
        if (kind == 0 || kind == 1 || kind == 2) {
            float level = kind == 2 ? impactVolume(largest, 1.0f, 0.8f, 0.0085f, 0.0004f, 3.0f)
                                    : impactVolume(largest, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f);
            // Successive hits take the next sound in turn, wrapping to 0 after the last, so close
            // hits use different sounds.
            soundPlay(s.pinHits[pinHitNext], level - pinLoss, frequency);
            pinHitNext = (pinHitNext + 1) % PIN_HIT_SOUND_COUNT;
        } else if (kind == 3) {
            soundPlay(s.outlane, impactVolume(largest, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f) - pinLoss,
                      frequency);
        }
    }
}

} // namespace

void endOfThrow(void) {
    int32_t next = endOfThrowState();
    hideAlley();
    hideBallAndPins();
    iSpriteShow(cursorSprite);
    iTimeSetScale(1.0f);
    if (soundEnabled()) {
        iSoundStop(gameSounds.rollingBackground);
        iSoundStop(gameSounds.gutterRoll);
        iSoundStop(gameSounds.motor);
    }
    game.gameState = next;
}

void screenThrow(void) {
    if (screenSetupPending) {
        // The throw's own work starts on the next update, once setup has cleared
        // screenSetupPending.
        throwSetup();
        return;
    }
    Body* ball = ballBody();
    if (!ball)
        return;
    const float x = ball->position.x, y = ball->position.y, z = ball->position.z;
    const bool human = bowlerIsHuman(bowlerOnLane());
    // Steering needs a human bowler, difficulty 5 or more and a ball beyond z = 3. Holding both
    // directions cancels out, in the push as well as in guidedTarget.
    if (human && game.difficulty >= 5 && z > 3.0f) {
        if (iKeyDown(KEY_LEFT) || clickHeld(0)) {
            Vector3 push = {-0.5f, 0.0f, 0.0f};
            iBodyAddAcceleration(ball, &push);
            if (arcadeHook)
                guidedTarget -= 0.0013f;
        }
        if (iKeyDown(KEY_RIGHT) || clickHeld(1)) {
            Vector3 push = {0.5f, 0.0f, 0.0f};
            iBodyAddAcceleration(ball, &push);
            if (arcadeHook)
                guidedTarget += 0.0013f;
        }
    }
    // Set on each update, so normal speed returns as soon as S is let go.
    iTimeSetScale(iKeyDown(KEY_S) ? 1.0f / 3.0f : 1.0f);
    if (iKeyPressed(KEY_ESCAPE))
        engineRunning = 0;
    if (iKeyPressed(KEY_Q) && askYesNo(abandonSprite)) {
        // gameAbandon comes second because endOfThrow has already written gameState; a state
        // chosen by gameAbandon then stands.
        endOfThrow();
        gameAbandon();
        return;
    }
    if (!human && iKeyPressed(KEY_P))
        scoreSheetRequested = 1;
    textLayout(aimTexts[throwCaptionText], captionText);
    if (strlen(throwHudText) > 1)
        textLayout(aimTexts[throwHudLineText], throwHudText);
    if (!human)
        textLayout(aimTexts[throwScoreHintText], "PRESS [P] TO SEE THE SCORE");
    if (game.alleyNumber == ALLEY_PULSING) {
        // From 0.32 in steps of 0.01 the level takes about 48 updates to reach 0.8, then turns and
        // comes back.
        pulseLevel += pulseStep;
        if (pulseLevel < 0.32f || pulseLevel > 0.8f)
            pulseStep = -pulseStep;
        for (int k = 1; k <= 2; k++) {
            ColourValue colour = {pulseLevel, 0.32f, 0.32f, 0.94f};
            iLightSetColor(k, &colour);
        }
    }
    camerasUpdate(x, z);
    if (soundEnabled())
        soundsUpdate(ball, x, y, z);
    // Leaves before the physics step, so a tutorial throw cut off at z = 19 shows no settling or
    // sweep.
    if (game.tutorialSet && (iKeyDown(-1) || z > 19.0f)) {
        endOfThrow();
        return;
    }
    ThrowStepResult step = throwPhysicsUpdate();
    if (step.settledNow) {
        if (step.strike && soundEnabled())
            iSoundPlay(gameSounds.strikeJingle, 0);
        iMeshShow(gameMeshes.pinsetter);
        iMeshShow(gameMeshes.secondPinsetter);
        iMeshShow(gameMeshes.pinsetterCaster);
    }
    // From settling onwards the second pinsetter follows deckHeight, except when all pins are
    // down, where it keeps its place.
    if (throwTimers.settleTime > 0.0f) {
        if (!allPinsDown && gameMeshes.secondPinsetter) {
            Vector3 deck = {0.0f, deckHeight, 0.0f};
            iMeshSetPosition(gameMeshes.secondPinsetter, &deck);
        }
        if (soundEnabled())
            iSoundSetVolume(gameSounds.motor, motorVolumeAt(cameraAt.z));
    }
    if (step.sweepDone)
        endOfThrow();
}

// State -1: the attract film. Fifteen camera shots of the ball rolling into fresh pins, two
// zooming titles, then the pins packed tight and the scenery gone so ball and pins float apart
// while the music starts. RETURN, a click or 16 s open the main menu.
#include "bowling/click.h"
#include "bowling/game_media.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/intro_timeline.h"
#include "bowling/screens.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "physics/physics.h"

// Plays the attract film as a sequence driven by the time since introStartTime. On its first
// update screenIntro resets the timeline and sets the scene; after that introShotAt tells when a
// new shot begins, and introShot places pins, ball and camera from six values in this array.
// Gravity is added by hand until the last shot is past, and without it the bodies drift. introEnd
// hides the scene, restores the sounds and opens the main menu.
float shotValues[SHOT_VALUE_COUNT];
// A negative value means the film is not running and makes screenIntro start it from the
// beginning. menuEnter compares with exactly -1.0f, so introEnd has to write that value.
float introStartTime = -1.0f;

namespace {

constexpr int KEY_RETURN = 0x1C;
IntroTimeline timeline = {0, 1.0f, 0};
int32_t pitSoundPlayed;
// Zero asks for a new zoom; the next zoomText call then stores the start time.
float zoomStartTime;

void zoomText(const char* text, float widthScale, float heightScale) {
    // The added 0.001 keeps the stored start from being zero when gameTime is zero, which would
    // restart the zoom on the next call.
    if (zoomStartTime == 0.0f)
        zoomStartTime = gameTime + 0.001f;
    float k = zoomFactor(gameTime - zoomStartTime);
    textCentred(text, 0.0f, 0.0f, k * widthScale, k * heightScale, 0.0f);
}

void introShot(const float* v, bool last) {
    const Vector3 zero = {0.0f, 0.0f, 0.0f};
    if (last) {
        for (int i = 0; i < PIN_COUNT; i++) {
            Body* pin = pinBodies[i];
            // Pins marked as down, or without a body, stay where they are.
            if (pinsDown[i] || !pin)
                continue;
            float turn = (float)randomInteger(0, 359);
            iBodyUnfreeze(pin);
            iMeshShow(gameMeshes.pins[i]);
            iBodySetRotation(pin, 0.0f, turn, 0.0f, "xyz");
            // Distances from the head pin shrink to a tenth, so a pin spotted 0.3 to the side
            // stands at 0.03.
            Vector3 at = {0.1f * pinSpotX[i], 0.001f, HEAD_PIN_Z + 0.1f * pinSpotDepth[i]};
            iBodySetPosition(pin, &at);
            Vector3 still = zero;
            // Motion left from the previous shot would otherwise carry the pins out of their new
            // places.
            iBodySetVelocity(pin, &still);
            iBodySetAngularVelocity(pin, &still);
        }
    } else {
        respotPins();
    }
    if (Body* ball = ballBodies[0]) {
        // The draw is shifted to run from -12 to 12 hundredths, so a draw of 20 puts the ball at x
        // = 0.08.
        int32_t e = randomInteger(0, 24) - 12;
        Vector3 at = {(float)e * 0.01f, 0.2f, 17.0f};
        iBodySetPosition(ball, &at);
        Vector3 roll = {0.0f, 0.0f, 6.0f};
        iBodySetVelocity(ball, &roll);
    }
    cameraPlace(v[0], v[1], v[2]);
    if (gameCamera) {
        char axes[] = "xyz";
        iCameraSetRotation(gameCamera, v[3], v[4], v[5], axes);
    }
}

void introStart(void) {
    introStartTime = gameTime;
    showAlley();
    respotPins();
    iMeshShow(gameMeshes.arrows);
    if (ballBodies[0])
        iBodyUnfreeze(ballBodies[0]);
    iMeshShow(gameMeshes.balls[0]);
    iMeshHide(gameMeshes.secondPinsetter);
    if (detailLevel() >= 4)
        iMeshShow(gameMeshes.ballCasters[0]);
    if (soundEnabled()) {
        GameSounds& s = gameSounds;
        iSoundSetFrequency(s.rollingBackground, 7000);
        iSoundSetVolume(s.rollingBackground, 0.0f);
        iSoundSetFrequency(s.gutterRoll, 11025);
        iSoundSetVolume(s.gutterRoll, 1.0f);
        iSoundSetFrequency(s.pit, 8000);
        iSoundSetVolume(s.pit, 1.0f);
        iSoundPlay(s.rollingBackground, 1);
        iSoundPlay(s.gutterRoll, 1);
    }
}

void introEnd(void) {
    iMouseSetExclusive(1);
    iSpriteShow(cursorSprite);
    hideAlley();
    hideBallAndPins();
    introStartTime = -1.0f;
    game.gameState = STATE_MAIN_MENU;
    if (soundEnabled()) {
        GameSounds& s = gameSounds;
        iSoundStop(s.rollingBackground);
        iSoundStop(s.gutterRoll);
        iSoundSetFrequency(s.rollingBackground, 11025);
        iSoundSetFrequency(s.gutterRoll, 11025);
        iSoundSetFrequency(s.pit, 8000);
    }
}

} // namespace

void screenIntro(void) {
    if (introStartTime < 0.0f) {
        introTimelineReset(&timeline);
        pitSoundPlayed = 0;
        zoomStartTime = 0.0f;
        introStart();
    }
    const float t = gameTime - introStartTime;
    Body* ball = ballBodies[0];
    // Without a ball this stays at 0, below both thresholds, so neither the music nor the pit
    // sound is started here.
    const float ballZ = ball ? ball->position.z : 0.0f;
    textCentred("PRESS ENTER OR CLICK TO SKIP", 0.0f, -11.0f, 0.5f, 0.5f, 0.0f);
    // This test comes before the pit sound's, so after the last shot the music is already playing
    // when the ball passes 18 and the pit sound is left out.
    if (timeline.shotIndex > LAST_SHOT_INDEX && !musicPlaying && ballZ > 17.5f && soundEnabled()) {
        iSoundPlay(gameSounds.music, 1);
        musicPlaying = 1;
    }
    if (ballZ > 18.0f && !pitSoundPlayed) {
        pitSoundPlayed = 1;
        if (!musicPlaying && soundEnabled())
            iSoundPlay(gameSounds.pit, 0);
    }
    // The result is a position in shotValues, or negative when no new shot begins on this update.
    // Each new shot rearms the pit sound.
    int32_t first = introShotAt(&timeline, t);
    if (first >= 0) {
        introShot(shotValues + first, first == LAST_SHOT_INDEX);
        pitSoundPlayed = 0;
    }
    if (timeline.shotIndex <= LAST_SHOT_INDEX) {
        Vector3 gravity = {0.0f, -9.8f, 0.0f};
        if (ball)
            iBodyAddAcceleration(ball, &gravity);
        for (Body* pin : pinBodies)
            if (pin)
                iBodyAddAcceleration(pin, &gravity);
    } else {
        hideAlley();
    }
    // The reset has to come before zoomText below, so the new title starts its own zoom on this
    // same update.
    if (introZoomRestartAt(t))
        zoomStartTime = 0.0f;
    IntroTitle title = introTitleAt(t);
    if (title == TITLE_PRESENTS)
        zoomText("LUMOXA PRESENTS", 1.0f, 1.8f);
    else if (title == TITLE_NAME)
        zoomText("TENVALE", 1.8f, 2.5f);
    if (iKeyPressed(KEY_RETURN) || clickPressed(0) || t > INTRO_LENGTH)
        introEnd();
}

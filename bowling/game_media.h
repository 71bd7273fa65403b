// The game's media objects (visuals, shadow casters, sprites, the font, sounds) created once at
// start-up, the scenery's show and hide, the lighting preset, and small null-safe placing and
// printing helpers that every screen uses.
#pragma once
#include <cstdint>

#include "bowling/layout.h"

struct Mesh;
struct Sprite;
struct Sound;
struct Font;

struct GameMeshes {
    Mesh* lane;
    Mesh* mirror;
    Mesh* bottom1;
    Mesh* bottom2;
    Mesh* sidewalls;
    Mesh* lights;
    Mesh* coneLights;
    Mesh* arrows;
    Mesh* pinsetter;
    Mesh* secondPinsetter;
    Mesh* balls[2];
    Mesh* pins[10];
    Mesh* ballCasters[2];
    Mesh* pinCasters[10];
    Mesh* pinsetterCaster;
};
extern GameMeshes gameMeshes;

constexpr int PIN_HIT_SOUND_COUNT = 15;
struct GameSounds {
    Sound* pinHits[PIN_HIT_SOUND_COUNT];
    Sound* pit;
    Sound* outlane;
    Sound* rollingBackground;
    Sound* gutterRoll;
    Sound* ballRoll;
    Sound* launch;
    Sound* motor;
    Sound* strikeJingle;
    Sound* music;
};
extern GameSounds gameSounds;
extern int32_t pinHitNext;

// Sprites the throw, the score sheet and the intro use by name; every other sprite of the
// start-up is found with gameSpriteNamed.
enum SpinArrow { SPIN_Z_NEG, SPIN_Z_POS, SPIN_Y_NEG, SPIN_Y_POS };
extern Sprite* logoSprite;
extern Sprite* spinArrowSprites[4];
extern Sprite* scoreboardSprites[2];
extern Sprite* exitSprite;
extern Sprite* okSprite;
extern Sprite* abandonSprite;
extern Sprite* pleaseWaitSprite;
extern Sprite* cursorSprite;
extern Sprite* tutorialCursorSprite;
extern Font* gameFont;
// The pointer's place in 2-D view units, where cursorSprite was last put.
extern float cursorX, cursorY;

// The instance-th sprite created from this file (counted from 0), or null.
Sprite* gameSpriteNamed(const char* file, int instance);

// The detail level 0-4 chosen in the Game Options dialog.
int32_t detailLevel(void);
int32_t soundEnabled(void);

// Start-up steps: the logo, the bodies' visuals, the sprites and font with the casters, the
// sounds, the point-lit meshes, the pointer sprites and the camera.
void logoPresent(void);
void sceneVisualsCreate(void);
void spritesCreate(void);
void soundsCreate(void);
void pointLitMark(void);
void pointerSpritesCreate(void);
void gameCameraCreate(void);

// Forgets every media object and body: the engine frees them after the game's shutdown.
void gameMediaForget(void);

void showAlley(void);
void hideAlley(void);
void hideBallAndPins(void);
// The pins' visuals after respotting: shown where the pin stands again.
void pinVisualsAfterRespot(void);
// respotPins of the throw: bodies and their visuals.
int32_t respotPins(void);
void lightingPreset(float r, float g, float b);
// Shows the picture until a key is pressed; 1 when it was Y.
int32_t askYesNo(Sprite* sprite);

void spritePlace(Sprite* sprite, float x, float y, float rotation, float scaleX, float scaleY);
void textAt(const char* text, float x, float y, float scaleX, float scaleY, float spacing);
void textCentred(const char* text, float x, float y, float scaleX, float scaleY, float spacing);
// Prints at a layout text's place, scale, spacing and alignment.
void textLayout(const LayoutText& place, const char* text);
// 1 when the cursor is on the hotspot.
int32_t cursorOn(const LayoutHotspot& spot);
void soundLevel(Sound* sound, float level);
void cameraPlace(float x, float y, float z);

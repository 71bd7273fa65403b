/*
 * Swaps the pictures on meshes that gameMeshes already holds. Each load builds an absolute path
 * and passes it to the one pictureLoader pointer, so a replaced loader sees them all.
 * game.loadedSkins and game.loadedAlley record what was put on; ballSkinEnsure compares the former
 * with the wanted number to skip a load and its wait picture.
 */
#include "bowling/ball_alley_media.h"

#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "core/files.h"
#include "engine/mesh.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/texture.h"

#include <cstdio>

namespace {

void engineLoader(Mesh* visual, const char* path) {
    if (visual)
        iTextureLoadImage(visual->texture, path);
}

// Never null: visualPictureLoaderSet puts the engine's loader back when given null, so the calls
// need no check.
VisualPictureLoader pictureLoader = engineLoader;

void pictureLoad(Mesh* visual, const char* folder, const char* file) {
    char path[PATH_SIZE], absolute[PATH_SIZE];
    snprintf(path, sizeof path, "%s%s", folder, file);
    iPathMakeAbsolute(absolute, path);
    pictureLoader(visual, absolute);
}

void skinPath(char* out, int32_t number, const char* extension) {
    char path[PATH_SIZE];
    snprintf(path, sizeof path, "Tenvale_res\\BallsMap\\BallMp%.2i%s", number, extension);
    iPathMakeAbsolute(out, path);
}

} // namespace

void visualPictureLoaderSet(VisualPictureLoader loader) {
    pictureLoader = loader ? loader : engineLoader;
}

int32_t ballSkinLoad(int32_t ball, int32_t n) {
    ball &= 1;
    // A blank or damaged number must not rename skin 1 to 0 or to a negative name.
    if (n < 1)
        n = 1;
    for (int32_t k = n; k <= SKIN_NUMBER_MOST; k++) {
        const char* found = nullptr;
        // Both extensions are tried without stopping at the first, so an existing .bmp is loaded
        // over the .jpg of the same number.
        for (const char* extension : {".jpg", ".bmp"}) {
            char path[PATH_SIZE];
            skinPath(path, k, extension);
            if (!fileExists(path))
                continue;
            pictureLoader(gameMeshes.balls[ball], path);
            game.loadedSkins[ball] = k;
            found = extension;
        }
        if (!found)
            continue;
        // With n = 5, no files 05 or 06 and a BallMp07.jpg, the loop stops at k = 7 and that file
        // becomes BallMp05.jpg.
        if (k > n) {
            char from[PATH_SIZE], to[PATH_SIZE];
            skinPath(from, k, found);
            skinPath(to, n, found);
            fileRenameNew(from, to);
        }
        return 1;
    }
    return 0;
}

void laneReflectionLoad(int32_t pattern) {
    static const char* const MAPS[4] = {"\\RefWdFlat.dds", "\\RefWdCrTr.dds", "\\RefWdRvBlk.dds",
                                        "\\RefWdBlock.dds"};
    if (pattern < 0 || pattern > 3)
        return;
    pictureLoad(gameMeshes.mirror, "Tenvale_res\\AlleysMap\\00\\", MAPS[pattern]);
}

void alleyTexturesLoad(int32_t alley, int32_t pattern) {
    iSpritePresent(pleaseWaitSprite);
    char folder[64];
    snprintf(folder, sizeof folder, "Tenvale_res\\AlleysMap\\%.2i", alley);
    GameMeshes& m = gameMeshes;
    pictureLoad(m.lane, folder, "\\Lane.jpg");
    if (visualPerformance > 1)
        laneReflectionLoad(pattern);
    pictureLoad(m.bottom1, folder, "\\bottom1.JPG");
    // Both bottom meshes share bottom1.JPG; bottom2.JPG goes to the pinsetter.
    pictureLoad(m.bottom2, folder, "\\bottom1.JPG");
    pictureLoad(m.sidewalls, folder, "\\sidewalls.JPG");
    pictureLoad(m.pinsetter, folder, "\\bottom2.JPG");
    for (Mesh* pin : m.pins)
        pictureLoad(pin, folder, "\\pin.JPG");
    game.loadedAlley = alley;
}

void ballSkinEnsure(int32_t ball, int32_t n) {
    ball &= 1;
    if (game.loadedSkins[ball] == n)
        return;
    iSpritePresent(pleaseWaitSprite);
    ballSkinLoad(ball, n);
}

void bowlerSkinsEnsure(void) {
    int32_t h = bowlerOnLane()->level - HUMAN_LEVEL;
    // Only the four human levels have an entry in ballSets; for other bowlers the balls keep the
    // skins they have.
    if (h < 0 || h > 3)
        return;
    for (int32_t ball = 0; ball < 2; ball++)
        ballSkinEnsure(ball, ballSets[h].skin[ball]);
}

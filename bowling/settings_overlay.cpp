// The panel's field widths right-align the values in the monospaced game font.
#include "bowling/settings_overlay.h"

#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "engine/sprite.h"

#include <cstdio>

namespace {

// Each text is 18 characters wide, so the words end in the same column. Difficulty d takes entry d
// - 1: 3 gives "3           NORMAL".
const char* const DIFFICULTY_TEXTS[8] = {"1        VERY HARD", "2             HARD", "3           NORMAL",
                                         "4             EASY", "5 VERY HARD GUIDED", "6      HARD GUIDED",
                                         "7    NORMAL GUIDED", "8      EASY GUIDED"};
// Indexed directly by lanePattern, 0 to 3, and padded to 14 characters, the width the value lines
// below keep up to the asterisk.
const char* const PATTERN_TEXTS[4] = {"          FLAT", "CHRISTMAS TREE", " REVERSE BLOCK", "         BLOCK"};

} // namespace

void settingsOverlayLines(OverlayLine lines[OVERLAY_LINE_COUNT]) {
    const bool arcade = game.currentPlayStyle == 2;
    const char* mark = arcade ? "*" : "";
    // Loaded values are held to 1-8 and 0-3; anything else shows an empty line.
    const int32_t d = game.difficulty, p = game.lanePattern;
    snprintf(lines[0].text, OVERLAY_LINE_SIZE, "%s", d >= 1 && d <= 8 ? DIFFICULTY_TEXTS[d - 1] : "");
    snprintf(lines[1].text, OVERLAY_LINE_SIZE, "%14.i", game.pcLevel);
    snprintf(lines[2].text, OVERLAY_LINE_SIZE, "%s%s", p >= 0 && p <= 3 ? PATTERN_TEXTS[p] : "", mark);
    // 13 columns and the percent sign make 14, so the asterisk lands in column 15 and never shifts
    // the number.
    snprintf(lines[3].text, OVERLAY_LINE_SIZE, "%13.1i%%%s", game.oiledOil, mark);
    // On the flat pattern, 0, dashes stand in for the dry value.
    if (p != 0)
        snprintf(lines[4].text, OVERLAY_LINE_SIZE, "%13.1i%%%s", game.dryOil, mark);
    else
        snprintf(lines[4].text, OVERLAY_LINE_SIZE, "           ---");
    // Two lines for each of two balls in four sets make 16, and with the five above exactly
    // OVERLAY_LINE_COUNT. Another set or ball needs a larger count, or the writes run past the
    // array.
    int line = 5;
    for (const BallSet& set : ballSets)
        for (int ball = 0; ball < 2; ball++) {
            snprintf(lines[line++].text, OVERLAY_LINE_SIZE, "%12.1f  ", (double)set.weight[ball]);
            snprintf(lines[line++].text, OVERLAY_LINE_SIZE, "%12.1i%% %s", set.friction[ball], mark);
        }
    // The five settings lines have a place each; the ball lines follow the first one down.
    for (int k = 0; k < OVERLAY_LINE_COUNT; k++) {
        const LayoutText& place = overlayTexts[k < overlayBallText ? k : overlayBallText];
        // The third ball line, k = overlayBallText + 2, sits two steps below place.y.
        lines[k].y = k < overlayBallText ? place.y : place.y - overlayBallStep * (float)(k - overlayBallText);
        lines[k].scaleX = place.scaleX;
        lines[k].scaleY = place.scaleY;
    }
}

void settingsOverlayDraw(void) {
    iSpriteShow(gameSpriteNamed("TourDetail.lha", 0));
    OverlayLine lines[OVERLAY_LINE_COUNT];
    settingsOverlayLines(lines);
    // All lines share the x and spacing of the difficulty entry; only y and the scales vary.
    const LayoutText& first = overlayTexts[overlayDifficultyText];
    for (const OverlayLine& line : lines)
        textAt(line.text, first.x, line.y, line.scaleX, line.scaleY, first.spacing);
    if (game.currentPlayStyle == 2)
        textLayout(overlayTexts[overlayArcadeText], "* DISABLED IN ARCADE MODE");
}

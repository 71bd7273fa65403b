// The score sheet's marks and totals lines.
#include "bowling/score_sheet_lines.h"

#include "bowling/game_state.h"

#include <cstring>

namespace {

// Lays out a score card as two fixed-width text lines, filled with blanks first and then
// overwritten frame by frame. Totals take 3 columns per frame, so the ninth ends at column 26 and
// the tenth starts at 28 after a gap.
constexpr int32_t TENTH_TOTAL_COLUMN = 28;
constexpr int32_t THIRD_BOX_COLUMN = 20;

char markAt(const char* box, int32_t frame) {
    char mark = box[2 * frame];
    return mark ? mark : ' ';
}

// Clamps to 0-10 frames: -1 gives 0, 4 gives 5 and 12 gives 10.
int32_t framesShown(int32_t lastFrame) {
    return lastFrame < 0 ? 0 : lastFrame > 9 ? 10 : lastFrame + 1;
}

} // namespace

void scoreMarksLine(const ScoreCard* card, int32_t lastFrame, char* out) {
    memset(out, ' ', MARKS_LINE_LENGTH);
    out[MARKS_LINE_LENGTH] = 0;
    int32_t shown = framesShown(lastFrame);
    for (int32_t k = 0; k < shown; k++) {
        out[2 * k] = markAt(card->firstBox, k);
        out[2 * k + 1] = markAt(card->secondBox, k);
    }
    // Columns 0 to 19 hold two marks per frame; the single third mark comes from the latest frame
    // shown.
    if (shown > 0)
        out[THIRD_BOX_COLUMN] = markAt(card->thirdBox, shown - 1);
}

void scoreTotalsLine(const ScoreCard* card, int32_t lastFrame, char* out) {
    memset(out, ' ', TOTALS_LINE_LENGTH);
    out[TOTALS_LINE_LENGTH] = 0;
    int32_t shown = framesShown(lastFrame);
    for (int32_t k = 0; k < shown; k++) {
        int32_t column = k == 9 ? TENTH_TOTAL_COLUMN : 3 * k;
        const char* total = card->totals[k];
        for (int32_t c = 0; c < 3 && total[c]; c++)
            out[column + c] = total[c];
    }
}

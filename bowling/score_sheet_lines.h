// The two text lines of one bowler's score sheet: the marks line and the running-totals line,
// built from a score card up to the frame being played.
#pragma once
#include <cstdint>

struct ScoreCard;

constexpr int MARKS_LINE_LENGTH = 21;
constexpr int TOTALS_LINE_LENGTH = 31;

// out holds MARKS_LINE_LENGTH + 1 characters; frames after lastFrame stay blank.
void scoreMarksLine(const ScoreCard* card, int32_t lastFrame, char* out);
// out holds TOTALS_LINE_LENGTH + 1 characters.
void scoreTotalsLine(const ScoreCard* card, int32_t lastFrame, char* out);

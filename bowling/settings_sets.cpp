// The settings set members: their fixed-width layouts, readers, writers and the ranges the
// values are held to after every read.
#include "bowling/settings_sets.h"

#include "bowling/data_files.h"
#include "bowling/game_state.h"
#include "engine/files.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

int32_t circuitActive;
// Each name is kept as 16 characters padded with spaces, plus the terminator.
char circuitWinners[4][WINNER_NAME_LENGTH + 1];

namespace {

// Indexed by SettingsMember, so the order must follow the enum; swapping two names would make one
// member read and overwrite the other's file.
const char* const MEMBER_NAMES[MEMBER_COUNT] = {
    "GameReal.txt",    "PlayerLevel.txt",  "BallTextures.txt", "PCPlayersLevel.txt",
    "BallWeights.txt", "BallFri.txt",      "LaneFri.txt",      "ParametricMode.txt",
    "CircuitData.txt", "PlayersStats.txt", "MouseSpeed.txt"};

// 14 fields of 7 characters make 98 a human and 392 for the four.
constexpr int PARAMETRIC_FIELDS = 14;
constexpr int PARAMETRIC_WIDTH = 7;
// Characters in one roster record: six fields of 5.
constexpr int STATS_RECORD = 30;

// The ParametricMode.txt field order, by position in the file.
float* parametricFloat(ParametricSet* set, int position) {
    switch (position) {
    case 0:
        return &set->ballAngleX;
    case 1:
        return &set->ballAngleY;
    case 2:
        return &set->ballAngleZ;
    case 3:
        return &set->spareSpeed;
    case 4:
        return &set->spareSpinZ;
    case 5:
        return &set->spareSpinY;
    case 6:
        return &set->spinSide;
    // Positions 7 and 8 are missing here because they are integers and belong to
    // parametricInteger.
    case 9:
        return &set->releaseDirection;
    case 10:
        return &set->releasePosition;
    case 11:
        return &set->firstBallSpeed;
    case 12:
        return &set->firstBallSpinY;
    case 13:
        return &set->firstBallSpinZ;
    default:
        // Callers dereference the result unchecked, so they must ask parametricInteger first and
        // keep the position below PARAMETRIC_FIELDS.
        return nullptr;
    }
}
// Gives null for every float position, which is how the reader and the writer tell the two kinds
// of field apart.
int32_t* parametricInteger(ParametricSet* set, int position) {
    return position == 7 ? &set->presetRevsFirstBall : position == 8 ? &set->presetRevsSpare : nullptr;
}

// Appends exactly width characters: the formatted value, padded on the left (a value the ranges
// keep out never widens the field, but a wider text is cut rather than shift every later field).
void fieldAppend(char* out, size_t* length, size_t width, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The buffer needs room for width characters and a terminator after *length. Formats such as
// "%5.i" print nothing for 0, so a zero is stored as five spaces, which integerParse reads back as
// 0.
void fieldAppend(char* out, size_t* length, size_t width, const char* format, ...) {
    char text[64];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    size_t used = strlen(text);
    // A text that is too wide loses characters at its right end.
    if (used > width)
        used = width;
    memset(out + *length, ' ', width - used);
    memcpy(out + *length + width - used, text, used);
    *length += width;
    out[*length] = 0;
}

// Unlike fieldAppend this pads on the right, so names stay left-aligned, and the text is never
// treated as a format. strnlen lets it take a text with no terminator within width.
void rawAppend(char* out, size_t* length, const char* text, size_t width) {
    size_t used = strnlen(text, width);
    memcpy(out + *length, text, used);
    memset(out + *length + used, ' ', width - used);
    *length += width;
    out[*length] = 0;
}

// Field k of width w of a terminated text of the given length, terminated; blank past the end.
void fieldCut(const char* text, size_t length, size_t k, size_t width, char* out) {
    // The out buffer must hold width + 1 characters. With length 8 and width 5, field 1 starts at
    // 5 and gets the 3 characters left; field 2 would start at 10 and comes out empty.
    size_t first = k * width;
    size_t n = first < length ? (length - first < width ? length - first : width) : 0;
    // For a field past the end the source stays at the start of the text, so no pointer beyond the
    // buffer is formed.
    memcpy(out, text + (n ? first : 0), n);
    out[n] = 0;
}
// atoi's reading, with a value past the 32-bit range held at its end instead of overflowing.
int32_t integerParse(const char* text) {
    // Text without a number gives 0. strtoll itself stops at the ends of long long, so even a very
    // long row of digits reaches the comparison below as a large value of the right sign.
    long long value = strtoll(text, nullptr, 10);
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : (int32_t)value;
}
// The field is cut out before parsing because neighbours may touch: two frictions of 100 are
// stored as "100100" and would otherwise read as one number. The width must stay below 32; the
// widest in use is 16.
int32_t fieldInteger(const char* text, size_t length, size_t k, size_t width) {
    char field[32];
    fieldCut(text, length, k, width, field);
    return integerParse(field);
}
// The result may still be infinite or not a number; holdFloat and holdAngle deal with that after
// the whole member is read.
float fieldFloat(const char* text, size_t length, size_t k, size_t width) {
    char field[32];
    fieldCut(text, length, k, width, field);
    return (float)numberParseC(field);
}

int32_t holdInteger(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}
float holdFloat(float value, float low, float high, float fallback) {
    // Comparisons with a NaN are all false, so it would pass the range test below unchanged.
    // Infinities also take the fallback, not the nearer end.
    if (!std::isfinite(value))
        return fallback;
    return value < low ? low : value > high ? high : value;
}
// An angle keeps its orientation and its 7-character field: reduced into -360..360.
float holdAngle(float value, float fallback) {
    // fmodf keeps the sign: 725 becomes 5 and -450 becomes -90.
    return std::isfinite(value) ? fmodf(value, 360.0f) : fallback;
}

// Works on all 16 characters, so a zero byte inside the name becomes a space too and the name
// keeps its full width.
void nameHold(char* name) {
    for (int i = 0; i < WINNER_NAME_LENGTH; i++)
        if ((unsigned char)name[i] < 32 || (unsigned char)name[i] > 126)
            name[i] = ' ';
    name[WINNER_NAME_LENGTH] = 0;
}

// The defaults in d replace only values that are not finite; finite ones are moved to the nearer
// end of their range.
void parametricHold(ParametricSet* s) {
    ParametricSet d;
    parametricSetDefaults(&d);
    s->ballAngleX = holdAngle(s->ballAngleX, d.ballAngleX);
    s->ballAngleY = holdAngle(s->ballAngleY, d.ballAngleY);
    s->ballAngleZ = holdAngle(s->ballAngleZ, d.ballAngleZ);
    // Reduced to exactly -1 or 1. Zero, as a blank field may give, counts as 1.
    s->spinSide = std::isfinite(s->spinSide) && s->spinSide < 0.0f ? -1.0f : 1.0f;
    s->releasePosition = holdFloat(s->releasePosition, -16.0f, 16.0f, d.releasePosition);
    s->releaseDirection = holdFloat(s->releaseDirection, -180.0f, 180.0f, d.releaseDirection);
    s->spareSpeed = holdFloat(s->spareSpeed, 4.0f, 10.0f, d.spareSpeed);
    s->firstBallSpeed = holdFloat(s->firstBallSpeed, 4.0f, 10.0f, d.firstBallSpeed);
    // The spins fall back to 0 and not to the defaults in d.
    for (float* spin : {&s->spareSpinZ, &s->spareSpinY, &s->firstBallSpinZ, &s->firstBallSpinY})
        *spin = holdFloat(*spin, -3600.0f, 3600.0f, 0.0f);
    // Any nonzero flag becomes 1.
    s->presetRevsFirstBall = s->presetRevsFirstBall != 0;
    s->presetRevsSpare = s->presetRevsSpare != 0;
}

// Defaults apply only when the file cannot be opened. A file that is present but short or empty is
// parsed, and its blank integers become 0 and are then held: an empty PlayerLevel.txt gives
// difficulty 1, not the default 4.
void settingsFileRead(const char* prefix, SettingsMember member) {
    char path[PATH_SIZE];
    settingsMemberPath(path, sizeof path, prefix, member);
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    // Binary mode keeps the byte positions as they are in the file, which the fixed-width fields
    // depend on.
    FILE* file = fileOpen(absolute, "rb");
    if (!file) {
        settingsMemberDefault(member);
        return;
    }
    uint8_t bytes[SETTINGS_READ_MOST];
    size_t size = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    settingsMemberParse(member, bytes, size);
}

void settingsFileWrite(const char* prefix, SettingsMember member, const char* text, size_t length) {
    char path[PATH_SIZE], absolute[PATH_SIZE];
    settingsMemberPath(path, sizeof path, prefix, member);
    iPathMakeAbsolute(absolute, path);
    // A failed write keeps the old file; the game carries on with the values in memory.
    fileReplace(absolute, text, length);
}

void settingsMemberSave(const char* prefix, SettingsMember member) {
    // Must hold the longest member. The roster takes 30 characters a record, so 700 is enough for
    // at most 23 records; raise SETTINGS_TEXT_MOST before the roster grows past that.
    char text[SETTINGS_TEXT_MOST + 1];
    size_t length = settingsMemberFormat(member, text);
    settingsFileWrite(prefix, member, text, length);
}

} // namespace

const char* settingsMemberName(SettingsMember member) {
    // The enum is a plain 32-bit integer underneath, so a cast value can lie outside the table; it
    // gets an empty name.
    return member >= 0 && member < MEMBER_COUNT ? MEMBER_NAMES[member] : "";
}

void settingsMemberPath(char* out, size_t size, const char* prefix, SettingsMember member) {
    // The roster statistics and the mouse speed are shared by all sets. With the prefix "Base" the
    // first member is BaseGameReal.txt, while MouseSpeed.txt keeps its bare name.
    bool prefixed = member != MEMBER_PLAYERS_STATS && member != MEMBER_MOUSE_SPEED;
    snprintf(out, size, "Tenvale_res\\GameSaves\\%s%s", prefixed ? prefix : "", settingsMemberName(member));
}

// Writes the fields in the order settingsMemberParse reads them, without separators, so a change
// of width or order must be made in both. Apart from the grip angles the values are written as
// they stand, not held to their ranges first. The out buffer needs one character more than the
// layout for the terminator.
size_t settingsMemberFormat(SettingsMember member, char* out) {
    size_t n = 0;
    out[0] = 0;
    switch (member) {
    case MEMBER_GAME_REAL:
        for (int h = 0; h < 4; h++)
            fieldAppend(out, &n, 2, "%2.i", game.playStyle[h]);
        break;
    case MEMBER_PLAYER_LEVEL:
        fieldAppend(out, &n, 1, "%1.i", game.difficulty);
        break;
    case MEMBER_BALL_TEXTURES:
        // The first balls of all four sets come before the second balls, so the field number is 4
        // * ball + s. The weights and frictions use the same order.
        for (int ball = 0; ball < 2; ball++)
            for (int s = 0; s < 4; s++)
                fieldAppend(out, &n, 2, "%2.i", ballSets[s].skin[ball]);
        break;
    case MEMBER_PC_PLAYERS_LEVEL:
        fieldAppend(out, &n, 1, "%1.i", game.pcLevel);
        break;
    case MEMBER_BALL_WEIGHTS:
        // One decimal is kept: a weight of 12.34 comes back as 12.3.
        for (int ball = 0; ball < 2; ball++)
            for (int s = 0; s < 4; s++)
                fieldAppend(out, &n, 5, "%5.1f", (double)ballSets[s].weight[ball]);
        break;
    case MEMBER_BALL_FRICTION:
        for (int ball = 0; ball < 2; ball++)
            for (int s = 0; s < 4; s++)
                fieldAppend(out, &n, 3, "%3.i", ballSets[s].friction[ball]);
        break;
    case MEMBER_LANE_FRICTION:
        // The position in this list is the field number the reader uses, so a new value belongs at
        // the end, where existing files stay readable.
        for (int32_t value : {game.oiledOil, game.dryOil, game.lanePattern, laneRandom, game.alleyNumber})
            fieldAppend(out, &n, 3, "%3.i", value);
        break;
    case MEMBER_PARAMETRIC_MODE:
        for (ParametricSet& set : parametricSets)
            for (int k = 0; k < PARAMETRIC_FIELDS; k++) {
                // The integer test has to come first, since parametricFloat gives null for these
                // two positions.
                if (int32_t* integer = parametricInteger(&set, k))
                    fieldAppend(out, &n, PARAMETRIC_WIDTH, "%7.1i", *integer);
                else if (k <= 2) // the grip angles grow by key; the same turn fits the field
                    fieldAppend(out, &n, PARAMETRIC_WIDTH, "%7.1f",
                                (double)holdAngle(*parametricFloat(&set, k), 0.0f));
                else
                    fieldAppend(out, &n, PARAMETRIC_WIDTH, "%7.1f", (double)*parametricFloat(&set, k));
            }
        break;
    case MEMBER_CIRCUIT_DATA:
        // Ten fields of 16 characters, 160 in all: four humans, the two circuit numbers and four
        // names.
        for (int h = 0; h < 4; h++)
            fieldAppend(out, &n, 16, "%16.i", game.chosenHumans[h]);
        fieldAppend(out, &n, 16, "%16.i", circuitActive);
        fieldAppend(out, &n, 16, "%16.i", circuitEvent);
        for (const char* name : circuitWinners)
            rawAppend(out, &n, name, WINNER_NAME_LENGTH);
        break;
    case MEMBER_PLAYERS_STATS:
        // This field order is the one the reader addresses as base + 0 to base + 5.
        for (const PlayerRecord& r : roster) {
            fieldAppend(out, &n, 5, "%5.i", r.pinTotal);
            fieldAppend(out, &n, 5, "%5.i", r.games);
            fieldAppend(out, &n, 5, "%5.i", r.eliminationWins);
            fieldAppend(out, &n, 5, "%5.i", r.cumulativeWins);
            fieldAppend(out, &n, 5, "%5.i", r.highGame);
            fieldAppend(out, &n, 5, "%5.1f", (double)r.bestAverage);
        }
        break;
    case MEMBER_MOUSE_SPEED:
        fieldAppend(out, &n, 5, "%5.i", game.mouseSpeed);
        break;
    default:
        break;
    }
    return n;
}

void settingsMemberParse(SettingsMember member, const uint8_t* bytes, size_t size) {
    size_t most =
        member == MEMBER_PLAYER_LEVEL || member == MEMBER_PC_PLAYERS_LEVEL ? 100 : SETTINGS_READ_MOST;
    // The size is cut before the copy, so a caller may pass more bytes than the local buffer
    // holds.
    if (size > most)
        size = most;
    char text[SETTINGS_READ_MOST + 1];
    memcpy(text, bytes, size);
    text[size] = 0;
    // The field positions rest on the byte count and not on strlen, so a zero byte spoils only the
    // field it is in and the later ones are still read.
    const size_t n = size;
    switch (member) {
    case MEMBER_GAME_REAL:
        for (int h = 0; h < 4; h++)
            game.playStyle[h] = fieldInteger(text, n, (size_t)h, 2);
        break;
    case MEMBER_PLAYER_LEVEL:
        // A file with a single value is parsed as a whole, so its column does not matter and
        // leading spaces are skipped.
        game.difficulty = integerParse(text);
        break;
    case MEMBER_BALL_TEXTURES:
        // Set 2's second ball is field 4 * 1 + 2 = 6, which at width 2 starts at character 12.
        for (int ball = 0; ball < 2; ball++)
            for (int s = 0; s < 4; s++)
                ballSets[s].skin[ball] = fieldInteger(text, n, (size_t)(4 * ball + s), 2);
        break;
    case MEMBER_PC_PLAYERS_LEVEL:
        game.pcLevel = integerParse(text);
        break;
    case MEMBER_BALL_WEIGHTS:
        for (int ball = 0; ball < 2; ball++)
            for (int s = 0; s < 4; s++)
                ballSets[s].weight[ball] = fieldFloat(text, n, (size_t)(4 * ball + s), 5);
        break;
    case MEMBER_BALL_FRICTION:
        for (int ball = 0; ball < 2; ball++)
            for (int s = 0; s < 4; s++)
                ballSets[s].friction[ball] = fieldInteger(text, n, (size_t)(4 * ball + s), 3);
        break;
    case MEMBER_LANE_FRICTION:
        game.oiledOil = fieldInteger(text, n, 0, 3);
        game.dryOil = fieldInteger(text, n, 1, 3);
        game.lanePattern = fieldInteger(text, n, 2, 3);
        laneRandom = fieldInteger(text, n, 3, 3);
        game.alleyNumber = fieldInteger(text, n, 4, 3);
        break;
    case MEMBER_PARAMETRIC_MODE:
        for (int h = 0; h < 4; h++)
            for (int k = 0; k < PARAMETRIC_FIELDS; k++) {
                // Human 1's spareSpeed, position 3, is field 1 * 14 + 3 = 17 and starts at
                // character 119.
                size_t field = (size_t)(h * PARAMETRIC_FIELDS + k);
                if (int32_t* integer = parametricInteger(&parametricSets[h], k))
                    *integer = fieldInteger(text, n, field, PARAMETRIC_WIDTH);
                else
                    *parametricFloat(&parametricSets[h], k) = fieldFloat(text, n, field, PARAMETRIC_WIDTH);
            }
        break;
    case MEMBER_CIRCUIT_DATA:
        for (int h = 0; h < 4; h++)
            game.chosenHumans[h] = fieldInteger(text, n, (size_t)h, 16);
        circuitActive = fieldInteger(text, n, 4, 16);
        circuitEvent = fieldInteger(text, n, 5, 16);
        for (int w = 0; w < 4; w++) {
            // The names follow the six numbers, so winner 2 is field 8 and starts at character
            // 128. fieldCut writes up to 17 characters, which is the size of an entry.
            fieldCut(text, n, (size_t)(6 + w), 16, circuitWinners[w]);
            // A name cut short by the end of the file is filled with spaces. This also overwrites
            // what an earlier name left behind the new terminator, which nameHold would otherwise
            // bring back.
            size_t got = strlen(circuitWinners[w]);
            memset(circuitWinners[w] + got, ' ', WINNER_NAME_LENGTH - got);
            nameHold(circuitWinners[w]);
        }
        break;
    case MEMBER_PLAYERS_STATS:
        for (size_t r = 0; r < (size_t)ROSTER_SIZE; r++) {
            PlayerRecord& p = roster[r];
            // The base counts fields, not characters: record 2 starts at field 12, so its highGame
            // is field 16 at character 80, which is 2 * 30 + 20.
            size_t base = r * (STATS_RECORD / 5);
            p.pinTotal = fieldInteger(text, n, base + 0, 5);
            p.games = fieldInteger(text, n, base + 1, 5);
            p.eliminationWins = fieldInteger(text, n, base + 2, 5);
            p.cumulativeWins = fieldInteger(text, n, base + 3, 5);
            p.highGame = fieldInteger(text, n, base + 4, 5);
            p.bestAverage = fieldFloat(text, n, base + 5, 5);
        }
        break;
    case MEMBER_MOUSE_SPEED:
        game.mouseSpeed = integerParse(text);
        break;
    default:
        break;
    }
    // Runs after every member, so the raw numbers above need no checks of their own.
    settingsMemberHold(member);
}

// These values are not passed through settingsMemberHold, so a changed default must itself lie
// within the ranges set there.
void settingsMemberDefault(SettingsMember member) {
    switch (member) {
    case MEMBER_GAME_REAL:
        for (int32_t& style : game.playStyle)
            style = 3;
        break;
    case MEMBER_PLAYER_LEVEL:
        game.difficulty = 4;
        break;
    case MEMBER_BALL_TEXTURES:
        for (BallSet& set : ballSets) {
            // A set's two balls start with different skins.
            set.skin[0] = 1;
            set.skin[1] = 2;
        }
        break;
    case MEMBER_PC_PLAYERS_LEVEL:
        game.pcLevel = 2;
        break;
    case MEMBER_BALL_WEIGHTS:
        for (BallSet& set : ballSets) {
            set.weight[0] = 15.0f;
            set.weight[1] = 6.0f;
        }
        break;
    case MEMBER_BALL_FRICTION:
        for (BallSet& set : ballSets)
            set.friction[0] = set.friction[1] = 50;
        break;
    case MEMBER_LANE_FRICTION:
        // The oiled value must not exceed the dry one, as settingsMemberHold also demands.
        game.oiledOil = 12;
        game.dryOil = 56;
        game.lanePattern = 0;
        laneRandom = 0;
        game.alleyNumber = 0;
        break;
    case MEMBER_PARAMETRIC_MODE:
        for (ParametricSet& set : parametricSets)
            parametricSetDefaults(&set);
        break;
    case MEMBER_CIRCUIT_DATA:
        circuitActive = 0;
        // -1 is the low end of the range, below the events 0 to 3.
        circuitEvent = -1;
        for (char* name : circuitWinners) {
            memset(name, ' ', WINNER_NAME_LENGTH);
            name[WINNER_NAME_LENGTH] = 0;
        }
        break;
    case MEMBER_PLAYERS_STATS:
        for (PlayerRecord& r : roster) {
            r.pinTotal = r.games = r.eliminationWins = r.cumulativeWins = r.highGame = 0;
            r.bestAverage = 0.0f;
        }
        break;
    case MEMBER_MOUSE_SPEED:
        game.mouseSpeed = 300;
        break;
    default:
        break;
    }
}

// Changes only the named member in memory and writes no file. Values already in range stay as they
// are, so repeating the call is harmless.
void settingsMemberHold(SettingsMember member) {
    switch (member) {
    case MEMBER_GAME_REAL:
        // A blank field reads as 0 and so becomes style 1, not the default 3.
        for (int32_t& style : game.playStyle)
            style = holdInteger(style, 1, 3);
        break;
    case MEMBER_PLAYER_LEVEL:
        // The settings panel looks up its difficulty text with this value minus 1, so widening the
        // range needs more texts there.
        game.difficulty = holdInteger(game.difficulty, 1, 8);
        break;
    case MEMBER_PC_PLAYERS_LEVEL:
        game.pcLevel = holdInteger(game.pcLevel, 1, 8);
        break;
    case MEMBER_BALL_TEXTURES:
        for (BallSet& set : ballSets)
            for (int32_t& skin : set.skin)
                skin = holdInteger(skin, 1, 100);
        break;
    case MEMBER_BALL_WEIGHTS:
        // A weight of 20 becomes 16, while one that is not a number becomes its ball's default, 15
        // or 6.
        for (BallSet& set : ballSets)
            for (int ball = 0; ball < 2; ball++)
                set.weight[ball] = holdFloat(set.weight[ball], 4.0f, 16.0f, ball == 0 ? 15.0f : 6.0f);
        break;
    case MEMBER_BALL_FRICTION:
        for (BallSet& set : ballSets)
            for (int32_t& friction : set.friction)
                friction = holdInteger(friction, 0, 100);
        break;
    case MEMBER_LANE_FRICTION:
        // The dry value has to be held first because it is the upper limit of the oiled one. Read
        // as dry 150 and oiled 120, both end at 100; read as dry 40 and oiled 56, both end at 40.
        game.dryOil = holdInteger(game.dryOil, 0, 100);
        game.oiledOil = holdInteger(game.oiledOil, 0, game.dryOil);
        game.lanePattern = holdInteger(game.lanePattern, 0, 3);
        laneRandom = laneRandom != 0;
        game.alleyNumber = holdInteger(game.alleyNumber, 0, 99);
        break;
    case MEMBER_PARAMETRIC_MODE:
        for (ParametricSet& set : parametricSets)
            parametricHold(&set);
        break;
    case MEMBER_CIRCUIT_DATA:
        // -1 is kept as a value outside the roster, so code that indexes the roster with a chosen
        // human must test for it first.
        for (int32_t& human : game.chosenHumans)
            human = holdInteger(human, -1, ROSTER_SIZE - 1);
        circuitActive = circuitActive != 0;
        circuitEvent = holdInteger(circuitEvent, -1, 3);
        for (char* name : circuitWinners)
            nameHold(name);
        break;
    case MEMBER_PLAYERS_STATS:
        for (PlayerRecord& r : roster) {
            // 99999 is the largest count that fits the five-character field.
            for (int32_t* count : {&r.pinTotal, &r.games, &r.eliminationWins, &r.cumulativeWins})
                *count = holdInteger(*count, 0, 99999);
            // 300 is the score of a perfect game, so neither the high game nor an average can
            // exceed it.
            r.highGame = holdInteger(r.highGame, 0, 300);
            r.bestAverage = holdFloat(r.bestAverage, 0.0f, 300.0f, 0.0f);
        }
        break;
    case MEMBER_MOUSE_SPEED:
        // The lower limit keeps the speed above zero; an empty file gives 10, not the default 300.
        game.mouseSpeed = holdInteger(game.mouseSpeed, 10, 3000);
        break;
    default:
        break;
    }
}

// Each member is read on its own, so one missing file resets only its own values. The roster
// statistics are reloaded as well, whatever the prefix, which drops any results not yet written by
// playersStatsSave.
void settingsLoad(const char* prefix) {
    for (int32_t m = 0; m < MEMBER_COUNT; m++)
        settingsFileRead(prefix, (SettingsMember)m);
}

// Replaces only the balls and the parameter values; play styles, difficulty, lane and circuit stay
// as they are in memory.
void ballAndParametricLoad(const char* prefix) {
    for (SettingsMember m :
         {MEMBER_BALL_TEXTURES, MEMBER_BALL_WEIGHTS, MEMBER_BALL_FRICTION, MEMBER_PARAMETRIC_MODE})
        settingsFileRead(prefix, m);
}

void ballSetsSave(const char* prefix) {
    for (SettingsMember m : {MEMBER_BALL_TEXTURES, MEMBER_BALL_WEIGHTS, MEMBER_BALL_FRICTION})
        settingsMemberSave(prefix, m);
}

// Writes every member except the roster statistics, which only playersStatsSave writes. Each file
// is replaced separately, so a failure partway leaves a mix of new and old files.
void settingsSave(const char* prefix) {
    settingsMemberSave(prefix, MEMBER_GAME_REAL);
    settingsMemberSave(prefix, MEMBER_PLAYER_LEVEL);
    ballSetsSave(prefix);
    settingsMemberSave(prefix, MEMBER_PC_PLAYERS_LEVEL);
    settingsMemberSave(prefix, MEMBER_LANE_FRICTION);
    // Formatted once and written twice, so both files get identical bytes.
    char text[SETTINGS_TEXT_MOST + 1];
    size_t length = settingsMemberFormat(MEMBER_PARAMETRIC_MODE, text);
    settingsFileWrite(prefix, MEMBER_PARAMETRIC_MODE, text, length);
    // Every save also refreshes the Base set's parameter file.
    settingsFileWrite("Base", MEMBER_PARAMETRIC_MODE, text, length);
    settingsMemberSave(prefix, MEMBER_CIRCUIT_DATA);
    settingsMemberSave(prefix, MEMBER_MOUSE_SPEED);
}

// The counterpart of ballAndParametricLoad. Unlike settingsSave it leaves the Base parameter file
// alone, unless Base is the prefix given.
void ballAndParametricSave(const char* prefix) {
    ballSetsSave(prefix);
    settingsMemberSave(prefix, MEMBER_PARAMETRIC_MODE);
}

void playersStatsSave(void) {
    // settingsMemberPath ignores the prefix for this member, so the argument has no effect on the
    // file written.
    settingsMemberSave("", MEMBER_PLAYERS_STATS);
}

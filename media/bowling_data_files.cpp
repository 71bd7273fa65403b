// The bowling game's start-up data files in Tenvale_res/GameSaves: the roster
// (PlayersListPure.txt), the guided ball's path (StrikeDirection.txt) and the intro's fifteen
// camera shots (Shots.txt).
#include "media/mediagen.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Sixteen computer bowlers from the strongest (level 0) to the weakest, then the four humans.
std::string playersList() {
    struct Entry {
        const char* name;
        int level;
    };
    const Entry entries[20] = {
        {"VERA OKONKWO", 0},   {"MARCUS HALE", 1},     {"INGRID SOLBERG", 1},  {"TOMAS REYES", 2},
        {"PRIYA NANDA", 3},    {"DUNCAN FRASER", 3},   {"LENA WOJCIK", 4},     {"OSCAR BELMONT", 5},
        {"HANA KOBAYASHI", 5}, {"RUSTY MALONE", 6},    {"GRETA LINDQVIST", 7}, {"FELIX ARCHER", 8},
        {"NADIA PETROVA", 9},  {"SAMUEL OYELOWO", 10}, {"BETTY CRANE", 10},    {"LOUIS DUBOIS", 11},
        {"PLAYER 1", 96},      {"PLAYER 2", 97},       {"PLAYER 3", 98},       {"PLAYER 4", 99},
    };
    std::string text;
    for (const Entry& entry : entries) {
        char record[32];
        snprintf(record, sizeof record, "%-16.16s  %2d\r\n", entry.name, entry.level);
        text += record;
    }
    return text;
}

// The hook's lateral offsets, value j at 0.1 x (j + 1) m: out to the left up to the end of the
// oil at 11.5 m, then back toward the pocket left of the head pin, arriving at 17.7 m with the
// slope of the computer's hook (0.517 m/s across at 8 m/s along).
constexpr float HOOK_DEPTH = 0.30f;
constexpr float HOOK_TURN = 11.5f;
constexpr float POCKET_OFFSET = -0.08f;
constexpr float POCKET_SLOPE = 0.0646f;
constexpr float GUIDED_END = 17.7f;

float hookOffset(float z) {
    if (z <= HOOK_TURN) {
        float s = sinf(1.5707963f * z / HOOK_TURN);
        return -HOOK_DEPTH * s * s;
    }
    // Cubic Hermite from (turn, -depth, slope 0) to (end, pocket, pocket slope).
    float length = GUIDED_END - HOOK_TURN;
    float u = fminf((z - HOOK_TURN) / length, 1.0f);
    float h00 = 2 * u * u * u - 3 * u * u + 1, h01 = -2 * u * u * u + 3 * u * u, h11 = u * u * u - u * u;
    float value = h00 * -HOOK_DEPTH + h01 * POCKET_OFFSET + h11 * length * POCKET_SLOPE;
    if (z > GUIDED_END)
        value = POCKET_OFFSET + (z - GUIDED_END) * POCKET_SLOPE;
    return value;
}

std::string strikeDirection() {
    std::string text;
    for (int j = 0; j < 178; j++) {
        char field[16];
        // "%6.3f" of a value below 10 in size starts with a blank or a minus, so no field runs
        // into the one before it when the game reads them.
        snprintf(field, sizeof field, "%6.3f", hookOffset(0.1f * (float)(j + 1)));
        text += field;
    }
    return text + "\r\n";
}

// Turns about x, then y ("xyz", z left at 0) that point the camera's forward axis +z from eye
// toward target: forward = (cos a sin b, -sin a, cos a cos b).
void aimAngles(const float eye[3], const float target[3], float* ax, float* ay) {
    float dx = target[0] - eye[0], dy = target[1] - eye[1], dz = target[2] - eye[2];
    float length = sqrtf(dx * dx + dy * dy + dz * dz);
    *ax = asinf(-dy / length) * 57.29578f;
    *ay = atan2f(dx, dz) * 57.29578f;
}

std::string shots() {
    struct Shot {
        float eye[3], target[3], roll;
    };
    // Close views of the deck, where the intro's ball (from z 17 at 6 m/s) meets the pins; the
    // last frames the tight cluster floating apart under the title.
    const Shot list[15] = {
        {{0.0f, 0.12f, 16.6f}, {0.0f, 0.15f, 18.3f}, 0.0f},   // low, straight at the rack
        {{-0.65f, 0.45f, 17.9f}, {0.0f, 0.15f, 18.4f}, 0.0f}, // left side
        {{0.65f, 0.5f, 18.1f}, {0.0f, 0.15f, 18.4f}, 0.0f},   // right side
        {{0.0f, 2.0f, 18.2f}, {0.0f, 0.0f, 18.45f}, 0.0f},    // overhead
        {{0.3f, 0.5f, 19.6f}, {0.0f, 0.15f, 18.2f}, 0.0f},    // from behind the pins
        {{-0.5f, 0.6f, 16.8f}, {0.0f, 0.15f, 18.3f}, 0.0f},   // diagonal from the left
        {{0.6f, 0.5f, 17.0f}, {0.0f, 0.15f, 18.3f}, 0.0f},    // diagonal from the right
        {{0.55f, 0.08f, 18.85f}, {0.0f, 0.2f, 18.0f}, 0.0f},  // low across the deck
        {{0.0f, 1.2f, 20.0f}, {0.0f, 0.1f, 18.3f}, 0.0f},     // high from the back
        {{0.1f, 0.25f, 15.5f}, {0.0f, 0.15f, 18.2f}, 0.0f},   // behind the ball
        {{-0.6f, 0.12f, 17.6f}, {0.1f, 0.2f, 18.5f}, 0.0f},   // low from the left
        {{0.0f, 1.4f, 16.0f}, {0.0f, 0.1f, 18.4f}, 0.0f},     // high from the front
        {{0.6f, 0.8f, 19.5f}, {0.0f, 0.15f, 18.3f}, 0.0f},    // back right
        {{-0.35f, 0.3f, 17.3f}, {0.0f, 0.15f, 18.1f}, 0.0f},  // into the pocket
        {{0.55f, 0.55f, 17.0f}, {0.0f, 0.15f, 18.04f}, 0.0f}, // the floating cluster
    };
    std::string text;
    for (const Shot& shot : list) {
        float ax, ay;
        aimAngles(shot.eye, shot.target, &ax, &ay);
        const float values[6] = {shot.eye[0], shot.eye[1], shot.eye[2], ax, ay, shot.roll};
        for (float v : values) {
            char line[32];
            snprintf(line, sizeof line, "%.3f\r\n", v);
            text += line;
        }
    }
    return text;
}

bool bowlingDataFilesWrite(const MediaContext& context) {
    bool ok = mediaWriteText(context, "Tenvale_res/GameSaves/PlayersListPure.txt", playersList());
    ok = mediaWriteText(context, "Tenvale_res/GameSaves/StrikeDirection.txt", strikeDirection()) && ok;
    return mediaWriteText(context, "Tenvale_res/GameSaves/Shots.txt", shots()) && ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_data_files, bowlingDataFilesWrite);

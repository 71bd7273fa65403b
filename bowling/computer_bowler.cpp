// The computer bowler's choice of ball, target and spin.
#include "bowling/computer_bowler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bowling/game_random.h"
#include "bowling/aim_launch.h"
#include "bowling/ball_release.h"
#include "bowling/game_state.h"
#include "physics/physics.h"

// While a throw is being chosen this packs two values: the integer part, 10 or 11, picks ball 0 or
// 1, and the signed fraction is the lane target. So -10.451 means ball 0 at -0.451. After
// computerThrowLaunch it holds the final aim with the error included.
float pcAim;
int32_t leaveMatched;

namespace {

// Indexed by pin number from 0: 1 swaps with 2, 3 with 5, 6 with 9 and 7 with 8, while 0 and 4 lie
// on the centre line and map to themselves.
const int32_t MIRROR[10] = {0, 2, 1, 5, 4, 3, 9, 8, 7, 6};

// The pattern lists the standing pins and must be in ascending order, since it is compared as text
// with the string from leaveStringOf. The code is packed like pcAim.
struct LeaveEntry {
    const char* pattern;
    float code;
};

// One entry covers both sides of the lane: "39" also serves its mirror "56", with the sign turned
// to +10.451. The number in each table's name is the limit on q under which it is consulted.
const LeaveEntry BELOW_2[] = {{"39", -10.451f},  {"369", -10.451f},  {"159", -10.2995f}, {"234", 11.27f},
                              {"1235", 10.31f},  {"1256", 11.279f},  {"1357", -11.29f},  {"1568", -11.28f},
                              {"2346", 11.27f},  {"2356", 11.29f},   {"2357", 11.29f},   {"2367", 11.29f},
                              {"2368", 10.276f}, {"2369", 10.276f},  {"2378", 11.28f},   {"3456", 10.16f},
                              {"3468", 10.155f}, {"3569", -10.451f}, {"3578", -11.41f},  {"3689", -11.43f},
                              {"6789", -10.305f}};
const LeaveEntry BELOW_3[] = {{"38", -11.432f}, {"15", -11.29f},   {"19", -11.279f},
                              {"49", -11.14f},  {"368", -11.432f}, {"379", -10.405f},
                              {"189", -11.25f}, {"2567", 11.255f}, {"4678", 11.11f}};
const LeaveEntry BELOW_4[] = {{"135", -11.29f}, {"156", -11.29f}, {"138", -11.22f}, {"168", -11.22f}};
const LeaveEntry BELOW_5[] = {{"139", -11.279f}, {"169", -11.279f}};
const LeaveEntry ALWAYS[] = {
    {"07", -10.076f},   {"06", -11.083f},   {"016", -11.03f},   {"034", -10.07f},   {"035", 10.08f},
    {"046", 10.073f},   {"057", -10.083f},  {"068", 10.08f},    {"123", -11.31f},   {"126", -10.005f},
    {"127", 10.01f},    {"137", -10.217f},  {"149", -11.02f},   {"158", -11.28f},   {"167", -10.217f},
    {"178", -10.08f},   {"249", 10.07f},    {"346", -11.14f},   {"348", -11.115f},  {"378", -11.204f},
    {"389", -10.43f},   {"456", 11.14f},    {"467", -11.1f},    {"468", 11.14f},    {"469", 11.14f},
    {"0134", -11.03f},  {"0146", -10.03f},  {"0149", -10.075f}, {"0167", -11.04f},  {"0168", -11.033f},
    {"0179", -11.083f}, {"0257", -10.09f},  {"0267", -11.05f},  {"0346", 10.073f},  {"0347", -10.07f},
    {"0349", -10.07f},  {"0368", 10.083f},  {"0378", -11.035f}, {"0467", 10.061f},  {"0567", -11.06f},
    {"0678", -11.05f},  {"0679", -10.075f}, {"1234", 10.012f},  {"1236", -11.06f},  {"1237", 10.012f},
    {"1246", -11.06f},  {"1247", 11.0f},    {"1257", 10.0f},    {"1267", -10.004f}, {"1268", -10.01f},
    {"1269", 10.0f},    {"1345", -11.07f},  {"1369", -10.28f},  {"1456", -11.065f}, {"1457", -11.035f},
    {"1479", -11.15f},  {"1567", -10.21f},  {"1679", -10.21f},  {"2347", 11.02f},   {"2467", 11.0f},
    {"2568", 11.27f},   {"2678", 10.09f},   {"2679", 10.08f},   {"3457", -10.16f},  {"3467", -10.14f},
    {"3469", -10.14f},  {"3568", -11.432f}, {"4567", 11.11f},   {"4679", -11.13f},  {"5678", 11.17f}};

// The scan does not stop at a match, so if two entries fit, the later one decides the aim.
template <size_t N> void groupMatch(const char* leave, const LeaveEntry (&entries)[N]) {
    for (const LeaveEntry& entry : entries)
        leaveMatch(leave, entry.pattern, entry.code);
}

// The mean x of the standing pins of a set and how many stand; 0 for a set with none.
float standingMean(const int32_t pinsDown[10], const int32_t* pins, int count, int* standing) {
    float sum = 0.0f;
    *standing = 0;
    for (int k = 0; k < count; k++)
        if (!pinsDown[pins[k]]) {
            sum += pinSpotX[pins[k]];
            ++*standing;
        }
    // With no pin standing the mean is 0, which leaves a caller's offset of 11 as the whole aim.
    return *standing > 0 ? sum / (float)*standing : 0.0f;
}

} // namespace

void leaveStringOf(const int32_t pinsDown[10], char* out) {
    int n = 0;
    for (int pin = 0; pin < 10; pin++)
        if (!pinsDown[pin])
            out[n++] = (char)('0' + pin);
    out[n] = 0;
}

void leaveMirrorOf(const char* leave, char* out) {
    size_t n = strnlen(leave, 10);
    for (size_t k = 0; k < n; k++) {
        int pin = leave[k] - '0';
        out[k] = pin >= 0 && pin <= 9 ? (char)('0' + MIRROR[pin]) : leave[k];
    }
    out[n] = 0;
    // Mirroring can break the ascending order: "369" becomes "596" and has to be sorted to "569"
    // before it can equal a leave.
    std::sort(out, out + n);
}

int32_t leaveMatch(const char* leave, const char* pattern, float code) {
    char mirror[11];
    leaveMirrorOf(pattern, mirror);
    int32_t matched = 0;
    if (strcmp(leave, pattern) == 0) {
        pcAim = code;
        matched = 1;
    }
    // Tested separately rather than as an alternative, so a pattern that is its own mirror, such
    // as "3569", ends with the negated code.
    if (strcmp(leave, mirror) == 0) {
        pcAim = -code;
        matched = 1;
    }
    if (matched)
        leaveMatched = 1;
    return matched;
}

// The rules run from general to specific and overwrite pcAim as they go: mean aim, pocket rules,
// ball overrides, then the leave table. Moving a block changes which rule wins.
ComputerAim computerAimChoose(const int32_t pinsDown[10], int32_t level) {
    level = level < 0 ? 0 : level > 11 ? 11 : level;
    auto down = [&](int pin) { return pinsDown[pin] != 0; };
    auto stands = [&](int pin) { return pinsDown[pin] == 0; };
    // -1 means that no rule has picked a ball yet; the ball choice at the end depends on it.
    int32_t ball = -1;
    int p = 0, l = 0, r = 0;
    for (int pin = 0; pin < 10; pin++)
        p += down(pin);
    // l and r count fallen pins on the two sides; the centre pins 0 and 4 count only in p.
    for (int pin : {1, 3, 6, 7})
        l += down(pin);
    for (int pin : {2, 5, 8, 9})
        r += down(pin);
    char leave[11];
    leaveStringOf(pinsDown, leave);

    // On a full rack the spread is level + 0.1, so level 3 gives 3.1. On later balls it is the
    // level itself, except that level 11 gets 0 and so throws without error.
    float q = p == 0 ? ((float)(2 * level) + 0.2f) * 0.5f : (level == 11 ? 0.0f : (float)level);

    // Mean aim.
    static const int32_t RIGHT_SET[6] = {0, 2, 4, 5, 8, 9}, LEFT_SET[6] = {0, 1, 3, 4, 6, 7},
                         MIDDLE_SET[6] = {0, 1, 2, 4, 7, 8};
    int standing = 0;
    // The aim goes to the side where more pins remain, with left taken on equal counts. The offset
    // of 11 stores the ball choice and the side's sign in the packed aim.
    if (r < l)
        pcAim = standingMean(pinsDown, RIGHT_SET, 6, &standing) + 11.0f;
    else
        pcAim = standingMean(pinsDown, LEFT_SET, 6, &standing) - 11.0f;
    // With pins 3, 5, 6 and 9 all down, the mean is taken again over the middle pins, keeping the
    // sign chosen above.
    if (down(3) && down(5) && down(6) && down(9)) {
        float mean = standingMean(pinsDown, MIDDLE_SET, 6, &standing);
        pcAim = pcAim < 0.0f ? mean - 11.0f : mean + 11.0f;
    }
    // Here standing counts the pins of whichever set was averaged last, not of the whole rack.
    // Both corner aims leave a target of 0, and if pins 9 and 6 both stand the second one wins.
    if (standing == 2 && !(down(0) && down(4))) {
        if (stands(9))
            pcAim = 11.0f;
        if (stands(6))
            pcAim = -11.0f;
    }

    // Pocket rules.
    if (p < 7) {
        if (stands(0)) {
            // With equal counts both tests can hold, and the later one wins: a full rack ends at
            // +10.075.
            if ((stands(2) || stands(5) || stands(9)) && r >= l)
                pcAim = -10.075f;
            if ((stands(1) || stands(3) || stands(6)) && r <= l)
                pcAim = 10.075f;
        }
        if (stands(1) && down(0) && down(2) && down(5) && down(9) && r > l)
            pcAim = -10.075f;
        if (stands(2) && down(0) && down(1) && down(3) && down(6) && r < l)
            pcAim = 10.075f;
        if (stands(0)) {
            float t = truncf(pcAim);
            // With pin 0 standing, the target is kept within 0.155 of the centre line whatever
            // rule set it, so 11.3 becomes 11.155 and -11.3 becomes -11.155.
            pcAim = std::min(std::max(pcAim, t - 0.155f), t + 0.155f);
            if (stands(4))
                ball = 0;
        }
    }

    // Ball overrides.
    if ((stands(1) && stands(7)) || (stands(2) && stands(8)) || (p < 7 && down(6) && down(9)))
        ball = 0;
    if (down(4) && down(7) && down(8) && stands(0) && p < 8) {
        if (down(9) || down(2)) {
            pcAim = 11.083f;
            ball = 1;
        }
        if (down(6) || down(1)) {
            pcAim = -11.083f;
            ball = 1;
        }
    }

    // Leave table.
    leaveMatched = 0;
    // A smaller q opens more tables. At q = 4 only BELOW_5 and ALWAYS are searched; at q = 0 all
    // of them are.
    if (q < 2.0f)
        groupMatch(leave, BELOW_2);
    if (q < 3.0f)
        groupMatch(leave, BELOW_3);
    if (q < 4.0f)
        groupMatch(leave, BELOW_4);
    if (q < 5.0f)
        groupMatch(leave, BELOW_5);
    groupMatch(leave, ALWAYS);

    // Ball choice.
    if (p < 6 && ball == -1 && !leaveMatched)
        ball = 0;
    float t = truncf(pcAim);
    // A table match takes its ball from the code even if an override had already picked one.
    if (ball == -1 || leaveMatched) {
        if (fabsf(t) == 10.0f)
            ball = 0;
        else if (fabsf(t) == 11.0f)
            ball = 1;
    }
    // Removing the integer part leaves the signed target: -10.451 minus -10 is -0.451.
    pcAim = pcAim - t;
    // Every rule leaves an integer part of 10 or 11; a ball still undecided takes the heavy one.
    if (ball != 0 && ball != 1)
        ball = 0;

    ComputerAim aim;
    aim.ball = ball;
    aim.target = pcAim;
    aim.q = q;
    aim.hook = p == 0 || (p < 5 && stands(0) && stands(4));
    aim.matched = leaveMatched;
    return aim;
}

int32_t computerErrorSteps(float q) {
    return q > 0.0f ? (int32_t)(q * 2000.0f) : 0;
}

float computerErrorDraw(float q) {
    // The step count is the largest draw: q = 4 gives 8000 steps, an error of up to 0.08 m to
    // either side.
    float e = (float)randomInteger(0, computerErrorSteps(q)) * 1e-5f;
    if (randomInteger(0, 1) == 0)
        e = -e;
    return e;
}

ComputerLaunch computerLaunchOf(const ComputerAim* aim, float error, int32_t level) {
    level = level < 0 ? 0 : level > 11 ? 11 : level;
    ComputerLaunch out{};
    out.ball = aim->ball;
    float target = aim->target;
    // A hook ignores the chosen target and ball. It always uses ball 0 and aims 1.155 beyond the
    // guided target, so with no error the values are 0.008 and 1.163.
    if (aim->hook) {
        out.guidedTarget = error + 0.008f;
        out.guided = 1;
        out.ball = 0;
        target = out.guidedTarget + 1.155f;
        out.spinZ = 3000.0f;
        out.gripAngle = (float)(11 - level) * 7.27f;
    } else {
        out.guidedTarget = error;
        target = target + error;
        out.spinZ = 0.0f;
        out.gripAngle = (float)(level + 9);
    }
    out.aim = target;
    // The factor is 1/18: at 8 m/s the ball needs 2.25 s for 18 m, so a target of 0.45 m takes a
    // sideways speed of 0.2 m/s.
    out.lateralSpeed = target * 8.0f * 0.055555556f;
    out.guidedStart = 0.0f;
    out.speed = 8.0f;
    out.spinY = 0.0f;
    return out;
}

ComputerLaunch computerThrowLaunch(void) {
    int32_t level = bowlerOnLane()->level;
    game.ballInPlay = -1;
    ComputerAim aim = computerAimChoose(pinsDown, level);
    // The error is drawn here and passed in, so computerLaunchOf itself uses no random numbers and
    // gives the same launch for the same input.
    float error = computerErrorDraw(aim.q);
    ComputerLaunch launch = computerLaunchOf(&aim, error, level);
    game.ballInPlay = launch.ball;
    guidedTarget = launch.guidedTarget;
    guidedBall = launch.guided;
    pcAim = launch.aim;
    spinZ = launch.spinZ;
    launchLateralSpeed = launch.lateralSpeed;
    guidedStart = launch.guidedStart;
    launchSpeed = launch.speed;
    spinY = launch.spinY;
    guidedScale = 1.0f;
    arcadeHook = 0;
    if (ballBodies[0])
        iBodySetDensity(ballBodies[0], 1.0f);
    if (ballBodies[1])
        iBodySetDensity(ballBodies[1], 0.4f);
    // Without a body for the chosen ball the pose and release are skipped, but the game still
    // enters the throw state below.
    if (Body* ball = ballBodies[launch.ball & 1]) {
        iBodyUnfreeze(ball);
        iBodySetRotation(ball, -140.0f, -32.0f - launch.gripAngle, 0.0f, "xyz");
        ballRelease(ball, guidedStart, 0.1f, {launchLateralSpeed, 0.0f, launchSpeed}, {0.0f, spinY, spinZ});
    }
    throwHudText[0] = 0;
    screenSetupPending = 1;
    game.gameState = STATE_THROW;
    return launch;
}

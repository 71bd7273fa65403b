// The launch maths of the aim screen, in 32-bit float in the order the screen uses.
#include "bowling/aim_launch.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Turns a released stroke and its flick into the ball's speed, sideways speed and spin, and
// formats the figures shown for them. The results of skillFactor and ballFactor go in as k and m,
// and flickPartsAt supplies the flick's parts, which aimLaunchCompute combines with the stroke.
// The functions work only on their arguments; the two variables are merely defined here.
float launchLateralSpeed;
int32_t pinsDownBefore;

namespace {

constexpr float TINY = 1e-7f;
constexpr float MPH_PER_MS = 3600.0f * 0.00062138814f;

} // namespace

float skillFactor(int32_t difficulty) {
    // 5 to 8 fold onto 1 to 4: difficulty 6 becomes 2 and gives sqrt(3).
    int32_t d = difficulty >= 5 ? difficulty - 4 : difficulty;
    d = d < 1 ? 1 : d > 4 ? 4 : d;
    return sqrtf((float)(5 - d));
}

float ballFactor(float weightPounds) {
    float w = weightPounds > 4.0f ? weightPounds : 4.0f;
    w = w < 16.0f ? w : 16.0f;
    return sqrtf(2.0f * w);
}

FlickParts flickPartsAt(float startX, float startY, float x, float y) {
    FlickParts p;
    // dx is kept above 0 because aimLaunchCompute divides by it when dy is no larger.
    p.dx = fabsf(x - startX);
    if (p.dx == 0.0f)
        p.dx = TINY;
    if (y < startY)
        p.dy = startY - y;
    else if (y == startY)
        p.dy = 0.0f;
    else
        p.dy = TINY;
    p.d = hypotf(p.dx, p.dy);
    return p;
}

AimLaunch aimLaunchCompute(const AimLaunchInput* in) {
    AimLaunch out{};
    const StrokeRecord& s = in->stroke;
    float rise = s.releaseY - s.startY;
    // k and m stretch the stroke's time: 1 s with k = 1 and m = 4 counts as 2, so a rise of 12
    // gives 6 m/s.
    float time = (s.releaseTime - s.startTime) * in->k * in->m * 0.5f;
    float v;
    if (time > 0.0f)
        v = rise / time;
    else
        v = rise > 0.0f ? AIM_FASTEST : 0.0f;
    // Within 2 m/s of the slider the speed is a 20:1 mean (0.04761905 is 1/21): slider 7 and
    // stroke 8 give about 7.05.
    if (in->style == 1 && in->sliderSpeed - 2.0f < v && v < in->sliderSpeed + 2.0f)
        v = (in->sliderSpeed * 20.0f + v) * 0.04761905f;
    if (v > AIM_FASTEST)
        v = AIM_FASTEST;
    out.speed = v;
    out.lateralSpeed = (s.releaseX - s.startX) * 0.5f / (18.0f / v);
    if (!std::isfinite(out.lateralSpeed))
        out.lateralSpeed = 0.0f;
    out.guidedStart = (s.startX + 4.0f) * 0.125f;
    out.guidedScale = 1.0f;

    float a = 0.0f, b = 0.0f, wz = 0.0f, wy = 0.0f;
    const FlickRecord& f = in->flick;
    if (f.ended) {
        if (f.endX <= f.startX) {
            a = 1.0f;
            b = -1.0f;
        } else {
            a = -1.0f;
            b = 1.0f;
        }
        float spinTime = (f.endTime - f.startTime) * in->k * in->m * 0.01f;
        float r = spinTime > 0.0f ? f.parts.d / spinTime : SPIN_FASTEST;
        if (r > SPIN_FASTEST)
            r = SPIN_FASTEST;
        float zPart, yPart;
        // The larger part gets the full rate and the other its share: r = 1000, dx = 6 and dy = 3
        // give 1000 and 500. In the second branch dy exceeds dx, so neither divisor is 0.
        if (f.parts.dy <= f.parts.dx) {
            zPart = r;
            yPart = r * f.parts.dy / f.parts.dx;
        } else {
            yPart = r;
            zPart = r * f.parts.dx / f.parts.dy;
        }
        wz = a * zPart;
        wy = b * yPart;
    }
    if (in->style == 1) {
        // One strong component is enough to replace both; a and b keep the flick's direction.
        if (in->presetRevs && f.ended && (fabsf(wz) > 300.0f || fabsf(wy) > 300.0f)) {
            wz = a * in->sliderSpinZ;
            wy = b * in->sliderSpinY;
        }
    } else {
        // The sideways speed is worked out again from start and target as fractions of an 8-wide
        // span. Of a strong spin only the sign survives, with a fixed size of 500.
        out.guidedTarget = (s.releaseX + 4.0f) * 0.125f;
        out.lateralSpeed = (out.guidedTarget - out.guidedStart) * v * 0.055555556f;
        if (wz > 300.0f) {
            out.guidedScale = 1.0f;
            wz = 500.0f;
            out.arcadeHook = 1;
        } else if (wz < -300.0f) {
            out.guidedScale = -1.0f;
            wz = -500.0f;
            out.arcadeHook = 1;
        } else {
            out.arcadeHook = 0;
            wz = 0.0f;
        }
        wy = 0.0f;
    }
    out.wz = wz;
    out.wy = wy;
    return out;
}

void throwHudTextWrite(char* out, size_t size, float speed, int32_t withRevs, float wz, float wy) {
    if (!out || size == 0)
        return;
    char text[160];
    int n = snprintf(text, sizeof text, "%22sSPEED %5.2f MPH", "", (double)(speed * MPH_PER_MS));
    if (withRevs && n > 0 && (size_t)n < sizeof text) {
        bool z = fabsf(wz) > 1.0f, y = fabsf(wy) > 1.0f;
        size_t used = (size_t)n;
        auto append = [&](const char* piece) {
            size_t len = strlen(piece);
            if (used + len < sizeof text) {
                memcpy(text + used, piece, len + 1);
                used += len;
            }
        };
        char number[32];
        if (z || y)
            append("           REV/MIN: ");
        if (z) {
            snprintf(number, sizeof number, "%5.1f", (double)(fabsf(wz) / 6.0f));
            append(number);
            append("    ");
        } else {
            // Nine blanks match a five-wide number plus its gap, so the second figure keeps its
            // column.
            append("         ");
        }
        if (y) {
            snprintf(number, sizeof number, "%5.1f", (double)(fabsf(wy) / 6.0f));
            append(number);
        }
    }
    snprintf(out, size, "%s", text);
}

int32_t mouseSpeedPercent(int32_t mouseSpeed) {
    return (10 - mouseSpeed) * 100 / 2990 + 100;
}

// Scales time as a stroke does: 1 s at 6 m/s with k = 1 and m = 4 covers 12, and an eighth of that
// is 1.5.
float paceBarScale(float elapsed, float referenceSpeed, float k, float m) {
    return elapsed * referenceSpeed * k * m * 0.5f * 0.125f;
}

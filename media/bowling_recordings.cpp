// The tutorial's thirteen recorded throws, Tenvale_res/Movie01.txt to Movie13.txt: pointer
// positions in the 2-D view and right-click codes, one entry per update (75 a second), written
// "%6.2f%6.2f%5d\n" so each record is 18 bytes. Each is laid out for the aim screen's gesture
// with the Tutorial set (difficulty EASY: skill factor 1; a 15-pound first ball: ball factor
// sqrt(30)): a right click in the bottom strip arms it, an upward stroke of 16 units over N
// entries gives the speed 16 x 75 / (N x sqrt(30) x 0.5), leaving the top line releases it, and a
// flick of 6.6 units over n entries after a 1.2-unit start spins it at 6.6 x 75 / (n x sqrt(30) x
// 0.01) degrees per second; a flick ending left of its start gives +spin about z, -spin about y.
#include "media/mediagen.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Point {
    float x, y;
    int click;
};

enum Flick { NO_FLICK, LEFT, RIGHT, DOWN, DOWN_LEFT, DOWN_RIGHT };

struct Example {
    int strokeEntries; // N
    float startX, releaseX;
    Flick flick;
    int flickEntries;  // n
    bool visitsSwitch; // the pointer shows the preset-revs switch first
};

// 1-3 arcade, 4-13 dynamic; the speeds come near the presets (4.5 and 8.1 m/s) and the arcade's
// 7 m/s reference.
const Example EXAMPLES[13] = {
    {63, -4.0f, -4.0f, NO_FLICK, 0, false},  // straighter
    {63, -3.0f, -4.4f, LEFT, 3, false},      // hook
    {63, -5.0f, -3.6f, RIGHT, 3, false},     // left-hand hook
    {97, -4.0f, -4.0f, NO_FLICK, 0, false},  // straighter
    {55, -3.0f, -3.6f, LEFT, 7, true},       // low-rev full roller
    {55, -3.0f, -3.6f, LEFT, 3, true},       // high-rev full roller
    {55, -3.4f, -3.8f, DOWN, 3, true},       // spinner
    {55, -3.0f, -3.6f, DOWN_LEFT, 4, true},  // semi-roller
    {55, -5.0f, -4.4f, DOWN_RIGHT, 4, true}, // left-hand semi-roller
    {55, -3.0f, -3.6f, LEFT, 4, true},       // preset-rev full roller
    {55, -3.4f, -3.8f, DOWN, 4, true},       // preset-rev spinner
    {55, -3.0f, -3.6f, DOWN_LEFT, 4, true},  // preset-rev semi-roller
    {55, -5.0f, -4.4f, DOWN_RIGHT, 4, true}, // preset-rev left-hand semi-roller
};

void glide(std::vector<Point>& out, float x0, float y0, float x1, float y1, int entries) {
    for (int i = 1; i <= entries; i++) {
        float t = (float)i / (float)entries;
        float s = t * t * (3.0f - 2.0f * t); // eased, as a hand moves
        out.push_back({x0 + (x1 - x0) * s, y0 + (y1 - y0) * s, 0});
    }
}
void hold(std::vector<Point>& out, int entries) {
    Point last = out.back();
    last.click = 0;
    for (int i = 0; i < entries; i++)
        out.push_back(last);
}

std::vector<Point> recording(const Example& e) {
    std::vector<Point> out;
    const float armY = -10.0f;
    out.push_back({4.0f, -3.0f, 0});
    if (e.visitsSwitch) {
        glide(out, 4.0f, -3.0f, -12.0f, -2.0f, 40);
        hold(out, 40);
    }
    glide(out, out.back().x, out.back().y, e.startX, armY, 45);
    hold(out, 20);
    for (int i = 0; i < 4; i++)
        out.push_back({e.startX, armY, 1});
    hold(out, 15);
    glide(out, e.startX, armY, e.startX, -8.5f, 6);
    // The stroke: its first entry starts it, its last (above y 8) releases it.
    const float startY = -7.9f, releaseY = 8.1f;
    for (int i = 0; i <= e.strokeEntries; i++) {
        float t = (float)i / (float)e.strokeEntries;
        out.push_back({e.startX + (e.releaseX - e.startX) * t, startY + (releaseY - startY) * t, 0});
    }
    hold(out, 8);
    if (e.flick == NO_FLICK) {
        hold(out, 150); // the ball leaves 1.5 s after the release
        return out;
    }
    float dx = 0.0f, dy = 0.0f;
    switch (e.flick) {
    case LEFT:
        dx = -1.0f;
        break;
    case RIGHT:
        dx = 1.0f;
        break;
    case DOWN:
        dy = -1.0f;
        break;
    case DOWN_LEFT:
        dx = -0.70710678f, dy = -0.70710678f;
        break;
    case DOWN_RIGHT:
        dx = 0.70710678f, dy = -0.70710678f;
        break;
    default:
        break;
    }
    // A start of 1.2 units along the flick (more than 1 unit aside or below), then 6.6 more.
    const float lead = e.flick == DOWN_LEFT || e.flick == DOWN_RIGHT ? 1.6f : 1.2f;
    Point begin = {e.releaseX + dx * lead, releaseY + dy * lead, 0};
    out.push_back(begin);
    for (int i = 1; i <= e.flickEntries; i++) {
        float d = 6.6f * (float)i / (float)e.flickEntries;
        out.push_back({begin.x + dx * d, begin.y + dy * d, 0});
    }
    hold(out, 120);
    return out;
}

std::string recordingText(const std::vector<Point>& points) {
    std::string text;
    for (const Point& p : points) {
        char line[32];
        // Positions are printed so that a level or upright flick keeps exactly one coordinate.
        snprintf(line, sizeof line, "%6.2f%6.2f%5d\n", (double)p.x, (double)p.y, p.click);
        text += line;
    }
    return text;
}

bool bowlingRecordingsWrite(const MediaContext& context) {
    bool ok = true;
    for (int n = 1; n <= 13; n++) {
        char name[64];
        snprintf(name, sizeof name, "Tenvale_res/Movie%02d.txt", n);
        ok = mediaWriteText(context, name, recordingText(recording(EXAMPLES[n - 1]))) && ok;
    }
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_recordings, bowlingRecordingsWrite);

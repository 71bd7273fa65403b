// The bowling game's throwing pictures: the launch board tiles of the aim screen (dynamic with and
// without preset revs, arcade), the parameter board, and the small placed sprites: the release
// arrow, the pin marks, the spin icons, the bar, the pace bar, the revs-off light and the pointer.
#include <cmath>
#include <string>

#include "media/bowling_art.h"

namespace {

using Owners = std::vector<std::string>;

// The left column's buttons, inside its panel (-15.9 .. -8.2).
constexpr float leftColumnX = -15.75f, leftColumnWidth = 7.45f;

constexpr LayoutRect topLeft = {-16, 0, 16, 12}, topRight = {0, 0, 16, 12}, bottomLeft = {-16, -12, 16, 12},
                     bottomRight = {0, -12, 16, 12};

// A button whose lower part is a dark plate for the code's value; the label fills the rest. The
// button is drawn as wide as the column (wider than its hotspot) so that the plate holds the
// widest value the code prints with a margin.
void buttonWithPlate(ArtCanvas& c, const Owners& owners, const LayoutHotspot& spot, LayoutRect plate) {
    LayoutRect r = {leftColumnX, spot.rect.y, leftColumnWidth, spot.rect.height};
    fillRoundedRect(c, r, art::cornerRadius, art::buttonTop, art::buttonBottom);
    frameRoundedRect(c, r, art::cornerRadius, art::frameWidth, art::frame);
    artPlate(c, plate);
    LayoutRect band = {r.x, plate.y + plate.height, r.width, r.y + r.height - plate.y - plate.height};
    std::string text = std::string(spot.label) + "  ";
    std::string both = text + spot.keyHint;
    float size = fittedSize(fontSansBold, art::labelSize, r.width - 0.5f, both.c_str());
    float width = textWidth(fontSansBold, size, both.c_str());
    float x = r.x + r.width * 0.5f - width * 0.5f, y = band.y + band.height * 0.5f - size * 0.36f;
    artLabel(c, owners, fontSansBold, size, x, y, alignLeft, art::label, spot.label);
    artLabel(c, owners, fontSansBold, size, x + textWidth(fontSansBold, size, text.c_str()), y, alignLeft,
             art::accent, spot.keyHint);
}

// The lane seen from above: boards, the aiming arrows and dots.
void laneStrip(ArtCanvas& c, LayoutRect r, bool arrows) {
    fillGradient(c, r, art::lane, art::laneDark);
    for (int i = 1; i < 20; i++) {
        float x = r.x + r.width * i / 20.0f;
        strokeLine(c, x, r.y, x, r.y + r.height, 0.025f, rgba(0x6b4421, 0.35f));
    }
    if (arrows)
        for (int i = 0; i < 7; i++) {
            float x = r.x + r.width * (i + 0.5f) / 7.0f;
            float y = r.y + r.height * 0.22f + std::fabs(i - 3.0f) * r.height * 0.025f;
            fillPolygon(c, {{x, y + 0.55f}, {x - 0.16f, y}, {x + 0.16f, y}}, rgba(0x5a2f12, 0.85f));
        }
}

void ballBox(ArtCanvas& c, const Owners& owners, LayoutRect r) {
    cutHole(c, r, art::cornerRadius);
    frameRoundedRect(c, r, art::cornerRadius, art::frameWidth, art::frame);
    (void)owners;
}

// What the aim and parameter screens share on the right: the pin deck frame and the ball boxes.
void rightColumn(ArtCanvas& c, const Owners& owners) {
    artPanel(c, {8.5f, -11.7f, 7.2f, 23.4f});
    LayoutRect deck = {9.7f, 5.4f, 4.6f, 4.35f};
    fillRoundedRect(c, deck, 0.2f, rgba(0x3a2a18), rgba(0x2a1d10));
    frameRoundedRect(c, deck, 0.2f, art::frameWidth, art::frame);
    // Wide enough for "FRAME 10/3" at its printed scale.
    artPlate(c, {9.25f, 10.35f, 5.5f, 0.95f});
    artLabel(c, owners, fontSansBold, art::smallSize, 12.0f, 4.7f, alignCentre, art::caption,
             "PINS STANDING");
    ballBox(c, owners, aimSpots[aimBallBox0Spot].rect);
    ballBox(c, owners, aimSpots[aimBallBox1Spot].rect);
    artLabel(c, owners, fontSansBold, art::smallSize, 12.0f, 2.9f, alignCentre, art::caption,
             "CLICK A BALL TO USE IT");
}

enum AimBoard { boardPresetOn, boardPresetOff, boardArcade };

void aimBoard(ArtCanvas& c, AimBoard board) {
    const Owners left = {board == boardArcade ? "LaunchBrd1Ar"
                                              : (board == boardPresetOn ? "LaunchBrd1Sm" : "LaunchBrd1Sh"),
                         board == boardArcade ? "LaunchBrd3Ar" : "LaunchBrd3Sm"};
    const Owners right = {"LaunchBrd2", "LaunchBrd4"};
    artBackdrop(c, fullView);
    // Left column.
    artPanel(c, {-15.9f, -11.75f, 7.7f, 23.5f});
    if (board != boardArcade) {
        for (int s = aimSpeedSliderSpot; s <= aimRevsYSliderSpot; s++) {
            LayoutHotspot track = aimSpots[s];
            bool live = s == aimSpeedSliderSpot || board == boardPresetOn;
            artTrack(c, left, track, true);
            if (!live)
                fillRoundedRect(c, track.rect, 0.12f, rgba(0x404a5a, 0.85f), rgba(0x404a5a, 0.85f));
        }
        if (board == boardPresetOff) {
            artLabel(c, left, fontCondensedBold, art::smallSize, -11.2f, 8.2f, alignCentre, art::caption,
                     "REVS");
            artLabel(c, left, fontCondensedBold, art::smallSize, -11.2f, 7.6f, alignCentre, art::caption,
                     "FROM");
            artLabel(c, left, fontCondensedBold, art::smallSize, -11.2f, 7.0f, alignCentre, art::caption,
                     "FLICK");
        }
        buttonWithPlate(c, left, aimSpots[aimPresetRevsSpot], {-15.65f, -3.85f, 7.25f, 1.5f});
        artLabel(c, left, fontSansBold, art::smallSize, -12.0f, -5.2f, alignCentre, art::caption,
                 "REFERENCE SPEED");
        artPlate(c, {-15.35f, -7.45f, 6.65f, 1.55f});
    } else {
        static const char* const lines[] = {
            "ARCADE STYLE",      "",          "STROKE UP THE LANE", "TO BOWL;", "FLICK SIDEWAYS",
            "AFTER THE RELEASE", "FOR A HOOK"};
        float y = 9.5f;
        for (const char* line : lines) {
            if (*line)
                artLabel(c, left, fontSansBold, line == lines[0] ? art::labelSize : art::smallSize, -12.05f,
                         y, alignCentre, line == lines[0] ? art::accent : art::caption, line);
            y -= 0.85f;
        }
    }
    buttonWithPlate(c, left, aimSpots[aimStyleSpot], {-15.5f, -11.2f, 6.95f, 1.75f});
    // The corridor and the arming strip.
    LayoutRect corridor = aimSpots[aimCorridorSpot].rect;
    laneStrip(c, corridor, true);
    strokeLine(c, corridor.x, corridor.y + corridor.height, corridor.x + corridor.width,
               corridor.y + corridor.height, 0.12f, art::danger);
    artLabel(c, left, fontSansBold, art::smallSize, -4.0f, 8.3f, alignCentre, art::danger, "RELEASE LINE");
    LayoutRect strip = aimSpots[aimArmingStripSpot].rect;
    fillGradient(c, strip, rgba(0x1d3a63), rgba(0x0f1f38));
    frameRoundedRect(c, {strip.x + 0.1f, strip.y + 0.15f, strip.width - 0.2f, strip.height - 0.25f}, 0.2f,
                     0.06f, art::accent);
    artLabel(c, left, fontSansBold, art::hintSize, -4.0f, -9.45f, alignCentre, art::accent,
             "RIGHT-CLICK HERE,");
    artLabel(c, left, fontSansBold, art::hintSize, -4.0f, -10.25f, alignCentre, art::accent,
             "THEN STROKE UP");
    // Centre right: the keys and the bowler's plate.
    // Its top stays under the tutorial's three header lines (the lowest at 9.4).
    artPanel(c, {0.05f, -11.75f, 8.2f, 20.9f});
    static const char* const keys[] = {"[H] HELP",         "[P] SCORE SHEET", "[B] BALL SET-UP", "[V] VIEW",
                                       "[X] [Y] [Z] GRIP", "[D] SETTINGS",    "[Q] ABANDON GAME"};
    float y = 8.0f;
    for (const char* k : keys) {
        artLabel(c, right, fontSansBold, art::smallSize, 1.0f, y, alignLeft, art::caption, k);
        y -= 0.72f;
    }
    artLabel(c, right, fontSansBold, art::smallSize, 4.1f, -9.35f, alignCentre, art::caption, "BOWLER");
    artPlate(c, {0.02f, -11.3f, 7.46f, 1.55f});
    rightColumn(c, right);
}

bool aimBoards(const MediaContext& context) {
    bool ok = true;
    for (AimBoard board : {boardPresetOn, boardPresetOff, boardArcade}) {
        ArtCanvas c(fullView, artDensity);
        aimBoard(c, board);
        if (board == boardPresetOn) {
            ok &= artSpriteFromCanvas(context, "LaunchBrd2", c, topRight);
            ok &= artSpriteFromCanvas(context, "LaunchBrd4", c, bottomRight);
            ok &= artSpriteFromCanvas(context, "LaunchBrd1Sm", c, topLeft);
            ok &= artSpriteFromCanvas(context, "LaunchBrd3Sm", c, bottomLeft);
        } else if (board == boardPresetOff) {
            ok &= artSpriteFromCanvas(context, "LaunchBrd1Sh", c, topLeft);
        } else {
            ok &= artSpriteFromCanvas(context, "LaunchBrd1Ar", c, topLeft);
            ok &= artSpriteFromCanvas(context, "LaunchBrd3Ar", c, bottomLeft);
        }
    }
    return ok;
}

// A vertical two-line label inside a narrow button.
void stackedLabel(ArtCanvas& c, const Owners& owners, LayoutRect r, const char* upper, const char* lower,
                  Rgba colour) {
    float size = art::hintSize;
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    artLabel(c, owners, fontSansBold, size, cx, cy + 0.15f, alignCentre, colour, upper);
    artLabel(c, owners, fontSansBold, size, cx, cy - 0.55f, alignCentre, colour, lower);
}

void revsOffButton(ArtCanvas& c, const Owners& owners, bool lit) {
    LayoutRect r = paramSpots[paramRevsOffSpot].rect;
    if (lit) {
        fillRoundedRect(c, r, art::cornerRadius, rgba(0xf7c457), rgba(0xc9761f));
        frameRoundedRect(c, r, art::cornerRadius, art::frameWidth * 1.4f, rgba(0xfff1c8));
        stackedLabel(c, owners, r, "REVS", "OFF", rgba(0x1c1204));
    } else {
        fillRoundedRect(c, r, art::cornerRadius, art::buttonTop, art::buttonBottom);
        frameRoundedRect(c, r, art::cornerRadius, art::frameWidth, art::frame);
        stackedLabel(c, owners, r, "REVS", "OFF", art::label);
    }
}

bool parameterBoard(const MediaContext& context) {
    const Owners owners = {"ParamLnc1", "ParamLnc2", "ParamLnc3", "ParamLnc4"};
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    // The panel reaches past the lane's left edge above the spin-side field, where the guided
    // hint line (at 10.8) runs on to x -2.06.
    const LayoutRect panel = {-15.9f, -7.6f, 12.95f, 19.2f}, reach = {-3.3f, 10.45f, 1.5f, 1.15f};
    artPanel(c, panel);
    const Rgba panelTop = rgba(0x13233d, 0.94f);
    fillRoundedRect(c, reach, 0.0f, panelTop, panelTop);
    const float line = art::frameWidth * 0.75f, top = panel.y + panel.height, right = reach.x + reach.width;
    strokeLine(c, reach.x, top - line * 0.5f, right, top - line * 0.5f, line, art::frameDim);
    strokeLine(c, right - line * 0.5f, top, right - line * 0.5f, reach.y, line, art::frameDim);
    strokeLine(c, panel.x + panel.width - line, reach.y + line * 0.5f, right, reach.y + line * 0.5f, line,
               art::frameDim);
    for (int s = paramSpeedSliderSpot; s <= paramRevsYSliderSpot; s++)
        artTrack(c, owners, paramSpots[s], true);
    revsOffButton(c, owners, false);
    // The spin icons' places.
    fillCircle(c, paramSpinZPlace.x, paramSpinZPlace.y, 0.95f, rgba(0x03070d, 0.9f));
    fillCircle(c, paramSpinYPlace.x, paramSpinYPlace.y, 0.95f, rgba(0x03070d, 0.9f));
    artLabel(c, owners, fontSansBold, art::smallSize, paramSpinZPlace.x, -5.05f, alignCentre, art::caption,
             "SIDE ROLL");
    artLabel(c, owners, fontSansBold, art::smallSize, paramSpinYPlace.x, -5.05f, alignCentre, art::caption,
             "SPIN");
    artButton(c, owners, paramSpots[paramLaunchSpot]);
    artButton(c, owners, paramSpots[paramDynamicSpot]);
    // The lane picture with the pin spots near its far end and a dark plaque for the hint lines.
    // Spots rather than pins: the pins standing are shown in the diagram on the right.
    // The picture ends at the spin-side field's top, clear of the guided hint's end.
    const LayoutRect& spinSide = paramSpots[paramSpinSideSpot].rect;
    LayoutRect lane = paramSpots[paramLaneSpot].rect;
    lane.height = spinSide.y + spinSide.height - lane.y;
    laneStrip(c, lane, true);
    strokeLine(c, lane.x, lane.y + 0.05f, lane.x + lane.width, lane.y + 0.05f, 0.1f, art::danger);
    for (int row = 0; row < 4; row++)
        for (int i = 0; i <= row; i++)
            ringCircle(c, paramBoardCentreX + (i - row * 0.5f) * 1.2f, 5.6f + row * 0.65f, 0.16f, 0.06f,
                       rgba(0x5a3a1a, 0.85f));
    fillRoundedRect(c, {-2.45f, -0.35f, 7.35f, 3.2f}, 0.3f, rgba(0x2a1a0c, 0.62f), rgba(0x2a1a0c, 0.62f));
    artField(c, owners, paramSpots[paramSpinSideSpot], true);
    // The release board.
    LayoutRect board = paramSpots[paramReleaseBoardSpot].rect;
    fillRoundedRect(c, board, 0.2f, rgba(0x2a1d10), rgba(0x1a1208));
    frameRoundedRect(c, board, 0.2f, art::frameWidth, art::frame);
    for (int i = 1; i < 8; i++) {
        float x = board.x + board.width * i / 8.0f;
        strokeLine(c, x, board.y + board.height - 0.1f, x, board.y + board.height - (i == 4 ? 0.7f : 0.4f),
                   0.05f, i == 4 ? art::accent : art::frameDim);
    }
    const char* boardCaption = "RIGHT-DRAG: RELEASE POINT";
    artLabel(c, owners, fontSansBold,
             fittedSize(fontSansBold, art::smallSize, board.width - 0.6f, boardCaption), paramBoardCentreX,
             board.y + 0.3f, alignCentre, art::caption, boardCaption);
    artPanel(c, {5.35f, -11.75f, 3.0f, 23.5f});
    static const char* const keys[] = {"[H] HELP",  "[P] SCORE", "[B] BALL",     "[V] VIEW",
                                       "[X][Y][Z]", "GRIP",      "[D] SETTINGS", "[Q] ABANDON"};
    float keyY = 7.5f;
    for (const char* k : keys) {
        float size = fittedSize(fontCondensedBold, art::smallSize, 2.6f, k);
        artLabel(c, owners, fontCondensedBold, size, 6.85f, keyY, alignCentre, art::caption, k);
        keyY -= 0.75f;
    }
    rightColumn(c, owners);
    bool ok = artSpriteFromCanvas(context, "ParamLnc1", c, topLeft);
    ok &= artSpriteFromCanvas(context, "ParamLnc2", c, topRight);
    ok &= artSpriteFromCanvas(context, "ParamLnc3", c, bottomLeft);
    ok &= artSpriteFromCanvas(context, "ParamLnc4", c, bottomRight);
    // The lit revs-off switch, exactly over the button.
    LayoutRect r = paramSpots[paramRevsOffSpot].rect;
    ArtCanvas lit(r, artDensity);
    revsOffButton(lit, {"RevsDisLgt"}, true);
    ok &= artSpriteFromCanvas(context, "RevsDisLgt", lit, r);
    return ok;
}

// The release marker and the tutorial's pointing arrow: points up, its tip at the origin.
bool releaseArrow(const MediaContext& context) {
    LayoutRect area = {-0.85f, -1.6f, 1.7f, 1.7f};
    ArtCanvas c(area, 64.0f);
    std::vector<LayoutPoint> shape = {{0, 0},         {0.8f, -0.75f},  {0.3f, -0.75f}, {0.3f, -1.5f},
                                      {-0.3f, -1.5f}, {-0.3f, -0.75f}, {-0.8f, -0.75f}};
    fillPolygon(c, shape, rgba(0x1a0d00));
    std::vector<LayoutPoint> inner = {{0, -0.13f},      {0.6f, -0.68f},   {0.22f, -0.68f}, {0.22f, -1.42f},
                                      {-0.22f, -1.42f}, {-0.22f, -0.68f}, {-0.6f, -0.68f}};
    fillPolygon(c, inner, art::accent);
    return artSpriteFromCanvas(context, "AprcArrow", c, area);
}

bool pinMark(const MediaContext& context) {
    LayoutRect area = {-0.3f, -0.3f, 0.6f, 0.6f};
    ArtCanvas c(area, 64.0f);
    fillCircle(c, 0, 0, 0.25f, rgba(0xfafafa));
    ringCircle(c, 0, 0, 0.25f, 0.07f, rgba(0xd22f2a));
    return artSpriteFromCanvas(context, "SprPin", c, area);
}

// An arc of an ellipse round (0, 0) as short line pieces, with an arrow head at its end.
void arcArrow(ArtCanvas& c, float rx, float ry, float from, float to, Rgba colour) {
    const int pieces = 40;
    float px = rx * std::cos(from), py = ry * std::sin(from);
    for (int i = 1; i <= pieces; i++) {
        float a = from + (to - from) * i / pieces;
        float x = rx * std::cos(a), y = ry * std::sin(a);
        strokeLine(c, px, py, x, y, 0.13f, colour);
        px = x, py = y;
    }
    // Head along the tangent at the end.
    float dir = to > from ? 1.0f : -1.0f;
    float tx = -rx * std::sin(to) * dir, ty = ry * std::cos(to) * dir;
    float len = std::sqrt(tx * tx + ty * ty);
    tx /= len, ty /= len;
    float nx = -ty, ny = tx;
    fillPolygon(c,
                {{px + tx * 0.32f, py + ty * 0.32f},
                 {px + nx * 0.22f, py + ny * 0.22f},
                 {px - nx * 0.22f, py - ny * 0.22f}},
                colour);
}

void spinBall(ArtCanvas& c) {
    fillCircle(c, 0, 0, 0.46f, rgba(0x1f3d73));
    fillCircle(c, -0.13f, 0.14f, 0.2f, rgba(0x6f9ae0, 0.6f));
    ringCircle(c, 0, 0, 0.46f, 0.04f, art::frame);
}

bool spinIcons(const MediaContext& context) {
    bool ok = true;
    LayoutRect area = {-0.8f, -0.8f, 1.6f, 1.6f};
    const float pi = 3.14159265f;
    struct Icon {
        const char* name;
        float ry;
        bool positive;
    };
    // Z: a round arrow about the lane's axis (the ball seen from behind); Y: a flat one about the
    // vertical (seen from above). Pos turns counter-clockwise on the screen, Neg clockwise.
    const Icon icons[4] = {{"SpinZNeg", 0.68f, false},
                           {"SpinZPos", 0.68f, true},
                           {"SpinYNeg", 0.32f, false},
                           {"SpinYPos", 0.32f, true}};
    for (const Icon& icon : icons) {
        ArtCanvas c(area, 64.0f);
        fillCircle(c, 0, 0, 0.78f, rgba(0x03070d, 0.55f));
        spinBall(c);
        if (icon.positive)
            arcArrow(c, 0.66f, icon.ry, -0.6f * pi, 1.1f * pi, art::accent);
        else
            arcArrow(c, 0.66f, icon.ry, 1.6f * pi, -0.1f * pi, art::accent);
        ok &= artSpriteFromCanvas(context, icon.name, c, area);
    }
    return ok;
}

bool bar(const MediaContext& context) {
    // A 0.1 x 0.1 quad from the origin, one flat colour: every use stretches it.
    ArtImage picture(4, 4, art::bar);
    return artSpriteWrite(context, "Slide", picture, {0, 0, 0.1f, 0.1f});
}

bool paceBar(const MediaContext& context) {
    // Base at the origin, 8 units tall at scale 1: a wedge from green to red, half transparent.
    LayoutRect area = {-0.5f, 0, 1.0f, 8.0f};
    ArtCanvas c(area, 32.0f);
    for (int i = 0; i < 80; i++) {
        float t = i / 79.0f, y = i * 0.1f;
        float half = 0.18f + 0.32f * t;
        Rgba colour = {0.2f + 0.8f * t, 0.85f - 0.6f * t, 0.25f, 0.62f};
        fillRect(c, {-half, y, 2 * half, 0.1f}, colour);
    }
    return artSpriteFromCanvas(context, "SpeedDrive", c, area);
}

bool pointer(const MediaContext& context) {
    // The tip at the origin, the arrow pointing up and left.
    LayoutRect area = {-0.1f, -1.35f, 1.0f, 1.45f};
    ArtCanvas c(area, 64.0f);
    std::vector<LayoutPoint> shape = {{0, 0},         {0, -1.12f},    {0.27f, -0.86f}, {0.47f, -1.28f},
                                      {0.64f, -1.2f}, {0.45f, -0.8f}, {0.8f, -0.8f}};
    fillPolygon(c, shape, rgba(0x000000));
    std::vector<LayoutPoint> inner = {{0.06f, -0.15f}, {0.06f, -0.97f}, {0.28f, -0.75f}, {0.49f, -1.18f},
                                      {0.56f, -1.15f}, {0.36f, -0.74f}, {0.66f, -0.74f}};
    fillPolygon(c, inner, rgba(0xffffff));
    return artSpriteFromCanvas(context, "cursor", c, area);
}

bool bowlingAimArt(const MediaContext& context) {
    bool ok = aimBoards(context) && parameterBoard(context);
    ok &= releaseArrow(context) && pinMark(context) && spinIcons(context);
    ok &= bar(context) && paceBar(context) && pointer(context);
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_art_aim, bowlingAimArt);

// The bowling game's menu pictures: the main menu, the ball and lane set-up screens, the human
// selection, the plain backdrop, the saved-tournament list, the statistics pages and the settings
// overlay. Every button and field is drawn from the layout table.
#include <cstdio>
#include <string>

#include "media/bowling_art.h"

namespace {

using Owners = std::vector<std::string>;

// Kept in the same order as the quadrants below, because mainMenu pairs the two by index:
// IntroScrn3 is cut from the rectangle at (-16, -12), the bottom left.
const Owners introOwners = {"IntroScrn1", "IntroScrn2", "IntroScrn3", "IntroScrn4"};

// The four quadrants of a full view: top-left, top-right, bottom-left, bottom-right.
constexpr LayoutRect quadrants[4] = {{-16, 0, 16, 12}, {0, 0, 16, 12}, {-16, -12, 16, 12}, {0, -12, 16, 12}};

void gameTitle(ArtCanvas& c, float x, float y) {
    drawText(c, fontSerifBold, art::titleSize, x + 0.06f, y - 0.08f, alignLeft, rgba(0x000000, 0.7f),
             "TENVALE");
    drawText(c, fontSerifBold, art::titleSize, x, y, alignLeft, art::accent, "TENVALE");
}

// Paints the whole view on one canvas and cuts it into four sprites at the end, so a panel that
// crosses a cut, such as the left one from y -11.2 to 9.8, meets itself without a seam.
bool mainMenu(const MediaContext& context) {
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    gameTitle(c, -15.2f, 10.45f);
    // The caption starts where the title ends: left edge -15.2, plus the title's measured width,
    // plus a gap of 0.4. The font, size and text measured here have to match what gameTitle draws,
    // or the two run into each other or drift apart.
    drawText(c, fontSansBold, art::smallSize,
             -15.2f + textWidth(fontSerifBold, art::titleSize, "TENVALE") + 0.4f, 10.5f, alignLeft,
             art::caption, "TEN-PIN BOWLING");
    artPanel(c, {-12.6f, -11.2f, 9.3f, 21.0f});
    artPanel(c, {0.4f, -11.2f, 13.05f, 20.9f});
    for (int s : {menuDifficultySpot, menuControllerSpot, menuGameModeSpot, menuHumansSpot})
        artField(c, introOwners, menuSpots[s]);
    for (int s = menuPcLevelDownSpot; s <= menuPcLevelUpSpot; s++)
        artButton(c, introOwners, menuSpots[s]);
    LayoutHotspot bar = menuSpots[menuPcLevelBarSpot];
    artTrack(c, introOwners, bar, false);
    for (int s = menuBallSetupSpot; s <= menuStartSpot; s++)
        artButton(c, introOwners, menuSpots[s]);
    glowRect(c, menuSpots[menuStartSpot].rect, art::cornerRadius, 0.3f, rgba(0x58a8ff, 0.5f));
    artHint(c, introOwners, 1.2f, -10.6f, alignLeft, "[ESC] / [Q] QUIT");
    bool ok = true;
    // The &= form still calls the function after a failure, so one quadrant that cannot be written
    // does not keep the others from being written, and ok stays false.
    for (int q = 0; q < 4; q++)
        ok &= artSpriteFromCanvas(context, introOwners[q], c, quadrants[q]);
    return ok;
}

// The weight and friction rows (or the oil rows): - and + buttons, the track, DEFAULT.
void setupRows(ArtCanvas& c, const Owners& owners, const LayoutHotspot* spots, int firstUpper,
               int firstLower) {
    // Each row takes four neighbouring entries of the table: first, first + 1 and first + 2 are
    // drawn as buttons and first + 3 as the track. The entries of a row must therefore stay
    // together and in that order.
    for (int first : {firstUpper, firstLower}) {
        artButton(c, owners, spots[first]);
        artButton(c, owners, spots[first + 1]);
        artButton(c, owners, spots[first + 2]);
        artTrack(c, owners, spots[first + 3], false);
    }
}

// Composes one full-view canvas and cuts three sprites out of it: the right half, the lower left
// quadrant and the ball window. The upper left quadrant has no sprite of its own, so what is
// painted there reaches the screen just within the window's rectangle.
bool ballSetup(const MediaContext& context) {
    const Owners right = {"BlCusScrn1"}, lowerLeft = {"BlCusScrn2"}, frameOwners = {"BlCusScrn3"};
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artPanel(c, {0.5f, -0.45f, 15.35f, 12.1f});
    artTitle(c, 8.2f, 10.7f, alignCentre, "BALL SET-UP");
    // Labels of the right half belong to BlCusScrn1; of the lower rows to whichever owns them.
    for (int s = ballSetupBall0Spot; s <= ballSetupPlayer4Spot; s++)
        artButton(c, right, ballSetupSpots[s]);
    artPanel(c, {-6.0f, -9.6f, 19.1f, 7.6f});
    Owners both = {"BlCusScrn1", "BlCusScrn2"};
    setupRows(c, both, ballSetupSpots, ballSetupWeightDownSpot, ballSetupFrictionDownSpot);
    artButton(c, lowerLeft, ballSetupSpots[ballSetupOkSpot]);
    // The ball window: a frame with nothing inside, so the turning 3-D ball shows.
    LayoutRect window = ballSetupSpots[ballSetupSkinSpot].rect;
    LayoutRect inner = {window.x + 0.35f, window.y + 0.35f, window.width - 0.7f, window.height - 0.7f};
    // Cut after the backdrop has been painted, which would otherwise fill it again, and before the
    // frame, which is drawn along the same rectangle and radius and so trims the hole's rim.
    cutHole(c, inner, 0.6f);
    frameRoundedRect(c, inner, 0.6f, art::frameWidth, art::frame);
    bool ok = artSpriteFromCanvas(context, "BlCusScrn1", c, {0, -12, 16, 24});
    ok &= artSpriteFromCanvas(context, "BlCusScrn2", c, {-16, -12, 16, 12});
    ok &= artSpriteFromCanvas(context, "BlCusScrn3", c, window);
    (void)frameOwners;
    return ok;
}

// A highlight sprite over a rectangle: the glow reaches a little outside it.
bool highlightSprite(const MediaContext& context, const std::string& sprite, LayoutRect r) {
    // The canvas must be larger than the rectangle, or the glow would be cut off at a hard edge. A
    // spot 4 wide gives a canvas 4.9 wide that starts 0.45 further left.
    const float reach = 0.45f;
    LayoutRect area = {r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
    ArtCanvas c(area, artDensity);
    artHighlight(c, r);
    return artSpriteFromCanvas(context, sprite, c, area);
}

// A small sketch of an oil pattern on a lane seen from above (foul line at the bottom).
void patternSketch(ArtCanvas& c, LayoutRect lane, int pattern) {
    // The order is the lane, the oil, the frame, then the pins: the translucent oil tints the lane
    // beneath it and the frame stays clear on top. For the 7.2 long lane of laneSetup the straight
    // patterns end at 4.75 and the triangle's tip at 5.04.
    fillRoundedRect(c, lane, 0.1f, art::lane, art::laneDark);
    Rgba oil = rgba(0x6fc3ff, 0.55f);
    float x = lane.x, w = lane.width, y = lane.y, h = lane.height;
    // The case numbers follow the order of the names in laneSetup and of the light sprites in
    // bowlingMenuArt. A value other than 0, 1 or 2 is drawn as the block.
    switch (pattern) {
    case 0: // flat: oiled evenly over the front two thirds
        fillRect(c, {x, y, w, h * 0.66f}, oil);
        break;
    case 1: // christmas tree: a triangle of oil pointing down the lane
        fillPolygon(c, {{x, y}, {x + w, y}, {x + w * 0.5f, y + h * 0.7f}}, oil);
        break;
    case 2: // reverse block: more oil on the outside boards
        fillRect(c, {x, y, w * 0.3f, h * 0.66f}, oil);
        fillRect(c, {x + w * 0.7f, y, w * 0.3f, h * 0.66f}, oil);
        break;
    default: // block: oil down the middle
        fillRect(c, {x + w * 0.25f, y, w * 0.5f, h * 0.66f}, oil);
        break;
    }
    frameRoundedRect(c, lane, 0.1f, 0.05f, art::frame);
    // Pins at the far end.
    for (int i = 0; i < 4; i++)
        fillCircle(c, x + w * (0.2f + 0.2f * i), y + h - 0.5f, 0.12f, art::label);
}

bool laneSetup(const MediaContext& context) {
    const Owners owners = {"LaneCusScrn"};
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artTitle(c, -15.2f, 10.7f, alignLeft, "LANE SET-UP");
    artPanel(c, {-15.4f, 0.2f, 21.0f, 9.7f});
    static const char* const names[4] = {"FLAT", "CHRISTMAS TREE", "REVERSE BLOCK", "BLOCK"};
    for (int p = 0; p < 4; p++) {
        // Gives the sketches left edges of -14.4, -9.3, -4.2 and 0.9. The last one ends at 3.5,
        // inside the panel, whose right edge is at 5.6.
        float x = -14.4f + p * 5.1f;
        patternSketch(c, {x, 1.9f, 2.6f, 7.2f}, p);
        drawText(c, fontCondensedBold, art::smallSize, x + 1.3f, 1.0f, alignCentre, art::caption, names[p]);
    }
    artPanel(c, {6.1f, -0.45f, 8.7f, 11.05f});
    for (int s = laneSetupFlatSpot; s <= laneSetupBlockSpot; s++)
        artButton(c, owners, laneSetupSpots[s]);
    artField(c, owners, laneSetupSpots[laneSetupRandomSpot]);
    artPanel(c, {-6.0f, -9.6f, 19.1f, 7.6f});
    setupRows(c, owners, laneSetupSpots, laneSetupOiledDownSpot, laneSetupDryDownSpot);
    artButton(c, owners, laneSetupSpots[laneSetupOkSpot]);
    return artSpriteFromCanvas(context, "LaneCusScrn", c, fullView);
}

// Each rack widens upwards from one pin at y -10.4 to four at -7.55, and the left rack is the
// right one with x negated. The outermost pins stand 14.85 from the centre, inside the frame's
// 15.6.
bool plainBackdrop(const MediaContext& context) {
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    frameRoundedRect(c, {-15.6f, -11.6f, 31.2f, 23.2f}, 0.5f, art::frameWidth, art::frameDim);
    // Two racks of pins in the lower corners, faint.
    for (float side : {-1.0f, 1.0f})
        for (int row = 0; row < 4; row++)
            for (int i = 0; i <= row; i++)
                fillCircle(c, side * (13.2f - row * 0.55f + i * 1.1f - row * 0.0f) + (side < 0 ? 0 : 0),
                           -10.4f + row * 0.95f, 0.3f, rgba(0xc8d7ee, 0.10f));
    return artSpriteFromCanvas(context, "BackGround", c, fullView);
}

bool humanSelection(const MediaContext& context) {
    const Owners owners = {"ChPlButtons"};
    LayoutRect area = {-7.6f, -9.6f, 15.2f, 16.2f};
    ArtCanvas c(area, artDensity);
    artPanel(c, area);
    for (int s = selectPlayer1Spot; s <= selectPlayer4Spot; s++)
        artButton(c, owners, selectSpots[s]);
    artHint(c, owners, 0, -8.8f, alignCentre, "[Q] MENU");
    bool ok = artSpriteFromCanvas(context, "ChPlButtons", c, area);
    static const char* const lights[4] = {"ChPlOne", "ChPlTwo", "ChPlThree", "ChPlFour"};
    // Here s indexes the table directly, whereas the button loop above starts from
    // selectPlayer1Spot, so the four players must be entries 0 to 3.
    for (int s = 0; s < 4; s++)
        ok &= highlightSprite(context, lights[s], selectSpots[s].rect);
    return ok;
}

bool savedTournaments(const MediaContext& context) {
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artTitle(c, 0, 8.8f, alignCentre, "SAVED TOURNAMENTS");
    LayoutRect list = {-9.0f, -4.3f, 18.1f, 11.8f};
    artPanel(c, list);
    for (int k = 0; k < saveSlotCount; k++) {
        LayoutRect row = slotSpots[k].rect;
        fillRoundedRect(c, row, 0.12f, rgba(k % 2 ? 0x0f1d33 : 0x071020), rgba(k % 2 ? 0x0f1d33 : 0x071020));
        strokeLine(c, row.x, row.y, row.x + row.width, row.y, 0.03f, art::frameDim);
    }
    strokeLine(c, list.x + 0.4f, 6.35f, list.x + list.width - 0.4f, 6.35f, 0.05f, art::frame);
    return artSpriteFromCanvas(context, "LoadSaveBk", c, fullView);
}

// The columns' headings, right-aligned to the last column of each field of the printed line.
void statsHeadings(ArtCanvas& c, const Owners& owners, float firstX, float pitch, float y,
                   const std::vector<std::pair<int, const char*>>& ends, const char* nameHeading,
                   int nameColumn) {
    artLabel(c, owners, fontCondensedBold, art::smallSize, firstX + pitch * nameColumn, y, alignLeft,
             art::accent, nameHeading);
    // Adding 1 gives the right-hand edge of the named column. AVERAGE ends at column 60: -13.725 +
    // 0.45 * 61 = 13.725, as far right of the centre as column 0 starts to the left of it.
    for (const auto& e : ends)
        artLabel(c, owners, fontCondensedBold, art::smallSize, firstX + pitch * (e.first + 1), y, alignRight,
                 art::accent, e.second);
}

bool statisticsPages(const MediaContext& context) {
    bool ok = true;
    {
        const Owners owners = {"PlStats"};
        ArtCanvas c(fullView, artDensity);
        artBackdrop(c, fullView);
        artTitle(c, 0, 8.2f, alignCentre, "PLAYER STATISTICS");
        artPanel(c, {-14.4f, -10.9f, 28.8f, 18.2f});
        // The stripes are placed from the same table entry and step as the printed lines, so they
        // stay behind the text when the layout moves. Just the even lines get one, reaching from
        // 0.12 below the line's y to 0.60 above it.
        for (int k = 0; k < 20; k++) {
            float y = statsTexts[statsLineText].y - statsLineStep * k;
            if (k % 2 == 0)
                fillRect(c, {-14.0f, y - 0.12f, 28.0f, 0.72f}, rgba(0x1b2e4f, 0.8f));
        }
        statsHeadings(
            c, owners, -13.725f, 0.45f, 5.95f,
            {{24, "ELIM WINS"}, {33, "CUM WINS"}, {42, "HIGH GAME"}, {51, "BEST AVG"}, {60, "AVERAGE"}},
            "PLAYER", 0);
        ok &= artSpriteFromCanvas(context, "PlStats", c, fullView);
    }
    {
        const Owners owners = {"CircuitStats"};
        ArtCanvas c(fullView, artDensity);
        artBackdrop(c, fullView);
        artTitle(c, 0, 10.75f, alignCentre, "CIRCUIT RESULTS");
        artPanel(c, {-15.6f, -10.6f, 31.2f, 21.0f});
        for (int k = 0; k < 20; k++) {
            float y = statsTexts[circuitLineText].y - circuitLineStep * k;
            if (k % 2 == 0)
                fillRect(c, {-15.3f, y - 0.15f, 30.6f, 0.8f}, rgba(0x1b2e4f, 0.8f));
        }
        statsHeadings(c, owners, -15.225f, 0.35f, 9.68f, {{4, "No."}}, "", 0);
        static const std::pair<int, const char*> columns[5] = {
            {7, "JACK"}, {23, "QUEEN"}, {39, "KING"}, {55, "JOKER"}, {71, "LEVELS"}};
        for (const auto& col : columns)
            artLabel(c, owners, fontCondensedBold, art::smallSize, -15.225f + 0.35f * col.first, 9.68f,
                     alignLeft, art::accent, col.second);
        ok &= artSpriteFromCanvas(context, "CircuitStats", c, fullView);
    }
    return ok;
}

bool settingsOverlay(const MediaContext& context) {
    const Owners owners = {"TourDetail"};
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artPanel(c, {-15.0f, -11.7f, 30.0f, 23.4f});
    artTitle(c, 0, 10.3f, alignCentre, "TOURNAMENT SETTINGS");
    for (int k = 0; k < overlayLabelCount; k++) {
        // The first five labels sit on texts with places of their own; from index 5 on they step
        // down from the ball line. So k = 5 falls on the ball line itself and k = 7 two steps
        // below it.
        float y = k < 5 ? overlayTexts[k].y : overlayTexts[overlayBallText].y - overlayBallStep * (k - 5);
        if (k % 2 == 0)
            fillRect(c, {-14.5f, y - 0.12f, 29.0f, 0.86f}, rgba(0x1b2e4f, 0.7f));
        artLabel(c, owners, fontSansBold, art::smallSize, 0.1f, y + 0.12f, alignRight, art::caption,
                 overlayLabels[k]);
    }
    // Between the dry line's glyphs (from 5.25 up) and the first ball line's (up to 5.0).
    strokeLine(c, -14.5f, 5.12f, 14.5f, 5.12f, 0.04f, art::frameDim);
    return artSpriteFromCanvas(context, "TourDetail", c, fullView);
}

// Within a && chain a failure stops the screens that follow in that chain, whereas each &=
// statement runs whatever came before. If the main menu fails, both set-up screens are skipped,
// the lights are still written, and the result is false.
bool bowlingMenuArt(const MediaContext& context) {
    bool ok = mainMenu(context) && ballSetup(context) && laneSetup(context);
    ok &= highlightSprite(context, "Ball1Light", ballSetupSpots[ballSetupBall0Spot].rect);
    ok &= highlightSprite(context, "Ball2Light", ballSetupSpots[ballSetupBall1Spot].rect);
    static const char* const players[4] = {"Plr1Light", "Plr2Light", "Plr3Light", "Plr4Light"};
    // Adds p to the first player's spot, so the four players, and the four patterns below, have to
    // be consecutive in their tables and in the order of these names.
    for (int p = 0; p < 4; p++)
        ok &= highlightSprite(context, players[p], ballSetupSpots[ballSetupPlayer1Spot + p].rect);
    static const char* const patterns[4] = {"FlatLight", "ChTrLight", "RevBLight", "BlockLight"};
    for (int p = 0; p < 4; p++)
        ok &= highlightSprite(context, patterns[p], laneSetupSpots[laneSetupFlatSpot + p].rect);
    ok &= plainBackdrop(context) && humanSelection(context) && savedTournaments(context);
    ok &= statisticsPages(context) && settingsOverlay(context);
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_art_menus, bowlingMenuArt);

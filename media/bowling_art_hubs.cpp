// The bowling game's competition pictures: the hub buttons, the elimination bracket, the
// cumulative standings, the circuit's event banners and splash screens.
#include <algorithm>
#include <cstdio>
#include <string>

#include "media/bowling_art.h"

namespace {

using Owners = std::vector<std::string>;

// The placed buttons: their origin is the lower-left corner, so a placement is the hotspot.
bool placedButton(const MediaContext& context, const char* sprite, float width, float height,
                  const char* label, const char* key) {
    // The canvas is exactly as large as the button, so the crop takes all of it and the quad
    // starts at the origin.
    LayoutRect r = {0, 0, width, height};
    ArtCanvas c(r, artDensity);
    artButtonAt(c, {sprite}, r, label, key);
    return artSpriteFromCanvas(context, sprite, c, r);
}

// Sizes, labels and key hints come from the layout's hotspots, so a change there reaches the
// picture too. Results are gathered with &=, which does not short-circuit: after one failure the
// other buttons are still written.
bool hubButtons(const MediaContext& context) {
    const LayoutHotspot& exit = sheetSpots[sheetExitSpot];
    bool ok = placedButton(context, "ExitSpr", exit.rect.width, exit.rect.height, exit.label, exit.keyHint);
    const LayoutHotspot& okSpot = singleSpots[singleOkSpot];
    ok &= placedButton(context, "OkSpr", okSpot.rect.width, okSpot.rect.height, okSpot.label, okSpot.keyHint);
    struct Button {
        const char* sprite;
        const LayoutHotspot& spot;
    };
    const Button buttons[] = {{"PlaySpr", elimSpots[elimPlaySpot]},
                              {"WatchSpr", elimSpots[elimWatchSpot]},
                              {"SkipSpr", elimSpots[elimSkipSpot]},
                              {"TrySpr1", elimSpots[elimTry1Spot]},
                              {"TrySpr2", elimSpots[elimTry2Spot]}};
    for (const Button& b : buttons)
        ok &= placedButton(context, b.sprite, b.spot.rect.width, b.spot.rect.height, b.spot.label,
                           b.spot.keyHint);
    return ok;
}

// A save button drawn on a hub background, its label kept clear of the unsaved mark.
void saveButton(ArtCanvas& c, const Owners& owners, const LayoutHotspot& spot, const LayoutText& mark) {
    LayoutRect r = spot.rect;
    fillRoundedRect(c, r, art::cornerRadius * 0.7f, art::buttonTop, art::buttonBottom);
    frameRoundedRect(c, r, art::cornerRadius * 0.7f, art::frameWidth, art::frame);
    std::string both = std::string(spot.label) + "  " + spot.keyHint;
    // The text starts 0.3 inside the button and must end 0.45 before the mark. With r.x = 0 and
    // mark.x = 5 that leaves 4.25.
    float room = mark.x - 0.45f - (r.x + 0.3f);
    float size =
        fittedSize(fontSansBold, std::min(art::labelSize * 1.1f, r.height * 0.45f), room, both.c_str());
    float x = r.x + 0.3f;
    // Both conditions are needed: the mark within 0.9 of the top edge and a button higher than
    // 2.2. The text is then centred across the whole button and lowered by 0.3, away from the
    // mark.
    bool centred =
        mark.y > r.y + r.height - 0.9f && r.height > 2.2f; // a tall button: the mark sits in a corner
    if (centred)
        x = r.x + r.width * 0.5f - textWidth(fontSansBold, size, both.c_str()) * 0.5f;
    float y = r.y + r.height * 0.5f - size * 0.36f - (centred ? 0.3f : 0.0f);
    // The two trailing spaces count in the measured width and set the distance to the key hint.
    std::string text = std::string(spot.label) + "  ";
    artLabel(c, owners, fontSansBold, size, x, y, alignLeft, art::label, spot.label);
    artLabel(c, owners, fontSansBold, size, x + textWidth(fontSansBold, size, text.c_str()), y, alignLeft,
             art::accent, spot.keyHint);
}

// The x and y are where the text starts on its baseline, not the corner of the box. The box
// reaches from 0.13 below the baseline to 0.59 above it, and 0.12 beyond each end.
void slotBox(ArtCanvas& c, float x, float y, float width) {
    LayoutRect r = {x - 0.12f, y - 0.13f, width + 0.24f, 0.72f};
    fillRoundedRect(c, r, 0.12f, rgba(0x03070d, 0.95f), rgba(0x0a1322, 0.95f));
    frameRoundedRect(c, r, 0.12f, 0.035f, art::frameDim);
}

// Paints from back to front: backdrop, bracket, champion's plate, then the lower panel and its
// texts. Later shapes cover earlier ones, so the order matters.
bool eliminationHub(const MediaContext& context) {
    const Owners owners = {"ElimTourBk"};
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artTitle(c, -14.9f, 10.75f, alignLeft, "ELIMINATION TOURNAMENT");
    static const char* const rounds[4] = {"ROUND OF 16", "QUARTER-FINALS", "SEMI-FINALS", "FINAL"};
    // Room for 16 characters of name and 3 of score, each one text scale wide. At a scale of 0.5
    // that is 8 and 1.5 units.
    const float nameWidth = 16 * bracketTextScale.x, scoreWidth = 3 * bracketTextScale.x;
    for (int col = 0; col < bracketColumnCount; col++) {
        // The rounds array has four headings, so bracketColumnCount must not exceed four without
        // another heading.
        const LayoutBracketColumn& b = bracketColumns[col];
        drawText(c, fontCondensedBold, art::smallSize, b.scoreX, 9.75f + (col ? -0.0f : 0.0f), alignLeft,
                 art::caption, rounds[col]);
        float right = b.nameX + nameWidth;
        for (int i = 0; i < b.lines; i++) {
            // Layout y grows upwards, so subtracting the step puts later lines further down.
            float y = b.firstY - b.step * i;
            slotBox(c, b.scoreX, y, right - b.scoreX);
            strokeLine(c, b.scoreX + scoreWidth + 0.1f, y - 0.1f, b.scoreX + scoreWidth + 0.1f, y + 0.55f,
                       0.03f, art::frameDim);
            // The line to the next round meets the middle of the next slot.
            if (i % 2 == 1) {
                // Runs on every second line, when both slots of a pair are known. The 0.22 lifts a
                // baseline to about the middle of its box: with y = 2 and a step of 1, the arms
                // lie at 3.22 and 2.22 and the joining line at 2.72.
                float upper = y + b.step + 0.22f, lower = y + 0.22f, mid = (upper + lower) * 0.5f;
                float xr = right + 0.12f, xm = right + 0.45f;
                // The line ends at the left edge of the next column's boxes, which slotBox puts
                // 0.12 before scoreX. The last column leads to 8.8, the left edge of the
                // champion's plate, so the two numbers must change together.
                float next = col + 1 < bracketColumnCount ? bracketColumns[col + 1].scoreX - 0.12f : 8.8f;
                strokeLine(c, xr, upper, xm, upper, 0.04f, art::frameDim);
                strokeLine(c, xr, lower, xm, lower, 0.04f, art::frameDim);
                strokeLine(c, xm, upper, xm, lower, 0.04f, art::frameDim);
                strokeLine(c, xm, mid, next, mid, 0.04f, art::frameDim);
            }
        }
    }
    // The final's pair feeds the winner's plate.
    const LayoutText& winner = elimTexts[elimWinnerText];
    // The plate's centre is 8.8 + 3.25 = 12.05, the x used for the CHAMPION caption. Its height
    // follows the winner text from the layout.
    LayoutRect plate = {8.8f, winner.y - 0.3f, 6.5f, 1.3f};
    fillRoundedRect(c, plate, 0.3f, rgba(0x2d220c), rgba(0x171004));
    frameRoundedRect(c, plate, 0.3f, art::frameWidth, art::accent);
    artLabel(c, owners, fontSansBold, art::hintSize, 12.05f, plate.y + plate.height + 0.25f, alignCentre,
             art::accent, "CHAMPION");
    // The match in play.
    artPanel(c, {-15.3f, -7.0f, 30.6f, 3.1f});
    saveButton(c, owners, elimSpots[elimSaveSpot], elimTexts[elimUnsavedText]);
    artHint(c, owners, 15.5f, 2.0f, alignRight, "[T] STATISTICS");
    artHint(c, owners, 15.5f, 1.3f, alignRight, "HOLD [D] SETTINGS");
    return artSpriteFromCanvas(context, "ElimTourBk", c, fullView);
}

// The panels are placed by fixed numbers, while the row bands and the save button follow the
// layout tables. Moving something in the layout therefore shifts only part of this picture.
bool cumulativeHub(const MediaContext& context) {
    const Owners owners = {"CumTourBk"};
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artTitle(c, -14.9f, 10.75f, alignLeft, "CUMULATIVE TOURNAMENT");
    LayoutRect table = {-15.0f, -0.6f, 30.0f, 10.8f};
    artPanel(c, table);
    const LayoutText& first = cumTexts[cumStandingsText];
    for (int k = 0; k < 16; k++) {
        // Rows are placed from the standings text downwards, one step each. Only even rows get a
        // band, eight in all, starting 0.08 below the baseline to take in descenders.
        float y = first.y - cumStandingsStep * k;
        if (k % 2 == 0)
            fillRect(c, {-14.6f, y - 0.08f, 29.2f, 0.6f}, rgba(0x1b2e4f, 0.8f));
    }
    strokeLine(c, -14.6f, 9.55f, 14.6f, 9.55f, 0.04f, art::frameDim);
    // Round columns: every four characters from column 17.
    for (int k = 0; k <= 10; k++) {
        // Eleven lines enclose ten columns. Characters count as 0.45 wide from -14.4, and the half
        // character puts each line in front of its column: k = 0 gives -6.975, and the next lines
        // follow 1.8 apart. The last moves another half character right, to 11.25.
        float x = -14.4f + 0.45f * (16.5f + 4 * k + (k == 10 ? 0.5f : 0.0f));
        strokeLine(c, x, -0.45f, x, 9.5f, 0.025f, rgba(0x6f83a3, 0.5f));
    }
    // Its top clears the play-order heading (glyphs up to -1.1) and stays under the standings.
    artPanel(c, {-15.0f, -8.8f, 10.0f, 7.95f});
    saveButton(c, owners, cumSpots[cumSaveSpot], cumTexts[cumUnsavedText]);
    artHint(c, owners, 14.9f, 10.85f, alignRight, "[T] STATISTICS     HOLD [D] SETTINGS");
    // This panel starts at 8.6 and the play-order panel ends at -5. The circuit's banner, from
    // -4.5 to 8.3, fits into the gap, so widening either panel would run into it.
    artPanel(c, {8.6f, -11.35f, 6.35f, 10.1f});
    return artSpriteFromCanvas(context, "CumTourBk", c, fullView);
}

// These arrays, and the patterns, oiled and dry tables below, share one index, the event number
// from 0 to 3. A change in the order must be made in all of them.
const char* const eventNames[4] = {"JACK", "QUEEN", "KING", "JOKER"};
const char* const eventLetters[4] = {"J", "Q", "K", "*"};

void banner(ArtCanvas& c, LayoutRect r, int event) {
    fillRoundedRect(c, r, 0.35f, rgba(0x5a1620), rgba(0x2a0810));
    frameRoundedRect(c, r, 0.35f, art::frameWidth, art::accent);
    (void)event;
}

// Makes two pictures for each of the four events, a banner and a splash screen. A failed write is
// remembered in ok, and the loop goes on with the rest.
bool circuitPictures(const MediaContext& context) {
    bool ok = true;
    for (int e = 0; e < 4; e++) {
        char folder[32];
        // The folder number is the event index plus 2, so the events use 02 to 05. The trailing
        // slash lets the sprite name follow directly.
        snprintf(folder, sizeof folder, "AlleysMap/%02d/", e + 2);
        std::string name = eventNames[e];
        // The event's banner: over the elimination hub's free corner, or in the cumulative hub's gap.
        bool elimination = e % 2 == 0;
        // Events 0 and 2, JACK and KING, are eliminations; QUEEN and JOKER are cumulative. The
        // area is in the hub's own coordinates, and so are the text baselines below, which must
        // stay inside it.
        LayoutRect area =
            elimination ? LayoutRect{9.8f, 7.2f, 5.9f, 4.1f} : LayoutRect{-4.5f, -2.95f, 12.8f, 2.0f};
        ArtCanvas b(area, artDensity);
        banner(b, area, e);
        // The text here and on the splash goes through drawText, so neither picture adds entries
        // to paintedLabels.
        if (elimination) {
            drawText(b, fontSansBold, art::smallSize, area.x + area.width * 0.5f, 10.35f, alignCentre,
                     art::caption, "QUORBLEX CIRCUIT");
            drawText(b, fontSerifBold, 1.4f, area.x + area.width * 0.5f, 8.55f, alignCentre, art::accent,
                     name.c_str());
            drawText(b, fontSansBold, art::smallSize, area.x + area.width * 0.5f, 7.7f, alignCentre,
                     art::label, ("EVENT " + std::to_string(e + 1) + " OF 4").c_str());
        } else {
            std::string line = "QUORBLEX CIRCUIT - " + name;
            // The length of the line varies with the event's name, so its size is fitted, with 0.4
            // kept free at each end of the banner.
            drawText(b, fontSerifBold, fittedSize(fontSerifBold, 0.8f, area.width - 0.8f, line.c_str()),
                     area.x + area.width * 0.5f, -2.05f, alignCentre, art::accent, line.c_str());
            drawText(b, fontSansBold, art::smallSize, area.x + area.width * 0.5f, -2.7f, alignCentre,
                     art::label, ("EVENT " + std::to_string(e + 1) + " OF 4").c_str());
        }
        ok &= artSpriteFromCanvas(context, folder + std::string("TourWrite"), b, area);

        // The splash shown before the event.
        static const char* const patterns[4] = {"FLAT", "CHRISTMAS TREE", "REVERSE BLOCK", "BLOCK"};
        static const int oiled[4] = {15, 12, 8, 12}, dry[4] = {60, 70, 75, 60};
        ArtCanvas s(fullView, artDensity);
        artBackdrop(s, fullView);
        // The card is centred on x = 0, with half its width on each side, which is why the large
        // letter and the titles are centred at 0.
        LayoutRect card = {-3.2f, 0.2f, 6.4f, 8.6f};
        fillRoundedRect(s, card, 0.6f, rgba(0xf4efe2), rgba(0xd8cfb8));
        frameRoundedRect(s, card, 0.6f, 0.12f, art::accent);
        // Odd events get red ink and even ones near black, as on playing cards. The same split
        // separates cumulative from elimination events.
        Rgba ink = e % 2 ? rgba(0xb3202a) : rgba(0x141414);
        drawText(s, fontSerifBold, 5.0f, 0, 2.6f, alignCentre, ink, eventLetters[e]);
        drawText(s, fontSerifBold, 0.9f, -2.4f, 7.6f, alignCentre, ink, eventLetters[e]);
        drawText(s, fontSerifBold, 0.9f, 2.4f, 0.6f, alignCentre, ink, eventLetters[e]);
        drawText(s, fontSerifBold, 1.6f, 0, 10.2f, alignCentre, art::accent, "QUORBLEX CIRCUIT");
        std::string title = "EVENT " + std::to_string(e + 1) + " OF 4: " + name;
        drawText(s, fontSansBold, art::headingSize, 0, -1.6f, alignCentre, art::label, title.c_str());
        drawText(s, fontSansBold, art::labelSize, 0, -3.0f, alignCentre, art::caption,
                 elimination ? "ELIMINATION TOURNAMENT" : "CUMULATIVE TOURNAMENT");
        char lane[96];
        // A doubled percent sign prints a single one: the first event reads "LANE: FLAT, OIL 15 %,
        // DRY 60 %". Even the longest pattern name leaves the buffer well under half full.
        snprintf(lane, sizeof lane, "LANE: %s, OIL %d %%, DRY %d %%", patterns[e], oiled[e], dry[e]);
        drawText(s, fontSansBold, art::labelSize, 0, -4.3f, alignCentre, art::caption, lane);
        drawText(s, fontSansBold, art::labelSize, 0, -10.0f, alignCentre, art::accent, "PRESS ANY KEY");
        ok &= artSpriteFromCanvas(context, folder + std::string("TourScreen"), s, fullView);
    }
    return ok;
}

// Here && does short-circuit, unlike the &= inside the steps: if one group fails, the later ones
// are not drawn at all.
bool bowlingHubArt(const MediaContext& context) {
    return hubButtons(context) && eliminationHub(context) && cumulativeHub(context) &&
           circuitPictures(context);
}

} // namespace

// bowlingHubArt sits in the unnamed namespace and nothing else here calls it, so this line is its
// only link to the rest of the program.
MEDIA_FAMILY("tenvale", bowling_art_hubs, bowlingHubArt);

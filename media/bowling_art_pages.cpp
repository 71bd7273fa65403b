// The bowling game's full-view pages: the loading logo, the wait and abandon prompts, the three
// help pages and the two score sheets, whose frame boxes follow the columns the monospaced game
// font lays the marks and totals in.
#include <cmath>
#include <string>

#include "media/bowling_art.h"

namespace {

using Owners = std::vector<std::string>;

// Half the pin's width at a fraction of its height: the regulation profile, smoothed.
float pinProfile(float t) {
    // Pairs of height fraction and half width, with the heights strictly rising: the search below
    // relies on that, and so does the division by their difference. The belly is widest, 0.5, at
    // 0.3 of the height, and the neck narrowest, 0.19, at 0.66.
    static const float knots[][2] = {{0.0f, 0.30f},  {0.12f, 0.42f}, {0.3f, 0.5f},
                                     {0.5f, 0.36f},  {0.66f, 0.19f}, {0.74f, 0.2f},
                                     {0.86f, 0.27f}, {0.95f, 0.2f},  {1.0f, 0.0f}};
    for (size_t i = 1; i < sizeof knots / sizeof knots[0]; i++)
        if (t <= knots[i][0]) {
            // Turns t into a share of the way between the two knots. For t = 0.4, between 0.3 and
            // 0.5, it is 0.5, and the result is 0.5 + (0.36 - 0.5) * 0.5 = 0.43.
            float f = (t - knots[i - 1][0]) / (knots[i][0] - knots[i - 1][0]);
            // The cosine easing makes the curve level at every knot, so neighbouring stretches
            // join without a corner. A share of 0.25 becomes 0.146.
            f = 0.5f - 0.5f * std::cos(f * 3.14159265f);
            return knots[i - 1][1] + (knots[i][1] - knots[i - 1][1]) * f;
        }
    return 0;
}

// The outline climbs the right side and comes back down the left one, so its 82 points form a
// closed loop in order. y is the foot of the pin and x its middle; at the profile's widest the pin
// is 0.34 of its height across, 1.43 for the logo's 4.2.
void pinShape(ArtCanvas& c, float x, float y, float height, Rgba body) {
    float scale = height * 0.34f;
    std::vector<LayoutPoint> outline;
    for (int i = 0; i <= 40; i++)
        outline.push_back({x + pinProfile(i / 40.0f) * scale, y + height * i / 40.0f});
    for (int i = 40; i >= 0; i--)
        outline.push_back({x - pinProfile(i / 40.0f) * scale, y + height * i / 40.0f});
    fillPolygon(c, outline, body);
    for (float t : {0.62f, 0.685f}) {
        // Takes the band's width from the same profile, at the band's lower edge, so the stripe
        // follows the pin's neck.
        float w = pinProfile(t) * scale;
        fillRect(c, {x - w, y + height * t, 2 * w, height * 0.035f}, rgba(0xc8282a));
    }
}

bool logo(const MediaContext& context) {
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    glowRect(c, {-9, 0.5f, 18, 5.5f}, 2.5f, 2.5f, rgba(0x3a78d0, 0.25f));
    drawText(c, fontSerifBold, 4.2f, 0.12f, 1.65f, alignCentre, rgba(0x000000, 0.7f), "TENVALE");
    drawText(c, fontSerifBold, 4.2f, 0, 1.8f, alignCentre, art::accent, "TENVALE");
    drawText(c, fontSansBold, art::labelSize, 0, 0.2f, alignCentre, art::caption, "TEN-PIN BOWLING");
    // The pins stand at x -2.1, -0.7, 0.7 and 2.1, the middle two raised by 0.5. At 1.4 apart and
    // 1.43 across at the widest, they just touch.
    for (int i = 0; i < 4; i++)
        pinShape(c, -2.1f + 1.4f * i, -6.6f + (i == 1 || i == 2 ? 0.5f : 0.0f), 4.2f, rgba(0xf4f4f0));
    fillCircle(c, -6.2f, -5.4f, 1.3f, rgba(0x20408a));
    fillCircle(c, -6.6f, -4.9f, 0.45f, rgba(0x6f9ae0, 0.5f));
    for (auto [dx, dy] : {std::pair{-0.3f, 0.55f}, {0.15f, 0.7f}, {0.2f, 0.25f}})
        fillCircle(c, -6.2f + dx, -5.4f + dy, 0.13f, rgba(0x081020));
    drawText(c, fontSansBold, art::hintSize, 0, -10.3f, alignCentre, art::caption, "LOADING, PLEASE WAIT...");
    return artSpriteFromCanvas(context, "logo", c, fullView);
}

bool prompts(const MediaContext& context) {
    bool ok = true;
    {
        ArtCanvas c(fullView, artDensity);
        artBackdrop(c, fullView);
        artPanel(c, {-9, -2.5f, 18, 5});
        drawText(c, fontSansBold, 1.3f, 0, -0.45f, alignCentre, art::accent, "PLEASE WAIT...");
        ok &= artSpriteFromCanvas(context, "PleaseWait", c, fullView);
    }
    {
        ArtCanvas c(fullView, artDensity);
        artBackdrop(c, fullView);
        artPanel(c, {-12, -3.5f, 24, 7});
        drawText(c, fontSansBold, 1.2f, 0, 0.6f, alignCentre, art::label, "ABANDON THIS GAME?");
        drawText(c, fontSansBold, art::labelSize, -2.0f, -1.9f, alignRight, art::accent, "Y = YES");
        drawText(c, fontSansBold, art::labelSize, 1.0f, -1.9f, alignLeft, art::caption, "ANY OTHER KEY = NO");
        ok &= artSpriteFromCanvas(context, "AbandonGame", c, fullView);
    }
    return ok;
}

// helpPage tests the key's first character, so the pointer may not be null. A key of two spaces is
// not a heading: it prints a blank key and puts the text in the text column, which is how a long
// explanation runs on over several lines.
struct HelpLine {
    const char* key; // empty: a heading
    const char* text;
};

// A help page: headings in the accent colour, keys in a column of their own.
bool helpPage(const MediaContext& context, const char* sprite, const char* title,
              const std::vector<HelpLine>& left, const std::vector<HelpLine>& right) {
    ArtCanvas c(fullView, artDensity);
    artBackdrop(c, fullView);
    artPanel(c, {-15.6f, -11.6f, 31.2f, 23.2f});
    artTitle(c, 0, 10.3f, alignCentre, title);
    for (int column = 0; column < 2; column++) {
        const std::vector<HelpLine>& lines = column ? right : left;
        // Each column is 14.7 wide: the left runs from -15.0 to -0.3 and the right from 0.6 to
        // 15.3, inside the panel's 15.6. Each starts again at the top because x and y are set anew
        // per column.
        float x = column ? 0.6f : -15.0f, y = 8.9f;
        for (const HelpLine& line : lines) {
            const float size = 0.52f, keyWidth = 4.1f, columnWidth = 14.7f;
            if (!*line.key) {
                y -= 0.3f;
                drawText(c, fontSansBold, 0.62f, x, y, alignLeft, art::accent, line.text);
                y -= 0.85f;
                continue;
            }
            // Sizes the key to fit 3.7, which with the 0.2 offset leaves 0.2 free before the text
            // column at 4.1.
            drawText(c, fontSansBold, fittedSize(fontSansBold, size, keyWidth - 0.4f, line.key), x + 0.2f, y,
                     alignLeft, art::label, line.key);
            drawText(c, fontSans, fittedSize(fontSans, size, columnWidth - keyWidth, line.text), x + keyWidth,
                     y, alignLeft, art::caption, line.text);
            y -= 0.72f;
        }
    }
    drawText(c, fontSansBold, art::hintSize, 0, -11.0f, alignCentre, art::accent,
             "PRESS ANY KEY TO CONTINUE");
    return artSpriteFromCanvas(context, sprite, c, fullView);
}

bool helpPages(const MediaContext& context) {
    const std::vector<HelpLine> common = {
        {"", "ON THE AIM SCREEN"},
        {"P", "score sheet"},
        {"B", "ball set-up (or click the ball in play)"},
        {"CLICK BALL", "use the other ball"},
        {"V", "view the ball from another side"},
        {"X  Y  Z", "turn the grip (SHIFT: the other way)"},
        {"D (HOLD)", "tournament settings"},
        {"SHIFT+W / E", "mouse faster / slower"},
        {"Q", "abandon the game"},
        {"ESC", "quit"},
        {"H", "this page"},
        {"", "DURING THE THROW"},
        {"F1 - F9", "cameras"},
        {"S", "slow motion"},
        {"ARROWS", "or mouse buttons: steer (guided difficulties)"},
    };
    bool ok = helpPage(context, "DynamicInstr", "DYNAMIC STYLE",
                       {{"", "THE THROW"},
                        {"RIGHT-CLICK", "in the bottom strip to arm the throw"},
                        {"STROKE UP", "through the lane: the stroke's speed is the"},
                        {"  ", "ball's speed (pulled to the SPEED slider when"},
                        {"  ", "close); where it starts is where you stand;"},
                        {"  ", "a sideways stroke sets the line"},
                        {"RELEASE", "leave the lane area to let the ball go"},
                        {"FLICK", "left, right or down after the release: spin"},
                        {"LEFT-CLICK", "or wait 1.5 s: launch without spin"},
                        {"", "SPIN AND SPEED"},
                        {"SLIDERS", "speed, side roll (REV Z) and spin (REV Y)"},
                        {"A", "or PRESET REVS: a strong flick takes the"},
                        {"  ", "sliders' revs, only its sense from the flick"},
                        {"R (HOLD)", "preview the spin"},
                        {"SPACE", "arcade style"}},
                       common);
    std::vector<HelpLine> arcadeCommon;
    // The arcade page leaves out the line on turning the grip. The key is made a std::string so
    // that its characters are compared and not two addresses, and it must match the entry in
    // common exactly, double spaces included.
    for (const HelpLine& l : common)
        if (std::string(l.key) != "X  Y  Z")
            arcadeCommon.push_back(l);
    ok &= helpPage(context, "ArcadeInstr", "ARCADE STYLE",
                   {{"", "THE THROW"},
                    {"RIGHT-CLICK", "in the bottom strip to arm the throw"},
                    {"STROKE UP", "through the lane: the stroke's speed is the"},
                    {"  ", "ball's speed; the ball runs to the point"},
                    {"  ", "under the release"},
                    {"RELEASE", "leave the lane area to let the ball go"},
                    {"FLICK", "left or right after the release: a hook"},
                    {"  ", "to that side"},
                    {"LEFT-CLICK", "or wait 1.5 s: a straight ball"},
                    {"", "STYLE"},
                    {"SPACE", "parameter style"}},
                   arcadeCommon);
    ok &= helpPage(context, "ParamInstr", "PARAMETER STYLE",
                   {{"", "SET THE THROW"},
                    {"SLIDERS", "speed, side roll (REV Z) and spin (REV Y)"},
                    {"REVS OFF", "throw without spin"},
                    {"SPIN SIDE", "spin to the right or to the left"},
                    {"RIGHT-DRAG", "on the board: where you release"},
                    {"LEFT-DRAG", "the marker: turn the direction"},
                    {"CLICK LANE", "accept the direction shown"},
                    {"", "LAUNCH"},
                    {"ENTER", "or LAUNCH: bowl; the ball leaves within the cone"},
                    {"  ", "(wider with speed, ball weight and"},
                    {"  ", "difficulty)"},
                    {"", "STYLE"},
                    {"SPACE", "dynamic style"}},
                   common);
    return ok;
}

// A score sheet block: the name row, and ten frame boxes whose cells hold the marks row's
// columns (two per frame, three in the tenth) and the totals row's three-digit columns.
void bowlerBlock(ArtCanvas& c, const Owners& owners, const LayoutText& name, const LayoutText& marks,
                 const LayoutText& totals) {
    // One character's step: the glyph's advance at the text's scale plus the spacing, the same sum
    // by which drawPrinted moves its pen in the contact sheets. The boxes are built from it so
    // that they follow the printed rows.
    const float markPitch = marks.scaleX * layoutGlyphAdvance + marks.spacing;
    const float totalPitch = totals.scaleX * layoutGlyphAdvance + totals.spacing;
    const float framePitch = 2 * markPitch; // equal to three totals columns
    // A cell starts half the difference between a column's pitch and its glyph left of the glyph.
    const float markInset = (markPitch - marks.scaleX) * 0.5f;
    // The boxes' borders fall in the gaps the totals row leaves between its frames.
    const float left = totals.x - totals.spacing * 0.5f;
    (void)markInset;
    // The box reaches 0.3 above the marks row and 0.35 below the totals row, so one box holds
    // both.
    float top = marks.y + marks.scaleY + 0.3f, bottom = totals.y - 0.35f;
    // The longest name (16 characters) with the same margin on both sides.
    LayoutRect namePlate = {left, name.y - 0.2f, layoutTextWidth(name, 16) + 2 * (name.x - left),
                            name.scaleY + 0.4f};
    artPlate(c, namePlate);
    float markBottom = marks.y - 0.2f;
    for (int frame = 0; frame < 10; frame++) {
        float x0 = left + framePitch * frame;
        // The first nine boxes are two marks columns wide. The tenth ends at the right edge of the
        // marks row's last column plus 0.05, which makes room for its third mark.
        float x1 =
            frame < 9 ? x0 + framePitch : marks.x - markInset + markPitch * (float)sheetMarksColumns + 0.05f;
        LayoutRect box = {x0, bottom, x1 - x0, top - bottom};
        fillRect(c, box, art::plate);
        frameRoundedRect(c, box, 0, 0.06f, art::frame);
        // The small cells of the balls after the first, in the top right of the box.
        int cells = frame < 9 ? 1 : 2;
        for (int k = 0; k < cells; k++) {
            // Counting columns from 0, frame index f owns marks columns 2f and 2f + 1, and its
            // first ball gets no cell. For index 2 the cell lies round column 5; for the tenth
            // frame, index 9, the cells lie round columns 19 and 20.
            float cx = marks.x - markInset + framePitch * frame + markPitch * (k + 1);
            LayoutRect cell = {cx, markBottom, markPitch, top - markBottom};
            frameRoundedRect(c, cell, 0, 0.045f, art::frameDim);
        }
        std::string number = std::to_string(frame + 1);
        artLabel(c, owners, fontSansBold, art::smallSize, (x0 + x1) * 0.5f, top + 0.18f, alignCentre,
                 art::caption, number.c_str());
    }
    (void)totalPitch;
}

bool scoreSheets(const MediaContext& context) {
    bool ok = true;
    for (int sheet = 1; sheet <= 2; sheet++) {
        std::string sprite = "scoreboard" + std::to_string(sheet);
        // The list has to name the sprite written at the end of this pass, so that the labels
        // drawn by bowlerBlock are filed under the sprite they appear in.
        const Owners owners = {sprite};
        ArtCanvas c(fullView, artDensity);
        artBackdrop(c, fullView);
        artTitle(c, 0, 10.5f, alignCentre, "SCORE SHEET");
        // The one-bowler sheet frames only bowler B's block.
        artPanel(c, sheet == 2 ? LayoutRect{-15.0f, -5.6f, 30.0f, 15.0f}
                               : LayoutRect{-15.0f, -5.6f, 30.0f, 7.0f});
        // Bowler B's block keeps its place on both sheets; the two-bowler sheet adds bowler A's,
        // and its panel reaches up to 9.4 instead of 1.4.
        if (sheet == 2)
            bowlerBlock(c, owners, sheetTexts[sheetNameAText], sheetTexts[sheetMarksAText],
                        sheetTexts[sheetTotalsAText]);
        bowlerBlock(c, owners, sheetTexts[sheetNameBText], sheetTexts[sheetMarksBText],
                    sheetTexts[sheetTotalsBText]);
        artHint(c, owners, -15.0f, -11.3f, alignLeft, "[Q] ABANDON    [ESC] QUIT");
        ok &= artSpriteFromCanvas(context, sprite, c, fullView);
    }
    return ok;
}

// Stops at the first group that fails, so the later groups are then not written; within prompts,
// helpPages and scoreSheets the &= calls carry on after a failure.
bool bowlingPageArt(const MediaContext& context) {
    return logo(context) && prompts(context) && helpPages(context) && scoreSheets(context);
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_art_pages, bowlingPageArt);

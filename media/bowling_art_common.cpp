// The shared pieces of the bowling game's 2-D art and the writer of its sprite files.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/bowling_art.h"
#include "media/sprite_writer.h"

namespace {

// The slash stays on the folder so a file name can be appended directly: "AlleysMap/02/TourWrite"
// gives "AlleysMap/02/". A path without a slash gives an empty string, which adds nothing in front
// of the name.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The counterpart of folderOf: joining the two results gives the original path back.
std::string baseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Writes a sprite as a pair of files, the .lha with the quad and the .png with the picture. The
// sprite name is relative to Tenvale_res/ and has no extension. The quad comes as a corner and a
// size, and is stored as two opposite corners.
bool artSpriteWrite(const MediaContext& context, const std::string& sprite, const ArtImage& picture,
                    LayoutRect quad) {
    // PNG keeps the alpha and stays small; no .jpg of the same name is ever written beside it.
    std::string textureName = baseOf(sprite) + ".png";
    // The sprite file stores the bare texture name, but its key is made from this full path. The
    // PNG must be written to the same path, or the key would belong to another file.
    std::string texturePath = "Tenvale_res/" + folderOf(sprite) + textureName;
    SpriteFile file;
    file.textureName = textureName;
    file.textureKey = spriteTextureKey(texturePath);
    spriteQuadAdd(file, quad.x, quad.y, quad.x + quad.width, quad.y + quad.height);
    // The && stops at the first failure: without the sprite file no PNG is encoded. If only the
    // PNG fails, the result is false but the sprite file has already been written.
    return spriteFileWrite(context, "Tenvale_res/" + sprite + ".lha", file) &&
           mediaWrite(context, texturePath, pngEncode(picture));
}

// One rectangle serves both as the crop and as the placement, so the picture appears exactly where
// it was drawn on the canvas.
bool artSpriteFromCanvas(const MediaContext& context, const std::string& sprite, const ArtCanvas& canvas,
                         LayoutRect quad) {
    return artSpriteWrite(context, sprite, cropPicture(canvas, quad), quad);
}

// One list for the whole program, created on the first call. It is returned by reference, so
// artLabel appends to the shared list and not to a copy.
std::vector<PaintedLabel>& paintedLabels() {
    static std::vector<PaintedLabel> labels;
    return labels;
}

// Draws the text once, then records it for each sprite listed, with the box its ink really covers.
// Text that leaves no ink is not recorded. Plain drawText calls bypass this record.
InkBox artLabel(ArtCanvas& c, const std::vector<std::string>& sprites, ArtFont font, float size, float x,
                float y, TextAlign align, Rgba colour, const char* text) {
    InkBox ink = drawText(c, font, size, x, y, align, colour, text);
    if (ink.any)
        for (const std::string& sprite : sprites) {
            // Replace a label drawn by an earlier run of the same family.
            auto& labels = paintedLabels();
            // An entry matches only if sprite, text and the ink's corner are all equal. On a match
            // the existing entry stays and no second one is added, so drawing the same picture
            // again does not grow the list.
            bool known = false;
            for (const PaintedLabel& l : labels)
                known |= l.sprite == sprite && l.text == text && l.box.x == ink.box.x && l.box.y == ink.box.y;
            if (!known)
                labels.push_back({sprite, text, ink.box});
        }
    return ink;
}

// The boards start half a step inside the left edge and are 1.2 apart. A rectangle 12 wide gets
// ten, at 0.6, 1.8 and so on up to 11.4.
void artBackdrop(ArtCanvas& c, LayoutRect r) {
    fillGradient(c, r, art::backdropTop, art::backdropBottom);
    // Faint lane boards running up the backdrop.
    for (float x = r.x + 0.6f; x < r.x + r.width; x += 1.2f)
        strokeLine(c, x, r.y, x, r.y + r.height, 0.03f, rgba(0x8fb0e0, 0.05f));
}

void artPanel(ArtCanvas& c, LayoutRect r) {
    fillRoundedRect(c, r, art::cornerRadius, rgba(0x13233d, 0.94f), rgba(0x0a1424, 0.94f));
    frameRoundedRect(c, r, art::cornerRadius, art::frameWidth * 0.75f, art::frameDim);
}

// Passing the same colour twice turns the gradient fill into a flat one.
void artPlate(ArtCanvas& c, LayoutRect r) {
    fillRoundedRect(c, r, 0.18f, art::plate, art::plate);
    frameRoundedRect(c, r, 0.18f, 0.05f, art::frameDim);
}

// Draws the body first, then chooses face, size and one or two lines for the text. An empty
// keyHint means no hint, but the pointer is read at once and must not be null.
void artButtonAt(ArtCanvas& c, const std::vector<std::string>& owners, LayoutRect r, const char* label,
                 const char* keyHint) {
    // The cap keeps small buttons from turning into discs: a 1 by 1 button gets at most 0.3.
    float radius = std::min(art::cornerRadius, std::min(r.width, r.height) * 0.3f);
    fillRoundedRect(c, r, radius, art::buttonTop, art::buttonBottom);
    // A sheen on the upper half.
    LayoutRect sheen = {r.x + 0.08f, r.y + r.height * 0.55f, r.width - 0.16f, r.height * 0.45f - 0.08f};
    // The sheen starts at 55 % of the height and ends 0.08 below the top, with the same 0.08 left
    // free on both sides, so it stays inside the frame.
    fillRoundedRect(c, sheen, radius * 0.8f, rgba(0xffffff, 0.16f), rgba(0xffffff, 0.02f));
    frameRoundedRect(c, r, radius, art::frameWidth, art::frame);
    float room = r.width - 0.5f;
    float size = std::min(art::labelSize * 1.15f, r.height * 0.45f);
    if (r.width < 1.5f) // the small - and + buttons
        size = r.height * 0.8f;
    std::string both = std::string(label) + "  " + keyHint;
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    // One line in the bold face, else in the condensed one; else the key hint on a line of its own.
    ArtFont font = fontSansBold;
    const char* line = *keyHint ? both.c_str() : label;
    if (textWidth(font, size, line) > room)
        font = fontCondensedBold;
    // Tall buttons always stack the hint under the label.
    bool twoLines =
        *keyHint && ((textWidth(font, size, line) > room && r.height >= 1.9f) || r.height >= 3.4f);
    // From a height of 3.4 the hint is always stacked; from 1.9 only if the condensed line is
    // still too wide; below that the text stays on one line. Once stacked, the label stands alone
    // and is shorter, so the bold face gets a new chance.
    if (twoLines)
        font = textWidth(fontSansBold, size, label) > room ? fontCondensedBold : fontSansBold;
    if (!twoLines) {
        float s = fittedSize(font, size, room, line);
        // Capitals are taken as 0.72 of the font size high, so the baseline lies 0.36 of the size
        // below the centre.
        float x = cx - textWidth(font, s, line) * 0.5f, y = cy - s * 0.36f;
        // The test reads the second character, so the label must hold at least one.
        if (!label[1] && !*keyHint) {
            // A sign ("-", "+") is centred by its own ink, not by the capitals' height.
            ArtCanvas scratch({-2 * s, -2 * s, 4 * s, 4 * s}, c.unit);
            // The trial is drawn on baseline 0, so the middle of its ink is the offset from
            // baseline to centre. Ink from 0.25 to 0.45 puts the baseline 0.35 below cy. It uses
            // drawText so that the trial never enters paintedLabels.
            InkBox ink = drawText(scratch, font, s, 0, 0, alignCentre, art::label, label);
            if (ink.any)
                y = cy - (ink.box.y + ink.box.height * 0.5f);
        }
        // Label and hint differ in colour and are drawn separately. The hint starts after the
        // width of the label plus two spaces, so together they fill the line that was measured and
        // centred.
        artLabel(c, owners, font, s, x, y, alignLeft, art::label, label);
        if (*keyHint)
            artLabel(c, owners, font, s, x + textWidth(font, s, (std::string(label) + "  ").c_str()), y,
                     alignLeft, art::accent, keyHint);
    } else {
        float s = fittedSize(font, size, room, label);
        // The hint follows the label at 85 % but stays between 0.55 and 0.62 before the width
        // check: a label of 0.7 gives 0.595, a label of 1.0 gives 0.62.
        float hint = std::max(0.55f, std::min(s * 0.85f, 0.62f));
        hint = fittedSize(fontSansBold, hint, room, keyHint);
        float gap = s * 0.28f;
        // This is the upper edge of the centred block of label, gap and hint. With s = 1 and hint
        // = 0.62 the block is about 1.446 high, so the baselines fall at about cy + 0.003 and cy -
        // 0.723.
        float top = cy + (s * 0.72f + gap + hint * 0.72f) * 0.5f;
        artLabel(c, owners, font, s, cx, top - s * 0.72f, alignCentre, art::label, label);
        artLabel(c, owners, fontSansBold, hint, cx, top - s * 0.72f - gap - hint * 0.72f, alignCentre,
                 art::accent, keyHint);
    }
}

void artButton(ArtCanvas& c, const std::vector<std::string>& owners, const LayoutHotspot& spot) {
    artButtonAt(c, owners, spot.rect, spot.label, spot.keyHint);
}

void artField(ArtCanvas& c, const std::vector<std::string>& owners, const LayoutHotspot& spot,
              bool tabRight) {
    LayoutRect r = spot.rect;
    fillRoundedRect(c, r, 0.25f, rgba(0x03070d, 0.97f), rgba(0x0b1422, 0.97f));
    frameRoundedRect(c, r, 0.25f, art::frameWidth, art::frame);
    // The caption sits on a tab over the top edge.
    float size = art::hintSize;
    std::string caption = spot.label;
    if (*spot.keyHint)
        caption += std::string("  ") + spot.keyHint;
    float w = textWidth(fontSansBold, size, caption.c_str());
    // The tab is w + 0.5 wide, so on the right it ends 0.25 before the corner, mirroring the left
    // case. That 0.25 is also the field's corner radius.
    float tabX = tabRight ? r.x + r.width - 0.25f - (w + 0.5f) : r.x + 0.25f;
    // The tab overlaps the field by 0.02 so that no gap shows between them.
    LayoutRect tab = {tabX, r.y + r.height - 0.02f, w + 0.5f, size * 1.05f};
    fillRoundedRect(c, tab, 0.15f, art::frame, art::frame);
    artLabel(c, owners, fontSansBold, size, tab.x + 0.25f, tab.y + size * 0.2f, alignLeft, rgba(0x0b1626),
             caption.c_str());
}

void artTrack(ArtCanvas& c, const std::vector<std::string>& owners, const LayoutHotspot& spot,
              bool vertical) {
    LayoutRect r = spot.rect;
    fillRoundedRect(c, r, 0.12f, rgba(0x02050a), rgba(0x08101c));
    frameRoundedRect(c, r, 0.12f, 0.05f, art::frameDim);
    // Ten scale marks.
    for (int i = 1; i < 10; i++) {
        // Marks 1 to 9 divide the track into ten equal parts, and the ends get none. The middle
        // mark is longer. They stand right of a vertical track and below a horizontal one.
        if (vertical) {
            float y = r.y + r.height * i / 10.0f;
            strokeLine(c, r.x + r.width + 0.05f, y, r.x + r.width + (i == 5 ? 0.3f : 0.18f), y, 0.04f,
                       art::frameDim);
        } else {
            float x = r.x + r.width * i / 10.0f;
            strokeLine(c, x, r.y - 0.05f, x, r.y - (i == 5 ? 0.3f : 0.18f), 0.04f, art::frameDim);
        }
    }
    // A track without a label is finished here, with its marks already drawn.
    if (!*spot.label)
        return;
    if (vertical) {
        // A vertical track has its caption below, held to a width of 2.1. A horizontal one has it
        // above, because its marks take the space below.
        float size = fittedSize(fontCondensedBold, art::hintSize, 2.1f, spot.label);
        artLabel(c, owners, fontCondensedBold, size, r.x + r.width * 0.5f, r.y - 0.25f - size * 0.75f,
                 alignCentre, art::caption, spot.label);
    } else {
        artLabel(c, owners, fontSansBold, art::hintSize, r.x + r.width * 0.5f, r.y + r.height + 0.28f,
                 alignCentre, art::caption, spot.label);
    }
}

void artHighlight(ArtCanvas& c, LayoutRect r) {
    glowRect(c, r, art::cornerRadius, 0.35f, rgba(0xffc04a, 0.85f));
    frameRoundedRect(c, r, art::cornerRadius, art::frameWidth * 1.6f, art::accent);
}

// The shadow goes first, slightly right and down, so the title covers it. Titles use drawText and
// are therefore not recorded in paintedLabels.
void artTitle(ArtCanvas& c, float x, float y, TextAlign align, const char* text) {
    drawText(c, fontSansBold, art::headingSize, x + 0.04f, y - 0.05f, align, rgba(0x000000, 0.6f), text);
    drawText(c, fontSansBold, art::headingSize, x, y, align, art::accent, text);
}

void artHint(ArtCanvas& c, const std::vector<std::string>& owners, float x, float y, TextAlign align,
             const char* text) {
    artLabel(c, owners, fontSansBold, art::hintSize, x, y, align, art::caption, text);
}

// Contact sheets of the bowling game's screens: each screen's sprite files, read back from the
// run tree, drawn at the places the screens put them (textures filtered as the engine's sprite
// pass filters them), the texts the code prints there with sample values set in the game font's
// own glyph sprites, and the hotspots outlined; one PNG per screen and display mode, a bare PNG
// without texts and outlines for the tests' pixel probes, and a manifest of what each sheet shows.
//     mediagen --contact-sheets RUN_TREE OUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/sprite_file.h"
#include "media/bowling_art.h"

namespace {

// The picture is scaled about its own origin, turned by rotation degrees counter-clockwise and
// then moved to x, y. The defaults leave it where its own vertices put it, which suits sprites cut
// from a full view, as those already hold view coordinates.
struct Placed {
    std::string sprite;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
};

// value is what gets printed; text gives the place, scale and alignment, and its sample is not
// read when drawing.
struct Printed {
    LayoutText text;
    std::string value;
    bool movesWithPointer = false; // printed where the pointer is: not held to a place
};

// index is the entry's number in the hotspot table of screen, which need not be the screen of this
// sheet: the parameters sheet also carries two spots of the aim table. An empty label means the
// table's own one.
struct SheetSpot {
    std::string screen;
    int index;
    LayoutRect rect;
    std::string label; // the button shown there when it is not the table's (a hub's OK)
};

// The order of sprites is the order of painting, so later entries cover earlier ones; just the
// cursor is held back until the texts are drawn.
struct Sheet {
    std::string name;
    std::vector<Placed> sprites;
    std::vector<SheetSpot> spots;
    std::vector<Printed> texts;
    bool over3d = false; // the 3-D view shows wherever the pictures leave it
};

// ---------------------------------------------------------------------------------------------
// Loading what the run tree holds.

std::vector<uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector rather than an error; ddsDecode turns
    // that away by its size check.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Uncompressed 32-bit DDS, top row first (the font atlas).
bool ddsDecode(const std::vector<uint8_t>& bytes, ArtImage* out) {
    // 128 bytes are the four of the magic word and the 124 of the header. The test comes first so
    // that the fixed offsets read below, up to byte 91, lie inside the file.
    if (bytes.size() < 128 || memcmp(bytes.data(), "DDS ", 4) != 0)
        return false;
    // Builds the number byte by byte, lowest first, so it does not depend on the machine's byte
    // order or on alignment; the casts keep the top byte from being shifted into a sign bit.
    auto u32 = [&](size_t at) {
        return (uint32_t)bytes[at] | (uint32_t)bytes[at + 1] << 8 | (uint32_t)bytes[at + 2] << 16 |
               (uint32_t)bytes[at + 3] << 24;
    };
    uint32_t h = u32(12), w = u32(16), bits = u32(88);
    // Accepts nothing but 32 bits per pixel and demands all the pixels of the top level; bytes
    // after them are ignored. The limit of 8192 keeps the size sum small: at most 268,435,456
    // bytes of pixels.
    if (bits != 32 || w == 0 || h == 0 || w > 8192 || h > 8192 || bytes.size() < 128 + (size_t)w * h * 4)
        return false;
    *out = ArtImage((int)w, (int)h);
    for (size_t i = 0; i < (size_t)w * h; i++) {
        const uint8_t* p = &bytes[128 + i * 4]; // B, G, R, A
        out->pixels[i] = {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f};
    }
    return true;
}

// ok turns true once both the geometry and the picture have been read. drawSprite skips a sprite
// without it, so one bad file leaves a gap in a sheet and does not stop the run.
struct LoadedSprite {
    bool ok = false;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> triangles;
    ArtImage texture;
};

class SpriteStore {
  public:
    explicit SpriteStore(std::string root) : root_(std::move(root)) {}
    // Loads a sprite on first use and hands out the stored entry after that. The reference stays
    // valid while others are loaded, because a std::map does not move its elements. A sprite that
    // failed stays stored too, so its message is printed once.
    const LoadedSprite& get(const std::string& sprite) {
        auto found = sprites_.find(sprite);
        if (found != sprites_.end())
            return found->second;
        LoadedSprite& s = sprites_[sprite];
        std::string path = root_ + "/Tenvale_res/" + sprite + ".lha";
        std::vector<uint8_t> bytes = readBytes(path);
        SpriteLayout layout;
        if (!spriteLayoutParse(bytes.data(), bytes.size(), &layout, nullptr)) {
            fprintf(stderr, "mediagen: contact sheet: cannot read %s\n", path.c_str());
            return s;
        }
        // Vertices and indices are copied out, since spriteLayoutFree ends the life of the
        // layout's own arrays; textureName is used before that call for the same reason.
        s.vertices.assign(layout.vertices, layout.vertices + layout.vertexCount);
        s.triangles.assign(layout.triangles, layout.triangles + layout.triangleCount * 3);
        // The picture's name is relative to the sprite file's folder. For fonts2/font_41 the
        // folder ends in Tenvale_res/fonts2/, the slash included.
        std::string folder = path.substr(0, path.rfind('/') + 1);
        std::vector<uint8_t> picture = readBytes(folder + layout.textureName);
        s.ok = pngDecode(picture, &s.texture) || ddsDecode(picture, &s.texture);
        if (!s.ok)
            fprintf(stderr, "mediagen: contact sheet: cannot read the picture of %s\n", path.c_str());
        spriteLayoutFree(&layout);
        return s;
    }

  private:
    std::string root_;
    std::map<std::string, LoadedSprite> sprites_;
};

// ---------------------------------------------------------------------------------------------
// Drawing as the engine's sprite pass draws: every triangle filled (no edge smoothing), the
// texture sampled bilinearly with clamped coordinates and no mip levels, blended by its alpha.

Rgba sampleBilinear(const ArtImage& t, float u, float v) {
    // Texel centres lie at half steps, hence the 0.5: on a texture 4 wide, u = 0.5 gives 1.5, an
    // even mix of texels 1 and 2.
    float x = u * t.width - 0.5f, y = v * t.height - 0.5f;
    // floor and not a plain cast, because x can go down to -0.5: that must give texel -1 with a
    // share of 0.5, which the clamp then maps to texel 0.
    int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
    float fx = x - x0, fy = y - y0;
    auto texel = [&](int i, int j) {
        i = i < 0 ? 0 : (i >= t.width ? t.width - 1 : i);
        j = j < 0 ? 0 : (j >= t.height ? t.height - 1 : j);
        return t.at(i, j);
    };
    Rgba a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1), d = texel(x0 + 1, y0 + 1);
    auto lerp = [](const Rgba& p, const Rgba& q, float f) {
        return Rgba{p.r + (q.r - p.r) * f, p.g + (q.g - p.g) * f, p.b + (q.b - p.b) * f,
                    p.a + (q.a - p.a) * f};
    };
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

void drawSprite(ArtImage& screen, const LoadedSprite& s, const Placed& p) {
    if (!s.ok)
        return;
    float angle = p.rotation * 3.14159265f / 180.0f, cs = std::cos(angle), sn = std::sin(angle);
    // Scales, turns, moves, then maps the view of 32 by 24 units to pixels. y is flipped, as the
    // view counts upwards and the image downwards: the view's centre lands at (320, 240) on a 640
    // by 480 screen.
    auto toScreen = [&](const SpriteVertex& v, float* sx, float* sy) {
        float x = v.x * p.scaleX, y = v.y * p.scaleY;
        float rx = x * cs - y * sn + p.x, ry = x * sn + y * cs + p.y;
        *sx = (rx + 16.0f) / 32.0f * screen.width;
        *sy = (12.0f - ry) / 24.0f * screen.height;
    };
    for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
        const SpriteVertex* v[3] = {&s.vertices[s.triangles[t]], &s.vertices[s.triangles[t + 1]],
                                    &s.vertices[s.triangles[t + 2]]};
        float x[3], y[3];
        for (int i = 0; i < 3; i++)
            toScreen(*v[i], &x[i], &y[i]);
        // Twice the signed area. Its sign depends on the winding and cancels out in the weights
        // below, so triangles of either winding are filled; a flat one is skipped, as its area is
        // the divisor.
        float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (std::fabs(area) < 1e-9f)
            continue;
        // Limits the search to the part of the triangle's box on the screen. A triangle wholly
        // outside leaves the range empty.
        int minX = std::max(0, (int)std::floor(std::min({x[0], x[1], x[2]})));
        int maxX = std::min(screen.width - 1, (int)std::ceil(std::max({x[0], x[1], x[2]})));
        int minY = std::max(0, (int)std::floor(std::min({y[0], y[1], y[2]})));
        int maxY = std::min(screen.height - 1, (int)std::ceil(std::max({y[0], y[1], y[2]})));
        for (int py = minY; py <= maxY; py++)
            for (int px = minX; px <= maxX; px++) {
                // Tests the pixel's centre. The three weights add up to 1 and say how near it is
                // to each corner; one below zero means the centre lies outside.
                float cx = px + 0.5f, cy = py + 0.5f;
                float w0 = ((x[1] - cx) * (y[2] - cy) - (x[2] - cx) * (y[1] - cy)) / area;
                float w1 = ((x[2] - cx) * (y[0] - cy) - (x[0] - cx) * (y[2] - cy)) / area;
                float w2 = 1 - w0 - w1;
                // Top-left fill rule, approximately: a pixel centre on a shared edge is drawn once.
                if (w0 < 0 || w1 < 0 || w2 < 0 || (w2 == 0 && t > 0))
                    continue;
                float u = w0 * v[0]->u + w1 * v[1]->u + w2 * v[2]->u;
                float vv = w0 * v[0]->v + w1 * v[1]->v + w2 * v[2]->v;
                blendOver(screen.at(px, py), sampleBilinear(s.texture, u, vv), 1.0f);
            }
    }
}

// The game's text drawing: each character's glyph sprite at the pen, the pen advancing by the
// glyph's width times the scale plus the spacing (the widths are all 1.0).
void drawPrinted(ArtImage& screen, SpriteStore& store, const Printed& p) {
    // Just the centred case needs the width; otherwise x is taken as the left edge. A text 8 wide
    // centred at 0 starts its pen at -4.
    float width = layoutTextWidth(p.text, (int)p.value.size());
    float pen = p.text.align == layoutCentred ? p.text.x - width * 0.5f : p.text.x;
    // unsigned char keeps codes above 127 positive, so they print as two hex digits and not as a
    // sign-extended number. The letter A becomes fonts2/font_41.
    for (unsigned char ch : p.value) {
        // A space has no glyph looked up but still moves the pen, which the column layouts of the
        // score rows rely on.
        if (ch != ' ') {
            char glyph[32];
            snprintf(glyph, sizeof glyph, "fonts2/font_%02x", ch);
            Placed place = {glyph, pen, p.text.y, p.text.scaleX, p.text.scaleY, 0};
            drawSprite(screen, store.get(glyph), place);
        }
        pen += layoutGlyphAdvance * p.text.scaleX + p.text.spacing;
    }
}

void outline(ArtImage& screen, LayoutRect r, Rgba colour) {
    auto px = [&](float x) { return (int)std::lround((x + 16.0f) / 32.0f * screen.width); };
    auto py = [&](float y) { return (int)std::lround((12.0f - y) / 24.0f * screen.height); };
    // r.y is the bottom edge, so the top row of pixels comes from r.y + height.
    int x0 = px(r.x), x1 = px(r.x + r.width), y0 = py(r.y + r.height), y1 = py(r.y);
    // Clips pixel by pixel, so a spot may reach past the view. A right edge at x = 16 maps to
    // column 640 of 640 and therefore is not drawn.
    auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < screen.width && y < screen.height)
            blendOver(screen.at(x, y), colour, 1.0f);
    };
    for (int x = x0; x <= x1; x++)
        dot(x, y0), dot(x, y1);
    for (int y = y0; y <= y1; y++)
        dot(x0, y), dot(x1, y);
}

// A checker where the 3-D view would show, so that holes are plain to see.
void viewBehind(ArtImage& screen) {
    // One square is one view unit: 20 pixels at a width of 640 and 32 at 1024. The pixels are
    // overwritten, so this has to come before the sprites.
    int cell = screen.width / 32;
    for (int y = 0; y < screen.height; y++)
        for (int x = 0; x < screen.width; x++)
            screen.at(x, y) = ((x / cell + y / cell) % 2) ? rgba(0x3a4a3a) : rgba(0x2a352a);
}

// ---------------------------------------------------------------------------------------------
// The screens as the game shows them.

Placed shown(const std::string& sprite) {
    return {sprite};
}

// A slider's bar at a value (fraction of its range), as the slider widget scales the bar sprite.
Placed sliderBar(LayoutRect slider, bool vertical, float fraction) {
    // The factor 10 treats the bar picture as 0.1 units across: a slider 6 wide gives a scale of
    // 60. The fraction then shortens just the running direction, so the bar grows from the
    // slider's left or bottom edge.
    Placed p = {"Slide", slider.x, slider.y, slider.width * 10, slider.height * 10, 0};
    if (vertical)
        p.scaleY *= fraction;
    else
        p.scaleX *= fraction;
    return p;
}

void addSpots(Sheet& s, const char* screen, const LayoutHotspot* spots, std::initializer_list<int> indices) {
    for (int i : indices)
        s.spots.push_back({screen, i, spots[i].rect, ""});
}

void addTexts(Sheet& s, const LayoutText* texts, std::initializer_list<int> indices) {
    for (int i : indices)
        s.texts.push_back({texts[i], texts[i].sample});
}

LayoutText bracketText(float x, float y) {
    return {x, y, bracketTextScale.x, bracketTextScale.y, 0, layoutLeft, ""};
}

void addText(Sheet& s, LayoutText text, const std::string& value, bool movesWithPointer = false) {
    s.texts.push_back({text, value, movesWithPointer});
}

// The head pin's spot and the others, across the lane and down the deck (metres).
const float pinSpotX[10] = {0, -0.152f, 0.152f, -0.304f, 0, 0.304f, -0.456f, -0.152f, 0.152f, 0.456f};
// Runs parallel to pinSpotX: index 0 is the head pin, 1 and 2 the second row, 3 to 5 the third and
// 6 to 9 the last, the rows 0.263 apart.
const float pinSpotDepth[10] = {0, 0.263f, 0.263f, 0.526f, 0.526f, 0.526f, 0.789f, 0.789f, 0.789f, 0.789f};

// Bit i of standing stands for the pin at index i. 0x3ff shows all ten; 0x3ff & ~0x11 clears bits
// 0 and 4, the head pin and the one straight behind it in the third row.
void addPinDiagram(Sheet& s, int standing) {
    for (int i = 0; i < 10; i++)
        if (standing & (1 << i))
            s.sprites.push_back({"SprPin", pinSpotX[i] * pinDiagramScale + pinDiagramCentre.x,
                                 pinSpotDepth[i] * pinDiagramScale + pinDiagramCentre.y, 1, 1, 0});
}

void addBallTexts(Sheet& s) {
    addTexts(s, aimTexts,
             {aimBall1Text, aimBall2Text, aimView0Text, aimView1Text, aimPounds0Text, aimKilograms0Text,
              aimFrameText});
}

// Two columns for each of the first nine frames and three for the tenth, 21 in all. A strike
// leaves its frame's first column blank, hence the pattern of space and X until the final XXX.
const char* const game300Marks = " X X X X X X X X XXXX";
// Three columns a frame for nine frames, then four for the tenth, whose leading space shifts 300
// into the wider last box.
const char* const game300Totals = " 30 60 90120150180210240270 300";
const char* const spareGameMarks = "9/9/9/9/9/9/9/9/9/9/9";
// A nine and a spare followed by a nine score 19 a frame, so the totals rise by 19 up to 190.
const char* const spareGameTotals = " 19 38 57 76 95114133152171 190";

std::vector<Sheet> screenSheets() {
    std::vector<Sheet> sheets;
    // The reference is good until the next add, since push_back may move the sheets. Each sheet is
    // therefore finished before another is begun.
    auto add = [&](const std::string& name) -> Sheet& {
        sheets.push_back(Sheet{});
        sheets.back().name = name;
        return sheets.back();
    };
    add("logo").sprites = {shown("logo")};
    add("pleasewait").sprites = {shown("PleaseWait")};
    add("abandon").sprites = {shown("AbandonGame")};
    for (const char* page : {"DynamicInstr", "ArcadeInstr", "ParamInstr"})
        add(std::string("help_") + page).sprites = {shown(page)};

    for (int variant = 0; variant < 2; variant++) {
        Sheet& s = add(variant ? "menu_guided" : "menu");
        s.sprites = {shown("IntroScrn1"),
                     shown("IntroScrn2"),
                     shown("IntroScrn3"),
                     shown("IntroScrn4"),
                     sliderBar(menuPcLevelSlider, false, 4.0f / 7.0f),
                     {"cursor", 4.0f, 2.0f}};
        addSpots(s, "menu", menuSpots,
                 {menuDifficultySpot, menuControllerSpot, menuGameModeSpot, menuHumansSpot,
                  menuPcLevelDownSpot, menuPcLevelUpSpot, menuPcLevelBarSpot, menuBallSetupSpot,
                  menuLaneSetupSpot, menuStatisticsSpot, menuLoadSpot, menuDynamicTutorialSpot,
                  menuArcadeTutorialSpot, menuStartSpot});
        addTexts(s, menuTexts, {menuMusicText, menuHumansText, menuPcLevelText});
        // The guided variant prints other texts for the difficulty, the controllers and the game
        // mode, so that both sets are seen against the same fields.
        if (variant)
            addTexts(s, menuTexts,
                     {menuDifficultyGuidedText, menuGuidedBallText, menuJoystickText, menuGamepadText,
                      menuModeUpperText, menuModeLowerText});
        else
            addTexts(s, menuTexts, {menuDifficultyText, menuMouseText, menuModeSingleText});
    }

    struct AimVariant {
        const char* name;
        const char* topLeft;
        const char* bottomLeft;
        int style; // 1 dynamic, 2 arcade
        bool preset;
    };
    const AimVariant aims[3] = {{"aim_dynamic", "LaunchBrd1Sm", "LaunchBrd3Sm", 1, true},
                                {"aim_presetoff", "LaunchBrd1Sh", "LaunchBrd3Sm", 1, false},
                                {"aim_arcade", "LaunchBrd1Ar", "LaunchBrd3Ar", 2, false}};
    for (const AimVariant& v : aims) {
        Sheet& s = add(v.name);
        s.over3d = true;
        s.sprites = {shown("LaunchBrd2"), shown("LaunchBrd4"), shown(v.topLeft), shown(v.bottomLeft)};
        addPinDiagram(s, 0x3ff & ~0x11);
        if (v.style == 1) {
            s.sprites.push_back(sliderBar(aimSpeedSlider, true, 4.0f / 6.0f));
            if (v.preset) {
                s.sprites.push_back(sliderBar(aimRevsZSlider, true, 0.5f));
                s.sprites.push_back(sliderBar(aimRevsYSlider, true, 0.25f));
            }
        }
        // A stroke under way: the pace bar and the aim arrow from the start point.
        s.sprites.push_back({"SpeedDrive", -4.5f, aimPaceBarY, 0.7f, 0.7f, 0});
        // The bar picture again, 0.05 wide and 9 long at these scales, leaning 12 degrees to the
        // left, since positive angles turn counter-clockwise.
        s.sprites.push_back({"Slide", -4.5f, aimPaceBarY, 0.5f, 10 * 9.0f, 12.0f});
        s.sprites.push_back({"cursor", -6.4f, 0.8f});
        addSpots(s, "aim", aimSpots,
                 {aimStyleSpot, aimBallBox0Spot, aimBallBox1Spot, aimArmingStripSpot, aimCorridorSpot});
        // Hotspots are listed just where the variant shows the control, so the manifest does not
        // claim a slider that the picture lacks.
        if (v.style == 1)
            addSpots(s, "aim", aimSpots, {aimPresetRevsSpot, aimSpeedSliderSpot});
        if (v.preset)
            addSpots(s, "aim", aimSpots, {aimRevsZSliderSpot, aimRevsYSliderSpot});
        addBallTexts(s);
        addTexts(s, aimTexts,
                 {aimNameText, aimGuidedHintText, aimPracticeText, aimTooSlowText, aimMouseSpeedText});
        if (v.style == 1) {
            addTexts(s, aimTexts, {aimSpeedText});
            if (v.preset)
                addTexts(s, aimTexts, {aimRevsZText, aimRevsYText});
            else {
                // With the preset off, the word takes the place of the two revs figures, printed
                // at the same places and scale.
                addText(s, aimTexts[aimRevsZText], "DYNAMIC");
                addText(s, aimTexts[aimRevsYText], "DYNAMIC");
            }
            addText(s, aimTexts[aimStyleText], "DYNAMIC");
        } else {
            addText(s, aimTexts[aimStyleText], "ARCADE");
        }
    }
    {
        Sheet& s = add("tutorial");
        s.over3d = true;
        s.sprites = {shown("LaunchBrd2"), shown("LaunchBrd4"), shown("LaunchBrd1Sh"), shown("LaunchBrd3Sm"),
                     sliderBar(aimSpeedSlider, true, 0.9f)};
        addPinDiagram(s, 0x3ff);
        const LayoutPlacement& a = tutorialArrowPresetPlace;
        s.sprites.push_back({"AprcArrow", a.x, a.y, a.scaleX, a.scaleY, tutorialArrowRotation});
        const LayoutPlacement& b = tutorialArrowStripPlace;
        s.sprites.push_back({"AprcArrow", b.x, b.y, b.scaleX, b.scaleY, tutorialArrowRotation});
        s.sprites.push_back({"cursor", -4.0f, -10.5f});
        addBallTexts(s);
        addTexts(s, aimTexts,
                 {aimSpeedText, aimNameText, aimTutorialTitleText, aimTutorialExampleText,
                  aimTutorialQuitText, aimTutorialSkipText});
        addText(s, aimTexts[aimStyleText], "DYNAMIC");
        addText(s, aimTexts[aimRevsZText], "DYNAMIC");
        addText(s, aimTexts[aimRevsYText], "DYNAMIC");
        // Marked as moving with the pointer: this sets the 1 in the text's manifest line, where
        // the others have 0.
        addText(s, aimTexts[aimTutorialClickText], "RIGHT CLICK", true);
    }
    for (int revsOff = 0; revsOff < 2; revsOff++) {
        Sheet& s = add(revsOff ? "parameters_revsoff" : "parameters");
        s.over3d = true;
        s.sprites = {shown("ParamLnc1"), shown("ParamLnc2"), shown("ParamLnc3"), shown("ParamLnc4")};
        addPinDiagram(s, 0x3ff);
        s.sprites.push_back(sliderBar(paramSpeedSlider, true, 4.0f / 6.0f));
        // With the revs off the disabled picture replaces the two rev sliders and the spin signs;
        // the speed slider stays in both.
        if (revsOff) {
            s.sprites.push_back(shown("RevsDisLgt"));
        } else {
            s.sprites.push_back(sliderBar(paramRevsZSlider, true, 0.5f));
            s.sprites.push_back(sliderBar(paramRevsYSlider, true, 0.2f));
            s.sprites.push_back({"SpinZPos", paramSpinZPlace.x, paramSpinZPlace.y});
            s.sprites.push_back({"SpinYNeg", paramSpinYPlace.x, paramSpinYPlace.y});
        }
        s.sprites.push_back({"AprcArrow", paramBoardCentreX, paramMarkerY, 1, 1, 0});
        if (revsOff) { // the cone shown: the hint lines go
            for (float side : {1.0f, -1.0f})
                s.sprites.push_back({"Slide", paramBoardCentreX + paramConeLineOffsetX, paramMarkerY,
                                     paramConeLineScale.scaleX, paramConeLineScale.scaleY, side * 1.5f});
        }
        s.sprites.push_back({"cursor", -12.6f, -9.4f});
        addSpots(s, "parameters", paramSpots,
                 {paramSpeedSliderSpot, paramRevsZSliderSpot, paramRevsYSliderSpot, paramRevsOffSpot,
                  paramSpinSideSpot, paramLaunchSpot, paramDynamicSpot, paramLaneSpot,
                  paramReleaseBoardSpot});
        // The table gives this rectangle's x relative to the marker, so it is shifted to where the
        // sheet draws the marker. It goes in by hand because addSpots copies the table's rectangle
        // as it stands.
        LayoutRect grab = paramSpots[paramMarkerGrabSpot].rect;
        grab.x += paramBoardCentreX;
        s.spots.push_back({"parameters", paramMarkerGrabSpot, grab, ""});
        addSpots(s, "aim", aimSpots, {aimBallBox0Spot, aimBallBox1Spot});
        addBallTexts(s);
        addTexts(s, paramTexts,
                 {paramSpeedText, paramRevsZText, paramRevsYText, paramSpinSideText, paramNameText,
                  paramGuidedHintText});
        if (!revsOff)
            addTexts(s, paramTexts, {paramHint1Text, paramHint2Text, paramHint3Text});
    }
    {
        Sheet& s = add("throw");
        s.over3d = true;
        s.sprites = {{"SpinZPos", throwSpinZPlace.x, throwSpinZPlace.y},
                     {"SpinYNeg", throwSpinYPlace.x, throwSpinYPlace.y}};
        addTexts(s, aimTexts, {throwCaptionText, throwHudLineText, throwScoreHintText});
    }
    // Four sheets: one or two bowlers, under way or finished. The finished ones alone have the
    // exit picture with its hotspot, and the final text in place of the one for continuing.
    for (int board = 1; board <= 2; board++) {
        for (int final = 0; final < 2; final++) {
            Sheet& s = add("scoresheet" + std::to_string(board) + (final ? "_final" : ""));
            s.sprites = {shown("scoreboard" + std::to_string(board))};
            if (final)
                s.sprites.push_back(
                    {"ExitSpr", sheetSpots[sheetExitSpot].rect.x, sheetSpots[sheetExitSpot].rect.y});
            if (final)
                addSpots(s, "scoresheet", sheetSpots, {sheetExitSpot});
            if (board == 2) {
                addTexts(s, sheetTexts, {sheetNameAText});
                addText(s, sheetTexts[sheetMarksAText], game300Marks);
                addText(s, sheetTexts[sheetTotalsAText], game300Totals);
            }
            addTexts(s, sheetTexts, {sheetNameBText});
            addText(s, sheetTexts[sheetMarksBText], spareGameMarks);
            addText(s, sheetTexts[sheetTotalsBText], spareGameTotals);
            addTexts(s, sheetTexts, {final ? sheetFinalText : sheetContinueText});
            s.sprites.push_back({"cursor", 11.0f, -9.0f});
        }
    }
    {
        // The lights come after the screens they lie on, or these would cover them. With over3d
        // set, the checker shows through the hole of the ball window.
        Sheet& s = add("ballsetup");
        s.over3d = true;
        s.sprites = {shown("BlCusScrn1"),
                     shown("BlCusScrn2"),
                     shown("BlCusScrn3"),
                     shown("Ball1Light"),
                     shown("Plr2Light"),
                     sliderBar(setupUpperSlider, false, 11.0f / 12.0f),
                     sliderBar(setupLowerSlider, false, 0.5f),
                     {"cursor", -6.0f, 5.0f}};
        addSpots(s, "ballsetup", ballSetupSpots,
                 {ballSetupBall0Spot, ballSetupBall1Spot, ballSetupPlayer1Spot, ballSetupPlayer2Spot,
                  ballSetupPlayer3Spot, ballSetupPlayer4Spot, ballSetupSkinSpot, ballSetupWeightDownSpot,
                  ballSetupWeightUpSpot, ballSetupWeightDefaultSpot, ballSetupWeightBarSpot,
                  ballSetupFrictionDownSpot, ballSetupFrictionUpSpot, ballSetupFrictionDefaultSpot,
                  ballSetupFrictionBarSpot, ballSetupOkSpot});
        addTexts(s, ballSetupTexts,
                 {ballSetupWeightText, ballSetupFrictionText, ballSetupSkinText, ballSetupFooterText});
    }
    {
        Sheet& s = add("lanesetup");
        s.sprites = {shown("LaneCusScrn"),
                     shown("ChTrLight"),
                     sliderBar(setupUpperSlider, false, 0.12f),
                     sliderBar(setupLowerSlider, false, 0.56f),
                     {"cursor", 9.0f, 6.0f}};
        addSpots(s, "lanesetup", laneSetupSpots,
                 {laneSetupRandomSpot, laneSetupFlatSpot, laneSetupChristmasTreeSpot,
                  laneSetupReverseBlockSpot, laneSetupBlockSpot, laneSetupOiledDownSpot, laneSetupOiledUpSpot,
                  laneSetupOiledDefaultSpot, laneSetupOiledBarSpot, laneSetupDryDownSpot, laneSetupDryUpSpot,
                  laneSetupDryDefaultSpot, laneSetupDryBarSpot, laneSetupOkSpot});
        addTexts(s, laneSetupTexts, {laneSetupOiledText, laneSetupDryText, laneSetupRandomText});
    }
    for (int circuit = 0; circuit < 2; circuit++) {
        for (int humans = 0; humans < 2; humans++) {
            Sheet& s = add(std::string("elimination") + (humans ? "_humans" : "_computers") +
                           (circuit ? "_circuit" : ""));
            s.sprites = {shown("ElimTourBk")};
            if (circuit)
                s.sprites.push_back(shown("AlleysMap/02/TourWrite"));
            // Places the button's picture at its hotspot's lower left corner and lists the hotspot
            // with it, so the two cannot get out of step.
            auto place = [&](const char* sprite, int spot) {
                s.sprites.push_back({sprite, elimSpots[spot].rect.x, elimSpots[spot].rect.y});
                addSpots(s, "elimination", elimSpots, {spot});
            };
            if (humans) {
                place("PlaySpr", elimPlaySpot);
                place("TrySpr1", elimTry1Spot);
                place("TrySpr2", elimTry2Spot);
            } else {
                place("WatchSpr", elimWatchSpot);
                place("SkipSpr", elimSkipSpot);
                addTexts(s, elimTexts, {elimVersusText});
            }
            addSpots(s, "elimination", elimSpots, {elimSaveSpot});
            for (int col = 0; col < bracketColumnCount; col++) {
                // Each column has its own line count and step, and its lines run down from firstY.
                // The first column gets a long name in capital letters, the later ones a row of
                // dots.
                const LayoutBracketColumn& b = bracketColumns[col];
                for (int i = 0; i < b.lines; i++) {
                    float y = b.firstY - b.step * i;
                    addText(s, bracketText(b.scoreX, y), "300");
                    addText(s, bracketText(b.nameX, y), col ? ".............." : "MMMMMMMMMMMMMMMM");
                }
            }
            addTexts(s, elimTexts,
                     {elimCaptionText, elimNameAText, elimNameBText, elimAverageAText, elimAverageBText,
                      elimUnsavedText, elimWinnerText, elimFooterText});
            s.sprites.push_back({"cursor", 1.0f, -8.0f});
        }
    }
    for (int circuit = 0; circuit < 2; circuit++) {
        for (int humans = 0; humans < 2; humans++) {
            Sheet& s = add(std::string("cumulative") + (humans ? "_humans" : "_computers") +
                           (circuit ? "_circuit" : ""));
            s.sprites = {shown("CumTourBk")};
            if (circuit)
                s.sprites.push_back(shown("AlleysMap/03/TourWrite"));
            auto place = [&](const char* sprite, int spot) {
                s.sprites.push_back({sprite, cumSpots[spot].rect.x, cumSpots[spot].rect.y});
                addSpots(s, "cumulative", cumSpots, {spot});
            };
            if (humans) {
                place("PlaySpr", cumPlaySpot);
                place("TrySpr1", cumTrySpot);
            } else {
                place("WatchSpr", cumWatchSpot);
                place("SkipSpr", cumSkipSpot);
            }
            addSpots(s, "cumulative", cumSpots, {cumSaveSpot});
            addTexts(s, cumTexts,
                     {cumHeaderText, cumNameText, cumOrderHeader1Text, cumOrderHeader2Text, cumUnsavedText,
                      cumFooterText});
            for (int k = 0; k < 16; k++) {
                // A copy, so moving it down for line k leaves the layout table's entry untouched.
                LayoutText line = cumTexts[cumStandingsText];
                line.y -= cumStandingsStep * k;
                addText(s, line, line.sample);
                LayoutText order = cumTexts[cumOrderText];
                order.y -= cumOrderStep * k;
                addText(s, order, order.sample);
            }
            s.sprites.push_back({"cursor", 11.0f, -6.0f});
        }
    }
    {
        Sheet& s = add("cumulative_finished");
        s.sprites = {shown("CumTourBk"),
                     {"OkSpr", cumSpots[cumPlaySpot].rect.x, cumSpots[cumPlaySpot].rect.y}};
        // On the finished sheet the OK picture takes the play button's place. The hotspot stays
        // the play one, so its label is overridden with that of the single game's OK spot.
        s.spots.push_back(
            {"cumulative", cumPlaySpot, cumSpots[cumPlaySpot].rect, singleSpots[singleOkSpot].label});
        addSpots(s, "cumulative", cumSpots, {cumSaveSpot});
        addTexts(s, cumTexts, {cumHeaderText, cumWinnerText, cumWinsText, cumTournamentText, cumFooterText});
    }
    {
        Sheet& s = add("singlegame");
        s.sprites = {shown("BackGround"),
                     {"OkSpr", singleSpots[singleOkSpot].rect.x, singleSpots[singleOkSpot].rect.y},
                     {"cursor", 0.5f, -8.0f}};
        addSpots(s, "singlegame", singleSpots, {singleOkSpot});
        addTexts(
            s, singleTexts,
            {singleNameAText, singleVersusText, singleNameBText, singleAverageAText, singleAverageBText});
    }
    {
        Sheet& s = add("selection");
        s.sprites = {shown("BackGround"), shown("ChPlButtons"), shown("ChPlTwo"), {"cursor", 2.0f, -2.0f}};
        addSpots(s, "selection", selectSpots,
                 {selectPlayer1Spot, selectPlayer2Spot, selectPlayer3Spot, selectPlayer4Spot});
        addTexts(s, selectTexts, {selectTitle1Text, selectTitle2Text});
    }
    {
        Sheet& s = add("slots");
        s.sprites = {shown("LoadSaveBk"), {"cursor", 3.0f, 2.5f}};
        for (int k = 0; k < saveSlotCount; k++)
            s.spots.push_back({"slots", k, slotSpots[k].rect, ""});
        addTexts(s, slotTexts, {slotHeaderText, slotPromptText, slotExitText});
        for (int k = 0; k < saveSlotCount; k++) {
            LayoutText line = slotTexts[slotListLineText];
            line.y -= slotLineStep * k;
            addText(s, line, k % 3 == 2 ? "NULL" : line.sample);
        }
    }
    {
        Sheet& s = add("statistics");
        s.sprites = {shown("PlStats")};
        addTexts(s, statsTexts, {statsFooterText});
        // Twenty lines at the same step as the twenty rows striped by statisticsPages; the two
        // loops have to agree.
        for (int k = 0; k < 20; k++) {
            LayoutText line = statsTexts[statsLineText];
            line.y -= statsLineStep * k;
            addText(s, line, line.sample);
        }
    }
    {
        Sheet& s = add("circuitstats");
        s.sprites = {shown("CircuitStats")};
        addTexts(s, statsTexts, {circuitFooterText});
        for (int k = 0; k < 20; k++) {
            LayoutText line = statsTexts[circuitLineText];
            line.y -= circuitLineStep * k;
            addText(s, line, line.sample);
        }
    }
    {
        Sheet& s = add("overlay");
        s.sprites = {shown("TourDetail")};
        addTexts(s, overlayTexts,
                 {overlayDifficultyText, overlayPcLevelText, overlayPatternText, overlayOiledText,
                  overlayDryText, overlayArcadeText});
        for (int k = 0; k < 16; k++) {
            LayoutText line = overlayTexts[overlayBallText];
            line.y -= overlayBallStep * k;
            addText(s, line, k % 2 ? "         100% *" : "        16.0  ");
        }
    }
    for (int e = 0; e < 4; e++) {
        char name[64];
        // The folders run two ahead of e: circuit_event1 shows AlleysMap/02 and circuit_event4
        // shows AlleysMap/05.
        snprintf(name, sizeof name, "AlleysMap/%02d/TourScreen", e + 2);
        add("circuit_event" + std::to_string(e + 1)).sprites = {shown(name)};
    }
    return sheets;
}

// ---------------------------------------------------------------------------------------------

LayoutRect placedBox(const LayoutRect& box, const Placed& p) {
    // Scales about the sprite's origin and moves, as drawSprite does, but knows nothing of
    // rotation; contactSheets therefore asks it just for unturned sprites.
    return {p.x + box.x * p.scaleX, p.y + box.y * p.scaleY, box.width * p.scaleX, box.height * p.scaleY};
}

int contactSheets(int argc, char** argv) {
    // argv holds just what follows the option, so the run tree is argv[0]. The exit codes are 2
    // for wrong usage, 1 for a failure and 0 for success.
    if (argc != 2) {
        fprintf(stderr, "usage: mediagen --contact-sheets RUN_TREE OUT_FOLDER\n");
        return 2;
    }
    std::string root = argv[0], out = argv[1];
    // Drawing the art again registers its labels; the files it writes are unchanged.
    MediaContext context{"tenvale", root};
    if (!mediaRunFamilies(context, "bowling_art"))
        return 1;
    std::error_code error;
    std::filesystem::create_directories(out, error);
    // Made after the art has been drawn, so the sprites it reads are those just written, and
    // shared by all sheets so that each sprite is loaded once.
    SpriteStore store(root);
    std::string manifest;
    char line[512];
    bool ok = true;
    for (const Sheet& sheet : screenSheets()) {
        manifest += "sheet " + sheet.name + "\n";
        for (const Placed& p : sheet.sprites) {
            // Labels follow the line of the sprite they are painted on. In the label, spot and
            // text lines the free text comes last, as it may contain spaces.
            snprintf(line, sizeof line, "sprite %s %g %g %g %g %g\n", p.sprite.c_str(), p.x, p.y, p.scaleX,
                     p.scaleY, p.rotation);
            manifest += line;
            if (p.rotation != 0)
                continue;
            for (const PaintedLabel& label : paintedLabels())
                if (label.sprite == p.sprite) {
                    LayoutRect b = placedBox(label.box, p);
                    snprintf(line, sizeof line, "label %g %g %g %g %s\n", b.x, b.y, b.width, b.height,
                             label.text.c_str());
                    manifest += line;
                }
        }
        for (const SheetSpot& s : sheet.spots) {
            snprintf(line, sizeof line, "spot %s %d %g %g %g %g %s\n", s.screen.c_str(), s.index, s.rect.x,
                     s.rect.y, s.rect.width, s.rect.height, s.label.c_str());
            manifest += line;
        }
        for (const Printed& t : sheet.texts) {
            LayoutRect b = layoutTextBox(t.text, t.value.c_str());
            snprintf(line, sizeof line, "text %d %g %g %g %g %s\n", t.movesWithPointer ? 1 : 0, b.x, b.y,
                     b.width, b.height, t.value.c_str());
            manifest += line;
        }
        // Both modes have the 4 to 3 shape of the 32 by 24 view, so units are square: 20 pixels
        // each at 640 by 480 and 32 at 1024 by 768.
        for (int mode = 0; mode < 2; mode++) {
            int width = mode ? 1024 : 640, height = mode ? 768 : 480;
            // Gets the sprites alone, without checker, texts, cursor or outlines, so a probe reads
            // the pictures' own pixels.
            ArtImage bare(width, height);
            for (const Placed& p : sheet.sprites)
                if (p.sprite != "cursor")
                    drawSprite(bare, store.get(p.sprite), p);
            ArtImage screen(width, height, rgba(0x000000));
            if (sheet.over3d)
                viewBehind(screen);
            // The layers go on in this order: the ground, the sprites without the cursor, the
            // texts, the cursor, and last the outlines, which nothing then hides.
            for (const Placed& p : sheet.sprites)
                if (p.sprite != "cursor")
                    drawSprite(screen, store.get(p.sprite), p);
            for (const Printed& t : sheet.texts)
                drawPrinted(screen, store, t);
            for (const Placed& p : sheet.sprites)
                if (p.sprite == "cursor")
                    drawSprite(screen, store.get(p.sprite), p);
            for (const SheetSpot& s : sheet.spots)
                outline(screen, s.rect, rgba(0xff30ff, 0.8f));
            std::string stem =
                out + "/" + sheet.name + "_" + std::to_string(width) + "x" + std::to_string(height);
            MediaContext sheetsContext{"tenvale", out};
            // ok gathers the result of every write, and the loop goes on after a failure: the
            // remaining sheets and the manifest are still attempted.
            ok &= mediaWrite(sheetsContext,
                             sheet.name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png",
                             pngEncode(screen, 2));
            // The bare picture is written once a sheet, at the larger size.
            if (mode)
                ok &= mediaWrite(sheetsContext, sheet.name + "_bare.png", pngEncode(bare, 2));
            (void)stem;
        }
    }
    ok &= mediaWriteText(MediaContext{"tenvale", out}, "sheets.txt", manifest);
    return ok ? 0 : 1;
}

} // namespace

MEDIA_TOOL("--contact-sheets", "RUN_TREE OUT_FOLDER", contact_sheets, contactSheets);

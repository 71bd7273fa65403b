// The bowling game's 2-D art against its layout table: every hotspot sits on a labelled, opaque
// part of its screen's pictures, no printed text falls on painted label text, the placed sprites
// have their origins where the screens expect them, every picture has its own texture key and a
// short enough name, and the score sheets' boxes hold a 300 game and three-digit totals.
// Pictures are probed on the bare contact sheets (1024 x 768, sprites only, alpha kept).
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bowling/layout.h"
#include "engine/sprite_file.h"

namespace {

// Both paths come from macros that the build has to define as strings. The first folder holds the
// sheets.txt manifest and the _bare.png pictures, the second the Tenvale_res tree with the sprite
// files.
const std::string sheetsDir = CONTACT_SHEETS_DIR;
const std::string runTree = TENVALE_RUN_TREE;

// A file that can't be opened gives an empty vector and no error, so callers test for emptiness or
// let the parser refuse the data. Binary mode keeps the bytes as they are on every platform.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Four bytes a pixel, rows packed from the top down. at() checks no bounds, so callers clamp their
// coordinates first; the cast to size_t does the row product in the wider type.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};

bool readPng(const std::string& path, Image* out) {
    png_image image;
    // libpng's simplified reader requires the structure to be zeroed, with the version set, before
    // the first call.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format has to be set between the two reading steps: the header is known by now, and both
    // PNG_IMAGE_SIZE and the final read depend on it. A 1024 x 768 sheet takes 1024 x 768 x 4 =
    // 3145728 bytes.
    image.format = PNG_FORMAT_RGBA;
    out->width = (int)image.width;
    out->height = (int)image.height;
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, which is the layout at() counts on.
    return png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
}

// A view point on the 1024 x 768 sheets.
const uint8_t* probe(const Image& image, float x, float y) {
    // The view is 32 units wide and 24 high with its origin in the middle, so one unit is 32
    // pixels. x = 0 falls on column 512; x = 16 would be column 1024 and is clamped to 1023. y
    // grows upwards while rows grow downwards, hence 12 - y.
    int px = std::min(image.width - 1, std::max(0, (int)std::floor((x + 16.0f) * image.width / 32.0f)));
    int py = std::min(image.height - 1, std::max(0, (int)std::floor((12.0f - y) * image.height / 24.0f)));
    return image.at(px, py);
}

float alphaAt(const Image& image, float x, float y) {
    return probe(image, x, y)[3] / 255.0f;
}

// Brightness is multiplied by alpha, so a see-through pixel counts as dark whatever its colour.
// Checks that need a dark but solid background must therefore test alphaAt as well.
float lightnessAt(const Image& image, float x, float y) {
    const uint8_t* p = probe(image, x, y);
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f * (p[3] / 255.0f);
}

// x and y are the lower-left corner, with y upwards. contains() includes the edges, while
// overlaps() is strict, so boxes that only touch do not overlap. shrunk(d) takes d off every side,
// so 2d off the width and the height.
struct Box {
    float x, y, w, h;
    float cx() const { return x + w * 0.5f; }
    float cy() const { return y + h * 0.5f; }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    Box shrunk(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box grown(float dx, float dy) const { return {x - dx, y - dy, w + 2 * dx, h + 2 * dy}; }
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

struct SheetSpotEntry {
    std::string screen;
    int index;
    Box rect;
    std::string label; // the button shown when it is not the table's
};

// A text that moves with the pointer has no fixed place, so the checks of texts against labels and
// frame lines pass over it.
struct SheetText {
    bool movesWithPointer;
    Box box;
    std::string value;
};

struct SheetLabel {
    Box box;
    std::string text;
};

struct SheetSprite {
    std::string name;
    float x, y, scaleX, scaleY, rotation;
};

// One block of the manifest: a "sheet" line and the lines after it up to the next one. The name is
// also the stem of the picture's file, as name + "_bare.png".
struct Sheet {
    std::string name;
    std::vector<SheetSprite> sprites;
    std::vector<SheetSpotEntry> spots;
    std::vector<SheetText> texts;
    std::vector<SheetLabel> labels;
};

// After the last number the stream stands on the space before the remaining words; substr(1) drops
// that one space. An empty rest is returned as it is, because substr(1) of an empty string throws.
std::string restOf(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    return rest.empty() ? rest : rest.substr(1);
}

// The manifest is parsed on the first call and kept, so later calls return the same list and
// references into it stay valid. A missing manifest gives an empty list, which the first sheet
// test reports.
const std::vector<Sheet>& sheets() {
    static std::vector<Sheet> all = [] {
        std::vector<Sheet> list;
        std::ifstream in(sheetsDir + "/sheets.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "sheet") {
                list.push_back({});
                words >> list.back().name;
            } else if (list.empty()) {
                // Lines before the first "sheet" line have no owner and are dropped; without this
                // branch the ones below would call back() on an empty vector.
                continue;
            } else if (kind == "sprite") {
                SheetSprite s;
                words >> s.name >> s.x >> s.y >> s.scaleX >> s.scaleY >> s.rotation;
                list.back().sprites.push_back(s);
            } else if (kind == "spot") {
                SheetSpotEntry s;
                // For example, "spot s 2 1 -3 4 1 TRY AGAIN" gives screen s, hotspot 2, a 4 by 1
                // box with its corner at 1, -3 and the label TRY AGAIN. Without trailing words the
                // label stays empty and the table's own label is used.
                words >> s.screen >> s.index >> s.rect.x >> s.rect.y >> s.rect.w >> s.rect.h;
                s.label = restOf(words);
                list.back().spots.push_back(s);
            } else if (kind == "text") {
                SheetText t;
                int moves;
                words >> moves >> t.box.x >> t.box.y >> t.box.w >> t.box.h;
                t.movesWithPointer = moves != 0;
                t.value = restOf(words);
                list.back().texts.push_back(t);
            } else if (kind == "label") {
                SheetLabel l;
                words >> l.box.x >> l.box.y >> l.box.w >> l.box.h;
                l.text = restOf(words);
                list.back().labels.push_back(l);
            }
        }
        return list;
    }();
    return all;
}

// The result points into the layout table itself, or is nullptr for a name the table does not
// have.
const LayoutScreen* screenNamed(const std::string& name) {
    for (const LayoutScreen& s : layoutScreens)
        if (name == s.name)
            return &s;
    return nullptr;
}

TEST(BowlingArtSheets, EveryScreenWithHotspotsHasASheetShowingEachOfThem) {
    ASSERT_FALSE(sheets().empty()) << "no manifest in " << sheetsDir;
    // A set, since one hotspot may be shown on several sheets. The first loop goes from the sheets
    // to the table and collects what it meets; the second goes from the table back and finds the
    // hotspots nobody showed.
    std::set<std::pair<std::string, int>> shown;
    for (const Sheet& sheet : sheets())
        for (const SheetSpotEntry& s : sheet.spots) {
            shown.insert({s.screen, s.index});
            const LayoutScreen* screen = screenNamed(s.screen);
            // These two are asserts because the next lines use the pointer and the index; going on
            // after a failure would read outside the table.
            ASSERT_NE(screen, nullptr) << s.screen;
            ASSERT_LT(s.index, screen->spotCount);
            LayoutRect r = screen->spots[s.index].rect;
            // The sheet shows the table's rectangle (the marker's grab box moves with the marker).
            bool moves = s.screen == "parameters" && s.index == paramMarkerGrabSpot;
            // Only x is free for the marker's grab box. Its y, width and height still have to
            // equal the table's.
            if (!moves) {
                EXPECT_FLOAT_EQ(s.rect.x, r.x) << sheet.name << " " << s.screen << " " << s.index;
            }
            EXPECT_FLOAT_EQ(s.rect.y, r.y);
            EXPECT_FLOAT_EQ(s.rect.w, r.width);
            EXPECT_FLOAT_EQ(s.rect.h, r.height);
        }
    for (const LayoutScreen& screen : layoutScreens)
        for (int i = 0; i < screen.spotCount; i++)
            EXPECT_TRUE(shown.count({screen.name, i}))
                << screen.name << " hotspot " << i << " (" << screen.spots[i].label << ") is on no sheet";
}

TEST(BowlingArtSheets, HotspotsSitOnLabelledOpaqueParts) {
    for (const Sheet& sheet : sheets()) {
        if (sheet.spots.empty())
            continue;
        Image image;
        ASSERT_TRUE(readPng(sheetsDir + "/" + sheet.name + "_bare.png", &image)) << sheet.name;
        for (const SheetSpotEntry& s : sheet.spots) {
            const LayoutHotspot& spot = screenNamed(s.screen)->spots[s.index];
            std::string what = sheet.name + ": " + spot.label;
            const Box& r = s.rect;
            if (spot.kind == layoutWindow) {
                // A frame round a hole the 3-D view shows through.
                float mx = r.cx(), my = r.cy();
                // The four points lie 0.03 units, about one pixel, inside the middle of each edge,
                // where the frame must be solid. The centre must be clear for the 3-D view.
                for (auto [x, y] : {std::pair{mx, r.y + 0.03f},
                                    {mx, r.y + r.h - 0.03f},
                                    {r.x + 0.03f, my},
                                    {r.x + r.w - 0.03f, my}})
                    EXPECT_GT(alphaAt(image, x, y), 0.5f) << what << " frame at " << x << ", " << y;
                EXPECT_LT(alphaAt(image, mx, my), 0.1f) << what << " is not a window";
            } else {
                // A 5 by 5 grid from 0.15 to 0.85 of each side (0.15 + 0.175 x 4 = 0.85), so the
                // outer border and any rounded corners are not probed.
                for (int i = 0; i < 5; i++)
                    for (int j = 0; j < 5; j++) {
                        float x = r.x + r.w * (0.15f + 0.175f * i), y = r.y + r.h * (0.15f + 0.175f * j);
                        EXPECT_GT(alphaAt(image, x, y), 0.9f)
                            << what << " is see-through at " << x << ", " << y;
                    }
            }
            // A button carries its label; a field, track or window has its caption next to it or
            // the code's own text in it.
            bool labelled = false;
            // A label counts when its centre lies in this box. For a button that is the hotspot
            // itself; for other kinds the box reaches 0.3 units further sideways and 1.3 up and
            // down, to take in a caption beside, above or below.
            Box near = spot.kind == layoutButton ? r : r.grown(0.3f, 1.3f);
            for (const SheetLabel& l : sheet.labels)
                labelled |= near.contains(l.box.cx(), l.box.cy());
            if (spot.kind != layoutButton)
                for (const SheetText& t : sheet.texts)
                    labelled |= r.contains(t.box.cx(), t.box.y + t.box.h * 0.5f);
            EXPECT_TRUE(labelled) << what << " has no label";
            if (spot.kind == layoutButton) {
                // Every word of the button's label is painted on it (a narrow button stacks them).
                std::string painted = " ";
                for (const SheetLabel& l : sheet.labels)
                    if (r.contains(l.box.cx(), l.box.cy()))
                        painted += l.text + " ";
                // The sheet's own label wins over the table's, for a place where another button is
                // shown.
                std::istringstream words(s.label.empty() ? spot.label : s.label);
                std::string word;
                // The spaces round each word force whole-word matches: " PLAY AGAIN " contains "
                // PLAY " but not " LAY ". The order of the words on the button does not matter.
                while (words >> word)
                    EXPECT_NE(painted.find(" " + word + " "), std::string::npos)
                        << what << ": the button does not show \"" << word << "\"";
            }
        }
    }
}

TEST(BowlingArtSheets, PrintedTextsMissPaintedLabels) {
    // Counts the pairs compared, so a manifest without texts or labels fails at the end instead of
    // passing with nothing checked.
    int checked = 0;
    for (const Sheet& sheet : sheets())
        for (const SheetText& t : sheet.texts) {
            if (t.movesWithPointer)
                continue;
            // Text and label each lose 0.03 units a side, so boxes that cut into each other by up
            // to 0.06, about two pixels, still pass.
            Box text = t.box.shrunk(0.03f);
            for (const SheetLabel& l : sheet.labels) {
                EXPECT_FALSE(text.overlaps(l.box.shrunk(0.03f)))
                    << sheet.name << ": \"" << t.value << "\" at " << t.box.x << ", " << t.box.y
                    << " lies on \"" << l.text << "\"";
                checked++;
            }
        }
    EXPECT_GT(checked, 0);
}

TEST(BowlingArtSheets, NoFrameLineRunsThroughAPrintedText) {
    // A frame line crossing a text's box lights a few of its rows from end to end; the dark plates
    // and panels the texts stand on light none, and a slider's bar under its value lights all.
    int checked = 0;
    for (const Sheet& sheet : sheets()) {
        if (sheet.texts.empty())
            continue;
        Image image;
        ASSERT_TRUE(readPng(sheetsDir + "/" + sheet.name + "_bare.png", &image)) << sheet.name;
        for (const SheetText& t : sheet.texts) {
            if (t.movesWithPointer)
                continue;
            checked++;
            const Box box = t.box.shrunk(0.05f);
            // Rows 0 to 16 make 17 scan lines from the bottom to the top of the shrunk box, each
            // with 40 samples from its left end to its right end.
            const int rows = 16, samples = 40;
            int litRows = 0;
            float litAt = 0;
            for (int row = 0; row <= rows; row++) {
                float y = box.y + box.h * (float)row / rows;
                int lit = 0;
                for (int k = 0; k < samples; k++)
                    lit += lightnessAt(image, box.x + box.w * (float)k / (samples - 1), y) > 0.4f ? 1 : 0;
                // Nine tenths of the samples, 36 of 40, make a row lit, so bright specks or a
                // short stroke do not count. litAt keeps the highest lit row for the message.
                if (lit * 10 >= samples * 9)
                    litRows++, litAt = y;
            }
            // One to four lit rows are taken for a line. None means a dark plate, and five or more
            // a bright area such as a slider's bar.
            EXPECT_FALSE(litRows > 0 && litRows <= rows / 4)
                << sheet.name << ": a line runs through \"" << t.value << "\" at y " << litAt;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(BowlingArtSheets, LabelsInsideAHotspotKeepClearOfItsFrame) {
    // A label painted within a button, board or plate stays off the frame line round it.
    const float margin = 0.15f;
    int checked = 0;
    for (const Sheet& sheet : sheets())
        for (const SheetLabel& l : sheet.labels)
            for (const SheetSpotEntry& s : sheet.spots) {
                // Membership goes by the label's centre, so a label that sticks out of its button
                // is still measured against it. Where hotspots overlap, one label is checked
                // against each that holds its centre.
                if (!s.rect.contains(l.box.cx(), l.box.cy()))
                    continue;
                checked++;
                // The smallest of the gaps at the left, right, bottom and top, negative when the
                // label sticks out. A 3 by 0.6 label at 0.5, 0.2 in a 4 by 1 button at 0, 0 has
                // gaps 0.5, 0.5, 0.2 and 0.2, so room is 0.2 and it passes.
                float room =
                    std::min(std::min(l.box.x - s.rect.x, s.rect.x + s.rect.w - (l.box.x + l.box.w)),
                             std::min(l.box.y - s.rect.y, s.rect.y + s.rect.h - (l.box.y + l.box.h)));
                EXPECT_GE(room, margin) << sheet.name << ": \"" << l.text << "\" reaches the frame of "
                                        << s.screen << " hotspot " << s.index;
            }
    EXPECT_GT(checked, 0);
}

// ---------------------------------------------------------------------------------------------
// The sprite files themselves.

struct SpriteFileData {
    // ok speaks for the layout alone. If the picture can't be opened its width stays 0, which
    // spriteAlpha turns into alpha 0, so the check of the covered point fails.
    bool ok = false;
    // The caller releases this with spriteLayoutFree once done; the structure has no destructor
    // that would do it.
    SpriteLayout layout{};
    std::string folder;
    Image picture;
};

SpriteFileData loadSprite(const std::string& name) {
    SpriteFileData d;
    std::string path = runTree + "/Tenvale_res/" + name + ".lha";
    std::vector<uint8_t> bytes = readBytes(path);
    if (!spriteLayoutParse(bytes.data(), bytes.size(), &d.layout, nullptr))
        return d;
    // The picture's name is relative to the sprite's own folder, so AlleysMap/02/TourScreen finds
    // its picture in AlleysMap/02. The + 1 keeps the slash for joining.
    d.folder = path.substr(0, path.rfind('/') + 1);
    d.ok = true;
    readPng(d.folder + d.layout.textureName, &d.picture);
    return d;
}

struct Bounds {
    // The limits start inside out, so the first vertex replaces all four. Without vertices they
    // stay that way, and spriteAlpha then treats any ordinary point as outside.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds boundsOf(const SpriteLayout& l) {
    Bounds b;
    for (uint32_t i = 0; i < l.vertexCount; i++) {
        b.x0 = std::min(b.x0, l.vertices[i].x), b.x1 = std::max(b.x1, l.vertices[i].x);
        b.y0 = std::min(b.y0, l.vertices[i].y), b.y1 = std::max(b.y1, l.vertices[i].y);
    }
    return b;
}

// The picture's alpha at a point of the sprite's own units (one quad over the bounds).
float spriteAlpha(const SpriteFileData& d, float x, float y) {
    Bounds b = boundsOf(d.layout);
    // Outside the quad nothing is drawn, so the answer is 0. The clear points of the placement
    // test rely on this when they lie beyond the sprite's edge.
    if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1 || d.picture.width == 0)
        return 0;
    // The quad's left edge is column 0 and its top, y1, is row 0. A point exactly on the right or
    // bottom edge would land one past the last pixel, hence the limit.
    int px = std::min(d.picture.width - 1, (int)((x - b.x0) / (b.x1 - b.x0) * d.picture.width));
    int py = std::min(d.picture.height - 1, (int)((b.y1 - y) / (b.y1 - b.y0) * d.picture.height));
    return d.picture.at(px, py)[3] / 255.0f;
}

// Every sprite file the game creates, each file once.
const char* const gameSprites[] = {"logo",
                                   "LaunchBrd2",
                                   "LaunchBrd4",
                                   "LaunchBrd1Sm",
                                   "LaunchBrd3Sm",
                                   "LaunchBrd1Ar",
                                   "LaunchBrd3Ar",
                                   "LaunchBrd1Sh",
                                   "ParamLnc1",
                                   "ParamLnc2",
                                   "ParamLnc3",
                                   "ParamLnc4",
                                   "AprcArrow",
                                   "SprPin",
                                   "ElimTourBk",
                                   "SpinZNeg",
                                   "SpinZPos",
                                   "SpinYNeg",
                                   "SpinYPos",
                                   "Slide",
                                   "scoreboard1",
                                   "scoreboard2",
                                   "BlCusScrn1",
                                   "BlCusScrn2",
                                   "BlCusScrn3",
                                   "Ball1Light",
                                   "Ball2Light",
                                   "Plr1Light",
                                   "Plr2Light",
                                   "Plr3Light",
                                   "Plr4Light",
                                   "LaneCusScrn",
                                   "FlatLight",
                                   "ChTrLight",
                                   "RevBLight",
                                   "BlockLight",
                                   "PlStats",
                                   "CircuitStats",
                                   "IntroScrn1",
                                   "IntroScrn2",
                                   "IntroScrn3",
                                   "IntroScrn4",
                                   "LoadSaveBk",
                                   "CumTourBk",
                                   "BackGround",
                                   "AlleysMap/02/TourWrite",
                                   "AlleysMap/03/TourWrite",
                                   "AlleysMap/04/TourWrite",
                                   "AlleysMap/05/TourWrite",
                                   "ChPlButtons",
                                   "ChPlOne",
                                   "ChPlTwo",
                                   "ChPlThree",
                                   "ChPlFour",
                                   "ExitSpr",
                                   "OkSpr",
                                   "PlaySpr",
                                   "SkipSpr",
                                   "WatchSpr",
                                   "TrySpr1",
                                   "TrySpr2",
                                   "RevsDisLgt",
                                   "SpeedDrive",
                                   "TourDetail",
                                   "DynamicInstr",
                                   "ArcadeInstr",
                                   "ParamInstr",
                                   "AlleysMap/02/TourScreen",
                                   "AlleysMap/03/TourScreen",
                                   "AlleysMap/04/TourScreen",
                                   "AlleysMap/05/TourScreen",
                                   "PleaseWait",
                                   "AbandonGame",
                                   "cursor"};

TEST(BowlingArtSprites, PlacedSpritesHaveTheirOriginsWhereTheScreensPutThem) {
    struct Case {
        const char* sprite;
        float x0, y0, x1, y1;                   // expected quad bounds; NAN: not fixed
        float opaqueX, opaqueY, clearX, clearY; // a point the picture covers and one it leaves
    };
    // NAN never compares equal to anything, so the loop asks isnan instead. Only x0 and clearX are
    // asked, and each speaks for its whole group: a case gives all four bounds or none, and both
    // clear coordinates or none.
    const float any = NAN;
    const Case cases[] = {
        // The pointer's tip is the hot spot: covered just below-right of it, clear up-left.
        {"cursor", any, any, any, any, 0.08f, -0.25f, -0.08f, 0.06f},
        // The bar: a tenth of a unit from its lower-left corner, fully covered.
        {"Slide", 0, 0, 0.1f, 0.1f, 0.05f, 0.05f, any, any},
        // The release arrow points up with its tip at the origin.
        {"AprcArrow", any, any, any, any, 0.0f, -0.25f, 0.0f, 0.08f},
        // The pace bar stands on its base at the origin, 8 units tall, centred.
        {"SpeedDrive", -0.5f, 0, 0.5f, 8.0f, 0.0f, 0.1f, any, any},
        // The pin mark and the spin icons are centred on their places.
        {"SprPin", -0.3f, -0.3f, 0.3f, 0.3f, 0, 0, 0.29f, 0.29f},
        {"SpinZPos", -0.8f, -0.8f, 0.8f, 0.8f, 0, 0, any, any},
        {"SpinYNeg", -0.8f, -0.8f, 0.8f, 0.8f, 0, 0, any, any},
        // Buttons placed by their lower-left corner, as large as their hotspots.
        {"ExitSpr", 0, 0, sheetSpots[sheetExitSpot].rect.width, sheetSpots[sheetExitSpot].rect.height, 0.5f,
         0.5f, any, any},
        {"PlaySpr", 0, 0, elimSpots[elimPlaySpot].rect.width, elimSpots[elimPlaySpot].rect.height, 0.5f, 0.5f,
         any, any},
        {"OkSpr", 0, 0, singleSpots[singleOkSpot].rect.width, singleSpots[singleOkSpot].rect.height, 0.5f,
         0.5f, any, any},
        {"TrySpr1", 0, 0, elimSpots[elimTry1Spot].rect.width, elimSpots[elimTry1Spot].rect.height, 0.5f, 0.5f,
         any, any},
        // The lit revs switch lies exactly over its button.
        {"RevsDisLgt", paramSpots[paramRevsOffSpot].rect.x, paramSpots[paramRevsOffSpot].rect.y,
         paramSpots[paramRevsOffSpot].rect.x + paramSpots[paramRevsOffSpot].rect.width,
         paramSpots[paramRevsOffSpot].rect.y + paramSpots[paramRevsOffSpot].rect.height, -7.5f, 4.0f, any,
         any},
    };
    for (const Case& c : cases) {
        SpriteFileData d = loadSprite(c.sprite);
        // Asserted before the bounds are taken, since a file that did not parse has no layout to
        // measure.
        ASSERT_TRUE(d.ok) << c.sprite;
        Bounds b = boundsOf(d.layout);
        if (!std::isnan(c.x0)) {
            EXPECT_NEAR(b.x0, c.x0, 1e-4) << c.sprite;
            EXPECT_NEAR(b.y0, c.y0, 1e-4) << c.sprite;
            EXPECT_NEAR(b.x1, c.x1, 1e-4) << c.sprite;
            EXPECT_NEAR(b.y1, c.y1, 1e-4) << c.sprite;
        }
        // Done for every case, so each row of the table needs real numbers for its covered point.
        EXPECT_GT(spriteAlpha(d, c.opaqueX, c.opaqueY), 0.5f) << c.sprite;
        if (!std::isnan(c.clearX)) {
            EXPECT_LT(spriteAlpha(d, c.clearX, c.clearY), 0.1f) << c.sprite;
        }
        spriteLayoutFree(&d.layout);
    }
}

TEST(BowlingArtSprites, EveryPictureHasItsOwnKeyAndAShortName) {
    // The first picture seen with each key. Several sprite files may name the same picture and so
    // share its key, but one key must not stand for two pictures.
    std::map<uint32_t, std::string> pictureOfKey;
    std::vector<std::string> files(std::begin(gameSprites), std::end(gameSprites));
    // Codes 33 to 126 are the printable ASCII characters without the space, 94 glyph files in all.
    // The file name holds the code in hex: A, code 65, is fonts2/font_41.
    for (int code = 33; code <= 126; code++) {
        char glyph[32];
        snprintf(glyph, sizeof glyph, "fonts2/font_%02x", code);
        files.push_back(glyph);
    }
    for (const std::string& file : files) {
        std::vector<uint8_t> bytes = readBytes(runTree + "/Tenvale_res/" + file + ".lha");
        SpriteLayout layout;
        ASSERT_TRUE(spriteLayoutParse(bytes.data(), bytes.size(), &layout, nullptr)) << file;
        // The name field keeps its terminator: at most 19 characters.
        size_t nameAt = 8 + 32 * (size_t)layout.vertexCount + 4 + 6 * (size_t)layout.triangleCount;
        ASSERT_GE(bytes.size(), nameAt + 20) << file;
        // The search runs over the file's raw bytes and not the parsed name, so the terminator has
        // to be in the file itself. The size check above keeps it inside the buffer.
        EXPECT_NE(memchr(bytes.data() + nameAt, 0, 20), nullptr) << file;
        EXPECT_LE(strlen(layout.textureName), 19u) << file;
        // The folder is part of the compared name, so pictures with equal names in AlleysMap/02
        // and AlleysMap/03 count as different and need different keys.
        std::string folder = file.find('/') == std::string::npos ? "" : file.substr(0, file.rfind('/') + 1);
        std::string picture = folder + layout.textureName;
        EXPECT_FALSE(readBytes(runTree + "/Tenvale_res/" + picture).empty()) << file << " names " << picture;
        auto known = pictureOfKey.find(layout.textureKey);
        if (known == pictureOfKey.end())
            pictureOfKey[layout.textureKey] = picture;
        else
            EXPECT_EQ(known->second, picture) << file << " shares a key with another picture";
        spriteLayoutFree(&layout);
    }
}

// ---------------------------------------------------------------------------------------------
// The score sheets: each mark and total sits on the dark inside of its box, no frame line runs
// through a glyph, and a frame line separates each frame's total from the next.

struct Row {
    LayoutText text;
    const char* value;
};

void expectRowInBoxes(const Image& image, const LayoutText& text, const std::string& value,
                      const char* what) {
    // The distance from one column to the next, glyph advance plus extra spacing. Column i starts
    // at text.x + pitch x i, and blank columns still take up their place.
    float pitch = text.scaleX * layoutGlyphAdvance + text.spacing;
    for (size_t i = 0; i < value.size(); i++) {
        if (value[i] == ' ')
            continue;
        float x0 = text.x + pitch * i, y0 = text.y;
        for (int a = 0; a < 6; a++)
            for (int b = 0; b < 6; b++) {
                // Six by six points per glyph, from 0.06 inside one edge of its cell to 0.06
                // inside the other, so a line may run along the cell's border but not through the
                // glyph.
                float x = x0 + 0.06f + (text.scaleX - 0.12f) * a / 5.0f;
                float y = y0 + 0.06f + (text.scaleY - 0.12f) * b / 5.0f;
                EXPECT_LT(lightnessAt(image, x, y), 0.25f)
                    << what << ": column " << i << " '" << value[i] << "' is crossed at " << x << ", " << y;
                // Needed beside the lightness test, because a hole in the sheet has lightness 0
                // and would pass as dark.
                EXPECT_GT(alphaAt(image, x, y), 0.9f) << what << ": column " << i;
            }
    }
}

void expectLineBetween(const Image& image, float fromX, float toX, float y, const char* what) {
    float brightest = 0;
    // Steps of 1/64 unit are half a pixel on a 1024 wide sheet, so no column is stepped over. One
    // bright pixel is enough, as a frame line may be very thin.
    for (float x = fromX; x <= toX; x += 1.0f / 64.0f)
        brightest = std::max(brightest, lightnessAt(image, x, y));
    EXPECT_GT(brightest, 0.5f) << what << ": no frame line between " << fromX << " and " << toX;
}

TEST(BowlingArtScoreSheet, BoxesHoldA300GameAndThreeDigitTotals) {
    // A strike takes a blank and an X in the first nine frames, two columns each, and the tenth
    // has three: 9 x 2 + 3 = 21. Totals take three columns a frame, so from 120 on they follow
    // each other without a space.
    const std::string marks300 = " X X X X X X X X XXXX", totals300 = " 30 60 90120150180210240270 300";
    const std::string marksSpares = "9/9/9/9/9/9/9/9/9/9/9", totalsSpares = " 19 38 57 76 95114133152171 190";
    // The samples must be exactly as long as the layout's rows; otherwise some columns would go
    // unprobed or the probes would run past the boxes.
    ASSERT_EQ((int)marks300.size(), sheetMarksColumns);
    ASSERT_EQ((int)totals300.size(), sheetTotalsColumns);
    for (const char* sheet : {"scoresheet1_final", "scoresheet2_final"}) {
        Image image;
        ASSERT_TRUE(readPng(sheetsDir + "/" + sheet + "_bare.png", &image)) << sheet;
        // Both sheets carry the B block; the second sheet adds the A block, and each block is
        // checked in the same way.
        std::vector<std::pair<LayoutText, LayoutText>> blocks = {
            {sheetTexts[sheetMarksBText], sheetTexts[sheetTotalsBText]}};
        if (std::string(sheet) == "scoresheet2_final")
            blocks.push_back({sheetTexts[sheetMarksAText], sheetTexts[sheetTotalsAText]});
        for (const auto& [marks, totals] : blocks) {
            for (const std::string& m : {marks300, marksSpares})
                expectRowInBoxes(image, marks, m, sheet);
            for (const std::string& t : {totals300, totalsSpares})
                expectRowInBoxes(image, totals, t, sheet);
            float pitch = totals.scaleX * layoutGlyphAdvance + totals.spacing;
            // Half the glyph height, so the scan crosses the upright lines between the boxes and
            // not the horizontal ones above or below.
            float y = totals.y + totals.scaleY * 0.5f;
            for (int frame = 0; frame < 9; frame++) {
                // The gap after the frame's three columns (the tenth's total starts at column 28).
                float end = totals.x + pitch * (3 * frame + 2) + totals.scaleX;
                // For frame 0 the gap runs from the end of column 2 to the start of column 3. For
                // frame 8 it runs from the end of column 26 to column 28, across the blank column
                // 27.
                float next = totals.x + pitch * (frame < 8 ? 3 * frame + 3 : 28);
                // The 0.02 added at each end is less than a pixel and catches a line that lies
                // right on the edge of a narrow gap.
                expectLineBetween(image, end - 0.02f, next + 0.02f, y, sheet);
            }
        }
    }
}

} // namespace

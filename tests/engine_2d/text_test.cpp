// Fonts and the text list: widths, glyphs, pen advance, the centred width rule and the pool's
// bounds, drawn through a reset.
#include "tests/engine_2d/engine_2d_fixture.h"

namespace {
constexpr uint32_t WHITE = 0xFFFFFFFF, GREY = 0xFF404040;

// A font "f" in the base folder with square white glyphs for the codes given and a widths file.
void fontWrite(const std::vector<int>& codes, const std::string& widths) {
    ddsWrite("glyphs.dds", 4, 4, WHITE);
    for (int code : codes) {
        char name[32];
        snprintf(name, sizeof(name), "f_%.2x.lha", code);
        bytesWrite(name, quadSpriteBytes(77, 0, 0, 1, 1, "glyphs.dds"));
    }
    if (!widths.empty())
        bytesWrite("f.wid", std::vector<uint8_t>(widths.begin(), widths.end()));
}
} // namespace

TEST_F(Engine2dTest, FontsReadWidthsAndGlyphsThatShareOneTexture) {
    std::string widths;
    for (int k = 0; k < 0x41; k++)
        widths += "1\r\n";
    widths += "2.5\r\n"; // code 0x41; the file ends here
    fontWrite({0x41, 0x42, 0xE9}, widths);
    Font* font = iFontCreate("F.LHA");
    EXPECT_STREQ(font->name, "F.LHA");
    EXPECT_EQ(font->widths[0x40], 1.0f);
    EXPECT_EQ(font->widths[0x41], 2.5f);
    EXPECT_EQ(font->widths[0x42], 0.0f); // past the end of the widths file
    ASSERT_NE(font->glyphs[0x41], nullptr);
    ASSERT_NE(font->glyphs[0xE9], nullptr); // codes above 127 are ordinary codes
    EXPECT_EQ(font->glyphs[0x43], nullptr);
    EXPECT_EQ(font->glyphs[0x41]->hidden, 1);
    EXPECT_EQ(font->glyphs[0x41]->texture, font->glyphs[0xE9]->texture);
    EXPECT_EQ(spriteTable.count, 3u);
    EXPECT_EQ(fontTable.count, 1u);

    // Without a widths file every width is 1.0.
    std::filesystem::remove("f.wid");
    Font* plain = iFontCreate("f.lha");
    for (float w : plain->widths)
        ASSERT_EQ(w, 1.0f);
}

TEST_F(Engine2dTest, TextsAdvanceThePenByWidthScaleAndSpacingAndShowOnlyWhileQueued) {
    fontWrite({'A', 'B', 0xE9}, "");
    Font* font = iFontCreate("f.lha");
    // "A B": A at 0, the blank advances without drawing, B at 2 x (2 + 1) = 6 from the start.
    const float position[2] = {-10, 0}, scale[2] = {2, 2};
    iTextPrint("A B\xE9", position, scale, 1.0f, font);
    frameDraw(GREY);
    std::vector<uint32_t> image = backBuffer();
    EXPECT_TRUE(colourNear(at(image, -9, 1), WHITE));    // A
    EXPECT_TRUE(colourNear(at(image, -6.5f, 1), GREY));  // the blank
    EXPECT_TRUE(colourNear(at(image, -3, 1), WHITE));    // B at -10 + 6
    EXPECT_TRUE(colourNear(at(image, -1.5f, 1), GREY));  // the spacing after B
    EXPECT_TRUE(colourNear(at(image, 0, 1), WHITE));     // code 0xE9 at -10 + 9
    EXPECT_TRUE(colourNear(at(image, -9, -0.5f), GREY)); // scale y 2 from y 0 up
    // The glyph sprites are hidden: no text queued, nothing drawn.
    textListClear();
    frameDraw(GREY);
    EXPECT_TRUE(colourNear(at(backBuffer(), -9, 1), GREY));
}

TEST_F(Engine2dTest, CentredTextsObeyTheWidthRuleAndWriteTheScaleBack) {
    fontWrite({'A'}, "");
    Font* font = iFontCreate("f.lha");
    struct Case {
        float maxWidth;
        float scaleX; // written back
        float entryX; // where the text starts
    };
    // "AAAA" with widths 1, scale 2, spacing 0.5: 4 x 0.5 + 2 x 4 = 10 units wide.
    const Case cases[] = {
        {0.0f, 2.0f, -5.0f}, {12.0f, 2.0f, -5.0f}, {6.0f, 1.0f, -3.0f}, // (6 - 2) / 4
    };
    for (const Case& c : cases) {
        textListClear();
        const float position[2] = {0, 3};
        float scale[2] = {2, 2};
        iTextPrintCentered("AAAA", position, scale, 0.5f, font, c.maxWidth);
        EXPECT_FLOAT_EQ(scale[0], c.scaleX) << c.maxWidth;
        EXPECT_EQ(scale[1], 2.0f);
        ASSERT_EQ(textCount, 1u);
        EXPECT_FLOAT_EQ(textList[0].x, c.entryX) << c.maxWidth;
        EXPECT_EQ(textList[0].scaleX, c.scaleX) << c.maxWidth;
        EXPECT_EQ(textList[0].y, 3.0f);
    }
}

TEST_F(Engine2dTest, TheListKeepsAHundredTextsAndThePoolItsLastByteFree) {
    Font* font = iFontCreate("nofont.lha");
    const float position[2] = {0, 0}, scale[2] = {1, 1};
    for (int i = 0; i < 101; i++)
        iTextPrint("x", position, scale, 0, font);
    EXPECT_EQ(textCount, 100u);
    textListClear();
    for (int i = 0; i < 100; i++)
        iTextPrint("x", position, scale, 0, font);
    EXPECT_EQ(textCount, 100u);

    struct Case {
        size_t length;
        uint32_t queued;
    };
    const Case cases[] = {{2046, 1}, {2047, 0}};
    for (const Case& c : cases) {
        textListClear();
        std::string text(c.length, 'a');
        iTextPrint(text.c_str(), position, scale, 0, font);
        EXPECT_EQ(textCount, c.queued) << c.length;
        EXPECT_EQ((size_t)(textPoolPosition - textPool), c.queued ? c.length + 1 : 0) << c.length;
    }
    // A full pool takes no more, not even an empty text.
    textListClear();
    iTextPrint(std::string(2046, 'a').c_str(), position, scale, 0, font);
    iTextPrint("", position, scale, 0, font);
    EXPECT_EQ(textCount, 1u);
}

TEST_F(Engine2dTest, AResetWithSpritesAndTextsUpKeepsEveryCount) {
    fontWrite({'A', 'B'}, "");
    Font* font = iFontCreate("f.lha");
    ddsWrite("red.dds", 4, 4, 0xFFFF0000);
    Sprite* sprite = iSpriteCreate(quadSprite("s.lha", 9, 5, 5, 7, 7, "red.dds").c_str(), 0);
    ASSERT_NE(sprite, nullptr);
    const float position[2] = {-10, 0}, scale[2] = {1, 1};
    iTextPrint("AB", position, scale, 0, font);
    int vertexBuffers = d3d8Counters.vertexBuffers, textures = d3d8Counters.textures;
    EXPECT_EQ(vertexBuffers - baseline.vertexBuffers, 2);
    EXPECT_EQ(textures - baseline.textures, 2);
    for (int reset = 0; reset < 2; reset++) {
        deviceObjectsInvalidate();
        ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
        deviceObjectsRestore();
        EXPECT_EQ(d3d8Counters.vertexBuffers, vertexBuffers);
        EXPECT_EQ(d3d8Counters.textures, textures);
        EXPECT_EQ(spriteTable.count, 3u);
        EXPECT_EQ(textCount, 1u);
        frameDraw(GREY);
        std::vector<uint32_t> image = backBuffer();
        EXPECT_TRUE(colourNear(at(image, -9.5f, 0.5f), WHITE));
        EXPECT_TRUE(colourNear(at(image, -8.5f, 0.5f), WHITE));
        EXPECT_TRUE(colourNear(at(image, 6, 6), 0xFFFF0000));
    }
    EXPECT_EQ(sprite->texture->referenceCount(), 1u);
    EXPECT_EQ(font->glyphs['A']->vertexBuffer->referenceCount(), 2u);
}

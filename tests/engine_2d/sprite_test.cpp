// Sprites: sharing of buffers and textures, damaged files, the table bound, transforms read back
// by pixel probes, layers and the one-sprite present.
#include "tests/engine_2d/engine_2d_fixture.h"

namespace {
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, GREY = 0xFF404040;
} // namespace

TEST_F(Engine2dTest, PresentDrawsAHiddenSpriteOverOpaqueBlack) {
    ddsWrite("red.dds", 4, 4, RED);
    Sprite* sprite = iSpriteCreate(quadSprite("red.lha", 7, -16, -12, 0, 0, "red.dds").c_str(), 1);
    ASSERT_NE(sprite, nullptr);
    iSpritePresent(sprite);
    std::vector<uint32_t> image = backBuffer();
    EXPECT_TRUE(colourNear(at(image, -8, -6), RED));
    EXPECT_EQ(at(image, 8, 6), 0xFF000000u);
}

TEST_F(Engine2dTest, EqualChecksumsShareBuffersAndEqualKeysShareTexturesThroughAReset) {
    ddsWrite("red.dds", 4, 4, RED);
    ddsWrite("blue.dds", 4, 4, BLUE);
    quadSprite("a.lha", 5, 0, 0, 2, 2, "red.dds");
    quadSprite("b.lha", 5, 4, 0, 6, 2, "blue.dds"); // other geometry, same key, other picture
    quadSprite("c.lha", 6, -6, 0, -4, 2, "blue.dds");
    Sprite* a1 = iSpriteCreate("A.LHA", 0);
    Sprite* a2 = iSpriteCreate("a.lha", 0);
    Sprite* b = iSpriteCreate("b.lha", 0);
    Sprite* c = iSpriteCreate("c.lha", 0);
    ASSERT_TRUE(a1 && a2 && b && c);
    // A mixed-case relative path is stored lower-cased behind the base folder.
    EXPECT_EQ(std::string(a1->path), std::string(baseFolder) + "a.lha");
    EXPECT_STREQ(a1->path, a2->path);

    auto checkSharing = [&](const char* when) {
        EXPECT_EQ(a1->vertexBuffer, a2->vertexBuffer) << when;
        EXPECT_EQ(a1->indexBuffer, a2->indexBuffer) << when;
        EXPECT_NE(a1->vertexBuffer, b->vertexBuffer) << when;
        EXPECT_EQ(a1->texture, a2->texture) << when;
        EXPECT_EQ(a1->texture, b->texture) << when; // the key decides, not the name
        EXPECT_NE(a1->texture, c->texture) << when;
        EXPECT_EQ(d3d8Counters.vertexBuffers - baseline.vertexBuffers, 3) << when;
        EXPECT_EQ(d3d8Counters.textures - baseline.textures, 2) << when;
        frameDraw(GREY);
        std::vector<uint32_t> image = backBuffer();
        EXPECT_TRUE(colourNear(at(image, 1, 1), RED)) << when;
        EXPECT_TRUE(colourNear(at(image, 5, 1), RED)) << when; // the lender's picture
        EXPECT_TRUE(colourNear(at(image, -5, 1), BLUE)) << when;
    };
    checkSharing("after creation");
    deviceObjectsInvalidate();
    EXPECT_EQ(d3d8Counters.vertexBuffers, beforeRestore.vertexBuffers);
    EXPECT_EQ(d3d8Counters.indexBuffers, beforeRestore.indexBuffers);
    EXPECT_EQ(d3d8Counters.textures, beforeRestore.textures);
    ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
    deviceObjectsRestore();
    checkSharing("after a reset");

    // Hiding one sharer leaves the other drawn; destroying the first leaves the second drawable
    // and moves the last entry into the freed slot.
    iSpriteHide(a2);
    EXPECT_EQ(a1->hidden, 0);
    iSpriteDestroy(a1);
    EXPECT_EQ(spriteTable.count, 3u);
    EXPECT_EQ(spriteTable.items[0], c);
    iSpriteShow(a2);
    iSpriteHide(nullptr);
    iSpriteShow(nullptr);
    frameDraw(GREY);
    EXPECT_TRUE(colourNear(at(backBuffer(), 1, 1), RED));
}

TEST_F(Engine2dTest, MissingAndDamagedFilesGiveListedSpritesWithoutGeometry) {
    std::vector<uint8_t> lying = quadSpriteBytes(3, 0, 0, 1, 1, "x.dds");
    lying[4] = 200; // 200 vertices in a file that holds 4
    bytesWrite("lying.lha", lying);
    bytesWrite("short.lha", std::vector<uint8_t>(lying.begin(), lying.begin() + 40));
    for (const char* path : {"missing.lha", "lying.lha", "short.lha"}) {
        Sprite* sprite = iSpriteCreate(path, 0);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->vertexCount, 0u) << path;
        EXPECT_EQ(sprite->vertices, nullptr) << path;
        EXPECT_EQ(sprite->vertexBuffer, nullptr) << path;
        EXPECT_EQ(sprite->texture, nullptr) << path;
        EXPECT_EQ(sprite->textureKey, 0u) << path;
    }
    EXPECT_EQ(spriteTable.count, 3u);
    EXPECT_EQ(d3d8Counters.vertexBuffers, baseline.vertexBuffers);
    frameDraw(GREY);
    iSpritePresent(spriteTable.items[0]);
    EXPECT_TRUE(colourNear(at(backBuffer(), 0, 0), 0xFF000000u, 0));
}

TEST_F(Engine2dTest, The257thSpriteIsRefusedWithAMessage) {
    quadSprite("one.lha", 1, 0, 0, 1, 1, "none.dds");
    for (int i = 0; i < 256; i++)
        ASSERT_NE(iSpriteCreate("one.lha", 1), nullptr) << i;
    EXPECT_TRUE(messageBoxSinkRecords().empty());
    EXPECT_EQ(iSpriteCreate("one.lha", 1), nullptr);
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_EQ(messageBoxSinkRecords()[0].text, "iSpriteCreate() error! Too many sprites defined!");
    EXPECT_EQ(messageBoxSinkRecords()[0].caption, "Error");
    EXPECT_EQ(spriteTable.count, 256u);
    EXPECT_EQ(d3d8Counters.vertexBuffers - baseline.vertexBuffers, 1);
}

TEST_F(Engine2dTest, TransformsPlaceScaleAndTurnCounterClockwise) {
    ddsWrite("green.dds", 4, 4, GREEN);
    // A unit square with its origin at the lower-left corner.
    Sprite* sprite = iSpriteCreate(quadSprite("square.lha", 2, 0, 0, 1, 1, "green.dds").c_str(), 0);
    ASSERT_NE(sprite, nullptr);
    struct Case {
        float x, y, degrees, sx, sy;
        float insideX, insideY, outsideX, outsideY;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 1, 0.5f, 0.5f, -0.5f, 0.5f},
        {5, -3, 0, 4, 2, 8.5f, -1.5f, 5.5f, -0.5f},    // scaled: 4 wide, 2 tall
        {0, 0, 90, 4, 4, -2.0f, 2.0f, 2.0f, 2.0f},     // +x turns to +y: the square lies left of the origin
        {0, 0, -90, 4, 4, 2.0f, -2.0f, -2.0f, 2.0f},   // and below it for negative degrees
        {15, 11, 0, 1, 1, 15.5f, 11.5f, 14.5f, 10.5f}, // the top-right corner of the view
    };
    for (const Case& c : cases) {
        const float position[2] = {c.x, c.y}, scale[2] = {c.sx, c.sy};
        iSpriteSetTransform(sprite, position, c.degrees, scale);
        frameDraw(GREY);
        std::vector<uint32_t> image = backBuffer();
        EXPECT_TRUE(colourNear(at(image, c.insideX, c.insideY), GREEN))
            << c.x << "," << c.y << " " << c.degrees;
        EXPECT_TRUE(colourNear(at(image, c.outsideX, c.outsideY), GREY))
            << c.x << "," << c.y << " " << c.degrees;
    }
    const float origin[2] = {0, 0}, unit[2] = {1, 1};
    iSpriteSetTransform(sprite, origin, 90, unit);
    EXPECT_FLOAT_EQ(sprite->rotation, 1.5707963f);
}

TEST_F(Engine2dTest, LayersDrawInOrderAndTheBackgroundPassFollowsLayerTwo) {
    ddsWrite("red.dds", 4, 4, RED);
    ddsWrite("blue.dds", 4, 4, BLUE);
    ddsWrite("green.dds", 4, 4, GREEN);
    // Three overlapping squares created in the order 1, 0, 2: the layers, not the table, decide.
    Sprite* top = iSpriteCreate(quadSprite("top.lha", 1, 0, 0, 4, 4, "red.dds").c_str(), 0);
    Sprite* middle = iSpriteCreate(quadSprite("middle.lha", 2, 2, 0, 6, 4, "blue.dds").c_str(), 0);
    Sprite* back = iSpriteCreate(quadSprite("back.lha", 3, 4, 0, 8, 4, "green.dds").c_str(), 0);
    ASSERT_TRUE(top && middle && back);
    iSpriteSetLayer(top, 1);
    EXPECT_EQ(backgroundSpritesPresent, 0);
    iSpriteSetLayer(back, 2);
    EXPECT_EQ(backgroundSpritesPresent, 1);
    frameDraw(GREY);
    std::vector<uint32_t> image = backBuffer();
    EXPECT_TRUE(colourNear(at(image, 3, 2), RED));  // layer 1 over layer 0
    EXPECT_TRUE(colourNear(at(image, 5, 2), BLUE)); // layer 0 over layer 2
    EXPECT_TRUE(colourNear(at(image, 7, 2), GREEN));
    iSpriteHide(back);
    EXPECT_EQ(backgroundSpritesPresent, 1); // hidden or not, the sprite has layer 2
    iSpriteSetLayer(back, 0);
    EXPECT_EQ(backgroundSpritesPresent, 0);
    frameDraw(GREY);
    EXPECT_TRUE(colourNear(at(backBuffer(), 7, 2), GREY));
}

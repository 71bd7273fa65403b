// Textures: the ".jpg" sibling, the checker fallback, the caps clamp and the picture swap.
#include "tests/engine_2d/engine_2d_fixture.h"

namespace {
constexpr uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, GREY = 0xFF404040;
} // namespace

TEST_F(Engine2dTest, TextureLoadPrefersTheJpegAndFallsBackToTheChecker) {
    // A ".jpg" beside the named bitmap is taken instead (the loader reads a file by its bytes,
    // so a DDS under that name serves).
    ddsWrite("pic.dds", 8, 8, RED);
    std::filesystem::copy_file("pic.dds", "pic.jpg"); // a DDS under a .jpg name decodes the same
    char path[PATH_SIZE];
    iPathMakeAbsolute(path, "pic.bmp");
    IDirect3DTexture8* texture = textureLoad(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(std::string(path), std::string(baseFolder) + "pic.jpg");
    texture->Release();

    // A file that exists but is no picture gives the checker at its own size.
    bytesWrite("broken.dds", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    iPathMakeAbsolute(path, "broken.dds");
    texture = textureLoad(path);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 64u);
    texture->Release();

    // Nothing for a missing file; nothing when the checker is missing too.
    iPathMakeAbsolute(path, "nothing.dds");
    EXPECT_EQ(textureLoad(path), nullptr);
    std::filesystem::remove("system/checker.dds");
    iPathMakeAbsolute(path, "broken.dds");
    EXPECT_EQ(textureLoad(path), nullptr);
}

TEST_F(Engine2dTest, TextureSizesAreClampedToTheCapsAndSquaredOnSquareOnlyDevices) {
    ddsWrite("wide.dds", 2048, 512, BLUE);
    struct Case {
        UINT maxWidth, maxHeight;
        DWORD textureCaps;
        UINT width, height, levels;
    };
    const Case cases[] = {
        {4096, 4096, 0, 2048, 512, 12},
        {1024, 1024, 0, 1024, 512, 11},
        {1024, 1024, D3DPTEXTURECAPS_SQUAREONLY, 1024, 1024, 11},
    };
    D3DCAPS8 saved = deviceCaps;
    for (const Case& c : cases) {
        deviceCaps.MaxTextureWidth = c.maxWidth;
        deviceCaps.MaxTextureHeight = c.maxHeight;
        deviceCaps.TextureCaps = c.textureCaps;
        char path[PATH_SIZE];
        iPathMakeAbsolute(path, "wide.dds");
        IDirect3DTexture8* texture = textureLoad(path);
        ASSERT_NE(texture, nullptr);
        D3DSURFACE_DESC desc;
        texture->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.Width, c.width);
        EXPECT_EQ(desc.Height, c.height);
        EXPECT_EQ(texture->GetLevelCount(), c.levels); // the full chain
        texture->Release();
    }
    deviceCaps = saved;
    deviceCaps.TextureCaps &= ~(DWORD)D3DPTEXTURECAPS_CUBEMAP;
    EXPECT_EQ(cubeTextureLoad("wide.dds", 64, 1), nullptr);
    deviceCaps = saved;
}

TEST_F(Engine2dTest, LoadImageChangesEverySharerAndRevertsAfterAReset) {
    ddsWrite("red.dds", 8, 8, RED);
    ddsWrite("blue.dds", 16, 16, BLUE);
    Sprite* left = iSpriteCreate(quadSprite("left.lha", 4, -4, 0, -2, 2, "red.dds").c_str(), 0);
    Sprite* right = iSpriteCreate(quadSprite("right.lha", 4, 2, 0, 4, 2, "other.dds").c_str(), 0);
    ASSERT_TRUE(left && right && left->texture == right->texture);
    iTextureLoadImage(left->texture, "missing.dds"); // nothing
    iTextureLoadImage(nullptr, "blue.dds");          // nothing
    frameDraw(GREY);
    EXPECT_TRUE(colourNear(at(backBuffer(), 3, 1), RED));
    iTextureLoadImage(left->texture, "blue.dds");
    frameDraw(GREY);
    std::vector<uint32_t> image = backBuffer();
    EXPECT_TRUE(colourNear(at(image, -3, 1), BLUE));
    EXPECT_TRUE(colourNear(at(image, 3, 1), BLUE));
    // Every level took the picture.
    IDirect3DTexture8* texture = left->texture;
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(texture->GetLevelCount() - 1, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_TRUE(colourNear(d3d8PixelToArgb((const uint8_t*)locked.pBits, D3DFMT_X8R8G8B8), BLUE));
    texture->UnlockRect(texture->GetLevelCount() - 1);

    deviceObjectsInvalidate();
    ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
    deviceObjectsRestore();
    frameDraw(GREY);
    image = backBuffer();
    EXPECT_TRUE(colourNear(at(image, -3, 1), RED));
    EXPECT_TRUE(colourNear(at(image, 3, 1), RED));
}

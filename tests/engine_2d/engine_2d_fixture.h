// The engine's 2-D path on a device of the EGL surfaceless context: the engine's device globals
// point at a test device, the current folder is a fresh base folder holding the run tree's shader
// and system files, and small sprite files and pictures are written there by the cases.
#pragma once
#include <gtest/gtest.h>

#include "engine/display.h"
#include "core/files.h"
#include "engine/font.h"
#include "engine/render.h"
#include "engine/shaders.h"
#include "engine/sprite.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "platform/base/msgbox.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/present_target.h"
#include "tests/colour_near.h"
#include "tests/engine_2d/sprite_bytes.h"
#include "tests/engine_device.h"
#include "tests/temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class Engine2dTest : public ::testing::Test {
  public:
    static constexpr UINT W = 128, H = 96; // 4 pixels per view unit

    void SetUp() override {
        if (!d3d8EglAvailable())
            GTEST_SKIP() << "no EGL surfaceless context on this machine: GL tests skipped";
        folder = std::make_unique<TemporaryCurrentFolder>("engine_2d");
        std::filesystem::copy(std::string(TENVALE_RUN_DIR) + "/system", "system",
                              std::filesystem::copy_options::recursive);
        baseFolderInit();
        messageBoxSinkEnable(true);
        messageBoxSinkClear();
        d3d8Faults = D3D8Faults{};
        direct3d = engineEglDeviceCreate(W, H);
        ASSERT_NE(direct3d, nullptr);
        beforeRestore = d3d8Counters;
        spriteTemplateInit();
        engineTablesCreate();
        textPoolCreate();
        deviceObjectsRestore();
        // The restore makes device objects of its own (the frame's quad): counts start after it.
        baseline = d3d8Counters;
    }

    void TearDown() override {
        if (!device)
            return;
        deviceObjectsInvalidate();
        deviceObjectsDelete();
        textPoolFree();
        EXPECT_EQ(d3d8Counters.vertexBuffers, beforeRestore.vertexBuffers);
        EXPECT_EQ(d3d8Counters.indexBuffers, beforeRestore.indexBuffers);
        EXPECT_EQ(d3d8Counters.textures, beforeRestore.textures);
        EXPECT_EQ(device->Release(), 0u);
        device = nullptr;
        direct3d->Release();
        direct3d = nullptr;
        messageBoxSinkEnable(false);
        folder.reset();
    }

    // A sprite file of one quad in the base folder; returns its relative path.
    std::string quadSprite(const std::string& name, uint32_t key, float x0, float y0, float x1, float y1,
                           const std::string& textureName) {
        bytesWrite(name, quadSpriteBytes(key, x0, y0, x1, y1, textureName));
        return name;
    }

    // The frame's 2-D passes over a clear, as the frame runs them.
    void frameDraw(D3DCOLOR clear) {
        device->BeginScene();
        backBufferClear(clear);
        backgroundSpritesDraw();
        overlayDraw();
        device->EndScene();
    }

    std::vector<uint32_t> backBuffer() {
        std::vector<uint32_t> pixels((size_t)W * H);
        EXPECT_TRUE(d3d8ReadBackBuffer(device, pixels.data(), W, H));
        return pixels;
    }

    // The pixel under a point of the 2-D view (x -16..16, y -12..12).
    uint32_t at(const std::vector<uint32_t>& image, float x, float y) {
        int px = (int)((x + 16.0f) * W / 32.0f), py = (int)((12.0f - y) * H / 24.0f);
        return image[(size_t)py * W + px];
    }

    std::unique_ptr<TemporaryCurrentFolder> folder;
    D3D8Counters baseline{};
    D3D8Counters beforeRestore{};
};

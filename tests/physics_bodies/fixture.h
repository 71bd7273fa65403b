// Shared set-up of the body tests: a fresh template and table, and a scratch folder that is the
// base folder, so bodies can be written and read back by name.
#pragma once
#include "physics/mesh_builder.h"
#include "physics/physics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class BodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("physics_bodies_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        baseFolderInit();
        bodyTemplateInit();
        bodyTableCreate();
        physicsSetupMode = 0;
    }
    void TearDown() override {
        bodyTableFree();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = fopen((folder / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    void remove(const std::string& name) { std::filesystem::remove(folder / name); }
    std::filesystem::path previous, folder;
};

// Little-endian words for hand-made files.
inline void putWord(std::vector<uint8_t>* out, uint32_t word) {
    for (int i = 0; i < 4; i++)
        out->push_back((uint8_t)(word >> (8 * i)));
}

inline Sphere testSphere(float x, float y, float z, float radius) {
    Sphere s{};
    s.centre = s.localCentre = {x, y, z};
    s.radius = radius;
    s.skinFactor = 1.05f;
    return s;
}

// A flat strip of quads along z (two triangles each), facing up.
inline MeshBuilder stripMesh(int quads) {
    MeshBuilder mesh;
    for (int i = 0; i < quads; i++) {
        float z0 = (float)i, z1 = (float)(i + 1);
        meshAddQuad(&mesh, {-0.5f, 0.0f, z0}, {-0.5f, 0.0f, z1}, {0.5f, 0.0f, z1}, {0.5f, 0.0f, z0}, i % 3,
                    {0.0f, 1.0f, 0.0f});
    }
    return mesh;
}

// One grid cell's list with its closing -1; empty for a null cell.
inline std::vector<int32_t> cellList(const Body* body, int32_t cell) {
    std::vector<int32_t> out;
    if (body->gridCells && body->gridCells[cell])
        for (const int32_t* p = body->gridCells[cell];; p++) {
            out.push_back(*p);
            if (*p == -1)
                break;
        }
    return out;
}

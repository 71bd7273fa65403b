// The generated 3-D media of the bowling game: every mesh file the start-up names exists with its
// spelling and reads, the pictures they name exist, a texture key always means one picture, and
// the shadow casters are closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/mesh.h"

namespace {

// Picks the folder that the mesh and picture names are relative to. RUN_ROOT set to /tmp/run gives
// /tmp/run/tenvale/Tenvale_res/; without the variable the TENVALE_RUN_DIR fixed at build time
// takes its place. The closing slash matters, because callers append a name directly.
std::string resources() {
    const char* root = getenv("RUN_ROOT");
    return (root ? std::string(root) + "/tenvale" : std::string(TENVALE_RUN_DIR)) + "/Tenvale_res/";
}

// A file that cannot be opened gives an empty vector, the same as a file of no bytes. The picture
// checks below rely on this and treat empty as missing.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Names are relative to resources(). The part up to the last slash is also where a mesh's picture
// is looked for, and "Cast" in a name marks a shadow caster, which is excused from the picture
// checks.
const char* const MESH_FILES[] = {
    "AlleysMap/00/lanebad.lha",
    "AlleysMap/00/lanemid.lha",
    "AlleysMap/00/lanegood.lha",
    "AlleysMap/00/RefWdFlat2.lha",
    "AlleysMap/00/bottom1Low.lha",
    "AlleysMap/00/bottom2Low.lha",
    "AlleysMap/00/sidewallsLow.lha",
    "AlleysMap/00/bottom1.lha",
    "AlleysMap/00/bottom2.lha",
    "AlleysMap/00/sidewalls.lha",
    "lightsbad.lha",
    "ConeLights.lha",
    "lightsgood.lha",
    "arrows.lha",
    "AlleysMap/00/pinsetter.lha",
    "Pinsetter2.lha",
    "BallsMap/ball0bad.lha",
    "BallsMap/ball0mid.lha",
    "BallsMap/ball0good.lha",
    "BallsMap/ball1bad.lha",
    "BallsMap/ball1mid.lha",
    "BallsMap/ball1good.lha",
    "AlleysMap/00/pinbad.lha",
    "AlleysMap/00/pinmid.lha",
    "AlleysMap/00/pingood.lha",
    "BallCast.lha",
    "pinCast.lha",
    "PinsetterCast.lha",
};

// Holds copies of what was parsed, so the engine's Mesh can be freed before a test looks at the
// data.
struct ParsedMesh {
    bool ok = false;
    uint32_t key = 0;
    std::string texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> triangles; // three indices per triangle
};

// Reads geometry and key through the engine's parser but takes the picture name from the raw bytes
// itself. The copies are made whether or not parsing succeeded, so the counts and arrays have to
// agree even after a failed parse; callers test ok first.
ParsedMesh parse(const std::string& name) {
    ParsedMesh out;
    std::vector<uint8_t> bytes = bytesOf(resources() + name);
    // A file shorter than the name field would put the tail pointer below in front of the buffer.
    // It returns with ok still false.
    if (bytes.size() < SPRITE_TEXTURE_NAME_SIZE)
        return out;
    Mesh* mesh = new Mesh();
    snprintf(mesh->path, sizeof mesh->path, "%s", name.c_str());
    out.ok = meshFileParse(mesh, bytes.data(), bytes.size());
    out.key = mesh->textureKey;
    out.vertices.assign(mesh->vertices, mesh->vertices + mesh->vertexCount);
    // triangleCount counts triangles, not indices: 12 triangles copy 36 indices.
    out.triangles.assign(mesh->triangles, mesh->triangles + 3 * mesh->triangleCount);
    // The vertex and index arrays are released here by hand, so both copies must be taken before
    // this point.
    delete[] mesh->vertices;
    delete[] mesh->triangles;
    delete mesh;
    // The picture name sits in the last SPRITE_TEXTURE_NAME_SIZE bytes. strnlen stops at the end
    // of the field, so a name that fills it without a closing zero is still read within bounds.
    const char* tail = (const char*)bytes.data() + bytes.size() - SPRITE_TEXTURE_NAME_SIZE;
    out.texture.assign(tail, strnlen(tail, SPRITE_TEXTURE_NAME_SIZE));
    return out;
}

TEST(SceneryMeshes, EveryFileReadsAndNamesAPictureThatExists) {
    std::map<uint32_t, std::string> pictureOfKey;
    for (const char* name : MESH_FILES) {
        SCOPED_TRACE(name);
        ParsedMesh mesh = parse(name);
        // A mesh that does not read ends the whole test, so the names after it go unchecked in
        // that run.
        ASSERT_TRUE(mesh.ok);
        EXPECT_GT(mesh.triangles.size(), 0u);
        std::string file = name;
        bool caster = file.find("Cast") != std::string::npos;
        if (caster)
            continue;
        ASSERT_FALSE(mesh.texture.empty());
        // For a name without a slash rfind gives npos, and npos + 1 wraps to 0, which leaves an
        // empty folder. "arrows.lha" gives "", "AlleysMap/00/pinbad.lha" gives "AlleysMap/00/".
        std::string folder = file.substr(0, file.rfind('/') + 1);
        std::string picture = folder + mesh.texture;
        EXPECT_FALSE(bytesOf(resources() + picture).empty()) << picture;
        // Several meshes may share a key as long as they share the picture. The folder is part of
        // the comparison, so equal file names in two folders count as two pictures.
        auto known = pictureOfKey.find(mesh.key);
        if (known != pictureOfKey.end()) {
            EXPECT_EQ(known->second, picture) << "one texture key, two pictures";
        }
        pictureOfKey[mesh.key] = picture;
    }
    // The two balls carry different skins, so a skin swap on one leaves the other.
    EXPECT_NE(parse("BallsMap/ball0good.lha").key, parse("BallsMap/ball1good.lha").key);
    for (int skin = 1; skin <= 2; skin++) {
        char name[32];
        snprintf(name, sizeof name, "BallsMap/BallMp%02d.jpg", skin);
        EXPECT_FALSE(bytesOf(resources() + name).empty()) << name;
    }
}

TEST(SceneryMeshes, ShadowCastersAreClosed) {
    for (const char* name : {"BallCast.lha", "pinCast.lha", "PinsetterCast.lha"}) {
        SCOPED_TRACE(name);
        ParsedMesh mesh = parse(name);
        ASSERT_TRUE(mesh.ok);
        // The limit also bounds the edge search below, which compares each edge with the edges of
        // the whole mesh: at 400 triangles that is at most 1200 times 1200 comparisons.
        EXPECT_LE(mesh.triangles.size() / 3, 400u);
        // Corners are matched by position, not by index, since one point may be stored as several
        // vertices. Each axis may differ by less than 0.001.
        auto same = [](const SpriteVertex& a, const SpriteVertex& b) {
            return fabsf(a.x - b.x) < 0.001f && fabsf(a.y - b.y) < 0.001f && fabsf(a.z - b.z) < 0.001f;
        };
        // Every edge is run the other way by another triangle.
        const size_t count = mesh.triangles.size() / 3;
        auto corner = [&](size_t t, int e) -> const SpriteVertex& {
            return mesh.vertices[mesh.triangles[3 * t + e]];
        };
        for (size_t t = 0; t < count; t++)
            for (int e = 0; e < 3; e++) {
                const SpriteVertex& a = corner(t, e);
                // The remainder closes the loop: edge 2 runs from corner 2 back to corner 0.
                const SpriteVertex& b = corner(t, (e + 1) % 3);
                bool found = false;
                // An edge from a to b needs a partner from b to a. A neighbour wound the wrong way
                // runs the edge in the same direction and does not count, so this checks the
                // winding as well as the gaps.
                for (size_t u = 0; u < count && !found; u++)
                    for (int f = 0; f < 3 && !found; f++)
                        found = u != t && same(corner(u, f), b) && same(corner(u, (f + 1) % 3), a);
                ASSERT_TRUE(found) << "open edge in triangle " << t;
            }
    }
}

// A lathe's radius at a height: the visual's rings (one radius per height) joined by straight lines.
float latheRadiusAt(const ParsedMesh& lathe, float y) {
    // The map sorts the rings by height, and a new ring starts at radius 0. Vertices share a ring
    // only if their heights are exactly equal; the widest one sets its radius.
    std::map<float, float> rings;
    for (const SpriteVertex& v : lathe.vertices) {
        float& r = rings[v.y];
        r = std::max(r, sqrtf(v.x * v.x + v.z * v.z));
    }
    // Finds the first ring at or above y. Above the top ring, or with no vertices at all, the
    // radius is 0.
    auto above = rings.lower_bound(y);
    if (above == rings.end())
        return 0;
    // The lowest ring has none below it to join to, so only its exact height has a radius.
    if (above == rings.begin())
        return above->first == y ? above->second : 0;
    auto below = std::prev(above);
    // Rings of radius 1 at height 0 and radius 3 at height 2 give t = 0.25 and radius 1.5 at
    // height 0.5. Map keys are distinct, so the divisor is not zero.
    float t = (y - below->first) / (above->first - below->first);
    return below->second + (above->second - below->second) * t;
}

TEST(SceneryMeshes, CastersLieWithinTheirVisualsClearOfEveryFace) {
    // A caster face lying on a visual's face fights it in the stencil test and speckles the lit
    // visual with shadow.
    const float clearance = 0.002f;
    ParsedMesh ball = parse("BallsMap/ball0good.lha"), ballCaster = parse("BallCast.lha");
    ASSERT_TRUE(ball.ok && ballCaster.ok);
    // The radius is the distance of the farthest vertex from the origin, so both ball meshes have
    // to be centred there.
    float ballRadius = 0;
    for (const SpriteVertex& v : ball.vertices)
        ballRadius = std::max(ballRadius, sqrtf(v.x * v.x + v.y * v.y + v.z * v.z));
    for (const SpriteVertex& v : ballCaster.vertices)
        EXPECT_LT(sqrtf(v.x * v.x + v.y * v.y + v.z * v.z), ballRadius - clearance);

    ParsedMesh pin = parse("AlleysMap/00/pingood.lha"), pinCaster = parse("pinCast.lha");
    ASSERT_TRUE(pin.ok && pinCaster.ok);
    float base = 1e9f, crown = -1e9f;
    for (const SpriteVertex& v : pin.vertices)
        base = std::min(base, v.y), crown = std::max(crown, v.y);
    for (const SpriteVertex& v : pinCaster.vertices) {
        EXPECT_GT(v.y, base + clearance) << "a caster vertex on the pin's base";
        EXPECT_LT(v.y, crown - clearance) << "a caster vertex on the pin's crown";
        float radius = sqrtf(v.x * v.x + v.z * v.z);
        // A vertex on the axis has no side face to keep clear of; the two height checks above
        // cover it. For the others, a height outside the pin gives a radius of 0 and therefore
        // fails here too.
        if (radius > 0) {
            EXPECT_LT(radius, latheRadiusAt(pin, v.y) - clearance) << "at height " << v.y;
        }
    }
}

} // namespace

// The game's physics bodies: the lane (a mesh body with its collision grid), the ball, the pin
// and the pinsetter's sweep bar (sphere bodies). Lane axes: x across (0 on the centre line),
// y up, z down the lane from the foul line; the head pin stands at z = 18.
#include "media/lane_geometry.h"
#include "media/mediagen.h"
#include "physics/mesh_builder.h"
#include "physics/physics.h"

#include <cmath>
#include <cstring>

namespace {

// Triangle materials, the second index of the lane pairs' coefficients.
constexpr int32_t MATERIAL_GUTTER = 0;
constexpr int32_t MATERIAL_PIT = 1; // pit floor and back cushion
constexpr int32_t MATERIAL_LANE = 2;
constexpr int32_t MATERIAL_WALL = 3; // kickbacks and side capping
constexpr int32_t LANE_MATERIAL_COUNT = 4;

constexpr int GUTTER_SEGMENTS = 8;
constexpr int LANE_SEGMENTS = 2;
// Quarter-metre cells: a sphere's query then gathers the few triangles around it instead of a
// metre's worth of lane and gutter, and the pins' upper spheres ask about empty cells.
constexpr float LANE_CELL_SIZE = 0.25f;

struct ProfilePoint {
    float x, y;
    int32_t material; // of the segment from this point to the next
};

// The cross-section from the left gutter's outer rim to the right one's. The gutters are
// tangent to the lane at its edges, so a ball leaves the lane over no corner.
std::vector<ProfilePoint> laneProfile() {
    std::vector<ProfilePoint> points;
    const float gutterWidth = GUTTER_OUTER - LANE_HALF_WIDTH;
    auto gutterDepth = [&](int i) {
        float u = (float)i / (float)GUTTER_SEGMENTS;
        return -GUTTER_DEPTH * (1.0f - cosf(6.2831853f * u)) * 0.5f;
    };
    for (int i = 0; i < GUTTER_SEGMENTS; i++)
        points.push_back(
            {-GUTTER_OUTER + gutterWidth * (float)i / GUTTER_SEGMENTS, gutterDepth(i), MATERIAL_GUTTER});
    for (int i = 0; i < LANE_SEGMENTS; i++)
        points.push_back(
            {-LANE_HALF_WIDTH + 2.0f * LANE_HALF_WIDTH * (float)i / LANE_SEGMENTS, 0.0f, MATERIAL_LANE});
    for (int i = 0; i < GUTTER_SEGMENTS; i++)
        points.push_back(
            {LANE_HALF_WIDTH + gutterWidth * (float)i / GUTTER_SEGMENTS, gutterDepth(i), MATERIAL_GUTTER});
    points.push_back({GUTTER_OUTER, 0.0f, MATERIAL_GUTTER});
    return points;
}

// z stations of the lane's tessellation: 1-m segments from the approach to the pit edge.
std::vector<float> laneStations() {
    std::vector<float> stations;
    for (float z = APPROACH_START; z < PIT_EDGE - 0.01f; z += 1.0f)
        stations.push_back(z);
    stations.push_back(PIT_EDGE);
    return stations;
}

const Vector3 UP = {0.0f, 1.0f, 0.0f};

// A vertical wall at x from z0 to z1 and y0 to y1, split into 1-m pieces along z.
void sideWall(MeshBuilder* mesh, float x, float z0, float z1, float y0, float y1, Vector3 front) {
    for (float z = z0; z < z1 - 0.01f; z += 1.0f) {
        float zEnd = fminf(z + 1.0f, z1);
        meshAddQuad(mesh, {x, y0, z}, {x, y0, zEnd}, {x, y1, zEnd}, {x, y1, z}, MATERIAL_WALL, front);
    }
}

void laneBuild(MeshBuilder* mesh) {
    std::vector<ProfilePoint> profile = laneProfile();
    std::vector<float> stations = laneStations();
    // Approach, lane, pin deck and gutters.
    for (size_t s = 0; s + 1 < stations.size(); s++) {
        float z0 = stations[s], z1 = stations[s + 1];
        for (size_t p = 0; p + 1 < profile.size(); p++) {
            const ProfilePoint &a = profile[p], &b = profile[p + 1];
            meshAddQuad(mesh, {a.x, a.y, z0}, {a.x, a.y, z1}, {b.x, b.y, z1}, {b.x, b.y, z0}, a.material, UP);
        }
    }
    // The pit's front wall below the deck edge, facing the pit.
    for (size_t p = 0; p + 1 < profile.size(); p++) {
        const ProfilePoint &a = profile[p], &b = profile[p + 1];
        meshAddQuad(mesh, {a.x, PIT_FLOOR, PIT_EDGE}, {b.x, PIT_FLOOR, PIT_EDGE}, {b.x, b.y, PIT_EDGE},
                    {a.x, a.y, PIT_EDGE}, MATERIAL_PIT, {0.0f, 0.0f, 1.0f});
    }
    // Pit floor in four pieces.
    const float pitMiddle = (PIT_EDGE + CUSHION) * 0.5f;
    const float xs[3] = {-GUTTER_OUTER, 0.0f, GUTTER_OUTER};
    const float zs[3] = {PIT_EDGE, pitMiddle, CUSHION};
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 2; k++)
            meshAddQuad(mesh, {xs[i], PIT_FLOOR, zs[k]}, {xs[i], PIT_FLOOR, zs[k + 1]},
                        {xs[i + 1], PIT_FLOOR, zs[k + 1]}, {xs[i + 1], PIT_FLOOR, zs[k]}, MATERIAL_PIT, UP);
    // Back cushion.
    for (int i = 0; i < 2; i++)
        meshAddQuad(mesh, {xs[i], PIT_FLOOR, CUSHION}, {xs[i + 1], PIT_FLOOR, CUSHION},
                    {xs[i + 1], WALL_TOP, CUSHION}, {xs[i], WALL_TOP, CUSHION}, MATERIAL_PIT,
                    {0.0f, 0.0f, -1.0f});
    // Side capping along the gutters, then the kickbacks beside the deck and the pit.
    for (float side : {-1.0f, 1.0f}) {
        float x = side * GUTTER_OUTER;
        Vector3 inward = {-side, 0.0f, 0.0f};
        sideWall(mesh, x, APPROACH_START, KICKBACK_START, 0.0f, CAPPING_TOP, inward);
        sideWall(mesh, x, KICKBACK_START, PIT_EDGE, 0.0f, WALL_TOP, inward);
        sideWall(mesh, x, PIT_EDGE, CUSHION, PIT_FLOOR, WALL_TOP, inward);
    }
}

Sphere sphereAt(float x, float y, float z, float radius) {
    Sphere s;
    memset(&s, 0, sizeof s);
    s.centre = s.localCentre = {x, y, z};
    s.radius = radius;
    s.skinFactor = 1.05f;
    s.slidingFactor = 1.0f;
    return s;
}

bool writeBody(const MediaContext& context, const char* name, Body* body) {
    bool ok = mediaWrite(context, std::string("Tenvale_res/") + name, bodyFileBytes(body));
    bodyDestroy(body);
    return ok;
}

bool physicsBodiesWrite(const MediaContext& context) {
    bodyTemplateInit();
    bool ok = true;

    // The lane: no source model ships beside it, so its grid is never matched by checksum.
    MeshBuilder lane;
    laneBuild(&lane);
    Body laneBody = bodyTemplate;
    meshBodyBuild(&laneBody, &lane, LANE_CELL_SIZE, LANE_MATERIAL_COUNT);
    ok = mediaWrite(context, "Tenvale_res/lane_.cgd", collisionGridBytes(&laneBody, 0)) && ok;
    ok = writeBody(context, "lane_.lha", &laneBody) && ok;

    // The ball: one 8.5-inch sphere about its origin, rolling on the lane's resting friction.
    Sphere ball = sphereAt(0.0f, 0.0f, 0.0f, 0.108f);
    ball.restingFriction = 1;
    ball.spinAxis = {1.0f, 0.0f, 0.0f};
    ball.slidingFactor = 1.0f;
    const float ballDensity = 1.0f;
    Body ballBody = bodyTemplate;
    sphereBodyBuild(&ballBody, &ball, 1, &ballDensity);
    ok = writeBody(context, "ball_.lha", &ballBody) && ok;

    // The pin, origin at its base: base, belly, shoulder, head and crown. Spheres 1 and 3 are
    // the widest for their place, so a lying pin rests on them; with the game's densities the
    // standing centre of mass is 0.146 m up.
    const Sphere pin[5] = {sphereAt(0.0f, 0.03f, 0.0f, 0.03f), sphereAt(0.0f, 0.11f, 0.0f, 0.06f),
                           sphereAt(0.0f, 0.193f, 0.0f, 0.04f), sphereAt(0.0f, 0.33f, 0.0f, 0.035f),
                           sphereAt(0.0f, 0.355f, 0.0f, 0.026f)};
    const float pinDensities[5] = {0.927f, 0.927f, 0.927f, 0.5f, 0.927f};
    Body pinBody = bodyTemplate;
    sphereBodyBuild(&pinBody, pin, 5, pinDensities);
    ok = writeBody(context, "pin_.lha", &pinBody) && ok;

    // The sweep bar: a row of spheres across the deck, closer than a radius so no lying pin
    // slips through, centred on its origin.
    constexpr int barSpheres = 31;
    Sphere bar[barSpheres];
    float barDensities[barSpheres];
    for (int i = 0; i < barSpheres; i++) {
        bar[i] = sphereAt(-0.6f + 0.04f * (float)i, 0.0f, 0.0f, 0.042f);
        barDensities[i] = 5.0f;
    }
    Body barBody = bodyTemplate;
    sphereBodyBuild(&barBody, bar, barSpheres, barDensities);
    ok = writeBody(context, "pinsetter_.lha", &barBody) && ok;
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", physics_bodies, physicsBodiesWrite);

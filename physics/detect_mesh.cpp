// Spheres against a static mesh body: the collision-grid queries, the point-triangle distance,
// the swept and resting tests and the sphere cast.
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "physics/detection_inputs.h"
#include "physics/lanes.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/rest_memo.h"
#include "physics/vector_ops.h"

// These lists are shared by all queries of the file, and each gathering overwrites the one before.
// gridSweptQuery or sphereMeshPenetration fills triangleList through gridGather;
// sweptSphereTriangles then reads whatever is there. A sweep must therefore follow its own
// gridSweptQuery directly, with the same mesh and no other query in between.
TriangleList triangleList;
EdgeList edgeList;
VertexList vertexList;
// Nonzero adds edge and corner sweeps to the triangle sweep. It also turns off the reuse of stored
// triangle lists, so each query gathers anew.
int32_t gridEdgeTestsEnabled;

namespace {

// What a grid walk reads: the mesh, its grid and the box's first and last cells. The same record
// gives the same list, so that a list gathered for one mesh (or for a grid since replaced) is
// never handed to another.
struct GridQueryKey {
    const Body* mesh;
    int32_t** cells; // with cellSize and cellCount as they lie in the body
    float cellSize;
    int32_t cellCount;
    int32_t first[4], last[4]; // as they lie in CellBox, the fourth lanes too
};
static_assert(sizeof(GridQueryKey) == 56, "compared bit for bit: no padding");

// The last grid query, whose list is still triangleList.
struct GridQueryCache {
    int32_t valid;
    GridQueryKey key;
};
GridQueryCache gridQueryCache;

// Lists of earlier walks, so that a sphere coming back to the cells it asked about before (a
// resting pin asks about the same cells every step) gets its list without a walk.
struct GatherMemoEntry {
    GridQueryKey key;
    int32_t count; // -1: empty slot
    // A list of more than 60 triangles is not stored; it is walked again whenever the last-query
    // cache does not hold it.
    int32_t indices[60];
};
constexpr uint32_t GATHER_MEMO_SLOTS = 512;
GatherMemoEntry gatherMemo[GATHER_MEMO_SLOTS];
// Slots start out zero-filled, and a count of 0 means a stored empty list, not an empty slot. The
// first use therefore has to run gatherMemoClear, which sets the counts to -1.
int32_t gatherMemoReady;

void gatherMemoClear() {
    for (GatherMemoEntry& entry : gatherMemo)
        entry.count = -1;
    gatherMemoReady = 1;
}

// Each key has one possible slot, and a newer list simply replaces the older one there. Two keys
// falling on the same slot cost an extra walk but never a wrong list, since gatherMemoMatches
// compares the whole key.
inline GatherMemoEntry* gatherMemoSlot(const Body* mesh, const int32_t first[3], const int32_t last[3]) {
    uint32_t h = (uint32_t)((uintptr_t)mesh >> 4) * 2654435761u;
    for (int axis = 0; axis < 3; axis++) {
        h = (h ^ (uint32_t)first[axis]) * 16777619u;
        h = (h ^ (uint32_t)last[axis]) * 16777619u;
    }
    return &gatherMemo[(h >> 7) % GATHER_MEMO_SLOTS];
}

// Per-triangle stamps of the walk that last gathered them; equal to the walk number means
// "already gathered from an earlier cell of this walk".
std::vector<uint32_t> triangleStamps;
// Raising this number makes all old stamps stale at once, without clearing them. Zero is kept for
// triangles never stamped.
uint32_t walkNumber;

inline Float4 centreLanes(const Vector3& c) {
    return float4Set(c.x, c.y, c.z, 0.0f);
}
inline Float4 radiusLanes(float r) {
    return float4Set(r, r, r, 0.0f);
}

// A box in the mesh's axes (lanes x, y, z and a fourth that is zero) and, once clipped to the
// grid, the cells it covers.
struct CellBox {
    Float4 lo;
    Float4 hi;
    int32_t first[4];
    int32_t last[4];
};

inline Int4 firstCells(const CellBox* box) {
    return int4Load(box->first);
}
inline Int4 lastCells(const CellBox* box) {
    return int4Load(box->last);
}

// Besides the mesh, the key is two runs: one of the mesh's record, one of the box's; each taken and
// compared whole, straight from where it lies.
static_assert(offsetof(Body, gridCellSize) == offsetof(Body, gridCells) + 8 &&
              offsetof(Body, gridCellCount) == offsetof(Body, gridCells) + 12);
static_assert(offsetof(CellBox, last) == offsetof(CellBox, first) + 16);
template <typename F> inline void gridQueryRuns(const Body* mesh, const CellBox* box, F each) {
    each(offsetof(GridQueryKey, cells), reinterpret_cast<const char*>(&mesh->gridCells),
         std::integral_constant<size_t, 16>{});
    each(offsetof(GridQueryKey, first), reinterpret_cast<const char*>(box->first),
         std::integral_constant<size_t, 32>{});
}

inline GridQueryKey gridQueryKeyOf(const Body* mesh, const CellBox* box) {
    GridQueryKey key;
    key.mesh = mesh;
    gridQueryRuns(mesh, box, [&](size_t to, const char* from, auto bytes) {
        memcpy(reinterpret_cast<char*>(&key) + to, from, bytes);
    });
    return key;
}

inline bool gridQuerySame(const GridQueryKey& key, const Body* mesh, const CellBox* box) {
    Differences differ;
    gridQueryRuns(mesh, box, [&](size_t to, const char* from, auto bytes) {
        differencesAdd<decltype(bytes)::value>(&differ, reinterpret_cast<const char*>(&key) + to, from);
    });
    return key.mesh == mesh && differencesNone(differ);
}

// The constants of clipping a box to a grid, worked out once from the grid fields by the very
// operations each query did: the three axes side by side, the fourth lanes zero.
struct GridFrame {
    GridFields fields;
    const Body* mesh;       // the mesh last found to have the fields
    uint64_t checkedSerial; // the step (restMemoStepSerial) it was last found so in
    int32_t taken;          // 0: an empty slot
    int32_t usable;
    Float4 origin;
    Float4 far;     // origin + count * cellSize
    Float4 farClip; // far * 0.9999
    Float4 inverse; // 1 / cellSize
    Int4 lastCell;
};
GridFrame gridFrames[4];
uint32_t gridFrameNext;
GridFrame* gridFrameLast;

inline bool gridFrameMatches(const GridFrame& g, const GridFields& f) {
    return g.taken && sameBits(g.fields, f);
}

[[gnu::noinline]] GridFrame* gridFrameTake(const Body* mesh) {
    const GridFields f = gridFieldsOf(mesh);
    for (GridFrame& g : gridFrames)
        if (gridFrameMatches(g, f))
            return gridFrameLast = &g;
    GridFrame& g = gridFrames[gridFrameNext++ % 4];
    g.fields = f;
    g.taken = 1;
    const float cellSize = mesh->gridCellSize;
    g.usable = mesh->gridCellCount > 0 && mesh->gridCells && cellSize > 0.0f;
    const Int4 counts = int4Set(mesh->gridCountX, mesh->gridCountY, mesh->gridCountZ, 0);
    g.origin = float4Set(mesh->gridOrigin.x, mesh->gridOrigin.y, mesh->gridOrigin.z, 0.0f);
    g.far = g.origin + float4Of(counts) * float4Splat(cellSize);
    g.farClip = g.far * float4Splat(0.9999f);
    g.inverse = float4Splat(1.0f / cellSize);
    g.lastCell = counts - int4Splat(1);
    return gridFrameLast = &g;
}

// Within a step no grid changes: a mesh found to have the last frame's fields earlier in the step
// still has them.
inline const GridFrame* gridFrameFor(const Body* mesh) {
    GridFrame* g = gridFrameLast;
    if (g && restMemoCurrentStep && g->mesh == mesh && g->checkedSerial == restMemoStepSerial)
        return g;
    if (!g || !gridFrameMatches(*g, gridFieldsOf(mesh)))
        g = gridFrameTake(mesh);
    g->mesh = mesh;
    g->checkedSerial = restMemoCurrentStep ? restMemoStepSerial : 0;
    return g;
}

// Clips the box to the grid and turns it into cell indices; 0 when nothing of it lies in the grid
// (the box is then of no further use). The three axes go side by side, each lane doing what one
// axis would alone: a bound that is not a number leaves nothing of the box.
[[gnu::always_inline]] inline int32_t gridBoxCells(const Body* mesh, CellBox* box) {
    const GridFrame* g = gridFrameFor(mesh);
    if (!g->usable)
        return 0;
    Float4 lo = box->lo;
    Float4 hi = box->hi;
    if ((maskBits(float4Ordered(lo, hi)) & 7) != 7)
        return 0;
    // lo < origin: origin (max keeps its second operand unless the first is greater).
    lo = float4Max(g->origin, lo);
    hi = float4Select(g->far < hi, g->farClip, hi);
    if ((maskBits(lo < hi) & 7) != 7)
        return 0;
    const Int4 first = int4Truncate((lo - g->origin) * g->inverse);
    Int4 last = int4Truncate((hi - g->origin) * g->inverse);
    // A far bound at or below zero scales outward instead of inward: never index past the grid.
    last = int4Select(last > g->lastCell, g->lastCell, last);
    if ((maskBits(first > last) & 7) != 0)
        return 0;
    box->lo = lo;
    box->hi = hi;
    int4Store(box->first, first);
    int4Store(box->last, last);
    return 1;
}

// Appends the valid indices of a cell's list to triangleList.indices[*count...], leaving out those
// an earlier cell of this walk marked (when any was marked).
template <bool EarlierMarks>
inline void cellTrianglesList(const int32_t* cell, int32_t triangleCount, uint32_t* count) {
    uint32_t n = *count;
    for (const int32_t* index = cell; *index != -1; index++) {
        const int32_t t = *index;
        if (t < 0 || t >= triangleCount || (EarlierMarks && triangleStamps[(size_t)t] == walkNumber))
            continue;
        if (n >= TRIANGLE_LIST_CAPACITY) {
            physicsCapacityCounters.trianglesDropped++;
            continue;
        }
        triangleList.indices[n++] = t;
    }
    *count = n;
}

// The triangles of the box's cells into triangleList, cell by cell, each triangle once: an index
// an earlier cell of the box listed is left out (the last cell needs no marks for later ones).
void gridWalk(const Body* mesh, const CellBox* box) {
    const int32_t triangleCount = mesh->triangleCount;
    const int32_t nx = mesh->gridCountX, ny = mesh->gridCountY;
    const int32_t firstCell = box->first[0] + nx * (box->first[1] + ny * box->first[2]);
    const int32_t lastCell = box->last[0] + nx * (box->last[1] + ny * box->last[2]);
    if (firstCell != lastCell) {
        if ((size_t)triangleCount > triangleStamps.size())
            triangleStamps.resize((size_t)triangleCount, 0u);
        if (++walkNumber == 0) {
            std::fill(triangleStamps.begin(), triangleStamps.end(), 0u);
            walkNumber = 1;
        }
    }
    // The count is kept aside while listing: the list's stores cannot then touch it.
    uint32_t count = 0;
    bool marked = false;
    for (int32_t iz = box->first[2]; iz <= box->last[2]; iz++) {
        for (int32_t iy = box->first[1]; iy <= box->last[1]; iy++) {
            for (int32_t ix = box->first[0]; ix <= box->last[0]; ix++) {
                const int32_t at = ix + nx * (iy + ny * iz);
                const int32_t* cell = mesh->gridCells[at];
                if (!cell)
                    continue;
                if (marked)
                    cellTrianglesList<true>(cell, triangleCount, &count);
                else
                    cellTrianglesList<false>(cell, triangleCount, &count);
                if (at == lastCell)
                    continue;
                for (const int32_t* index = cell; *index != -1; index++)
                    if (*index >= 0 && *index < triangleCount)
                        triangleStamps[(size_t)*index] = walkNumber;
                marked = true;
            }
        }
    }
    triangleList.count = count;
    if (triangleList.count > physicsCapacityCounters.largestTriangleListCount)
        physicsCapacityCounters.largestTriangleListCount = triangleList.count;
}

// gridWalk, or the list of the same walk done before: the last query's list when it was the same
// query, else a stored list of a walk of more than one cell.
int32_t gridGather(const Body* mesh, const CellBox* box) {
    GridQueryCache& cache = gridQueryCache;
    const bool shortcuts = !gridEdgeTestsEnabled;
    if (shortcuts && cache.valid && gridQuerySame(cache.key, mesh, box)) {
        physicsCapacityCounters.gridCacheHits++;
        return triangleList.count > 0;
    }
    cache.valid = 1;
    cache.key = gridQueryKeyOf(mesh, box);
    const bool oneCell =
        box->first[0] == box->last[0] && box->first[1] == box->last[1] && box->first[2] == box->last[2];
    GatherMemoEntry* memo = nullptr;
    if (!oneCell) {
        if (!gatherMemoReady)
            gatherMemoClear();
        memo = gatherMemoSlot(mesh, box->first, box->last);
        if (shortcuts && detectionMemosEnabled && memo->count >= 0 && gridQuerySame(memo->key, mesh, box)) {
            physicsCapacityCounters.gridCacheHits++;
            const uint32_t count = (uint32_t)memo->count;
            triangleList.count = count;
            // Four indices at a time: the stored list has room for a last partial four, the list
            // for far more; what lies past the count is never read.
            static_assert(sizeof memo->indices / sizeof memo->indices[0] % 4 == 0 &&
                              sizeof memo->indices / sizeof memo->indices[0] <= TRIANGLE_LIST_CAPACITY,
                          "the stored lists are copied in whole fours");
            for (uint32_t k = 0; k < count; k += 4)
                memcpy(triangleList.indices + k, memo->indices + k, 4 * sizeof(int32_t));
            return triangleList.count > 0;
        }
    }
    physicsCapacityCounters.gridWalks++;
    gridWalk(mesh, box);
    if (memo && triangleList.count <= sizeof memo->indices / sizeof memo->indices[0]) {
        memo->key = cache.key;
        memo->count = (int32_t)triangleList.count;
        memcpy(memo->indices, triangleList.indices, sizeof(int32_t) * triangleList.count);
    }
    return triangleList.count > 0;
}

// The fields of a mesh triangle that the sphere tests read for every candidate, packed together
// (copied or derived from the mesh by the same operations the tests would do, so the tests give
// the same results as on the mesh's own arrays). Bounds are padded to four lanes for one vector
// comparison; the padding lanes always pass.
struct alignas(16) TriangleBounds {
    // The alignment to 16 bytes is required by the aligned loads in the overlap tests. The query
    // box has 0 in its fourth lane, and 0 <= 0 holds both ways, so that lane cannot fail.
    float low[4];  // minX, minY, minZ, 0
    float high[4]; // maxX, maxY, maxZ, 0
};

struct TriangleHot {
    Vector3 normal;
    Vector3 v0;
    Vector3 edge01; // v1 - v0
    Vector3 insideAxis;
    float insideScale;
    int32_t material;
    TriangleTerms terms;
};

struct MeshHot {
    const Body* mesh = nullptr;
    const TriangleData* data = nullptr;
    const Triangle* triangles = nullptr;
    const Vector3* vertices = nullptr;
    int32_t count = 0;
    int32_t complete = 0; // count > 0 and none of the arrays null
    std::vector<TriangleBounds> bounds;
    std::vector<TriangleHot> hot;
    // The union of the bounds of each grid cell's triangles, for the grid they were taken from.
    int32_t** cells = nullptr;
    int32_t cellCount = 0;
    std::vector<TriangleBounds> cellBounds;
};
// Four meshes can be held at once and the slots are refilled in turn. With more than four in use,
// a returned pointer lasts only until a later miss refills its slot, so it should not be kept
// across queries of other meshes.
MeshHot meshHots[4];
uint32_t meshHotNext;
MeshHot* meshHotLast;

inline bool meshHotMatches(const MeshHot& h, const Body* mesh) {
    return h.mesh == mesh && h.data == mesh->triangleData && h.triangles == mesh->triangles &&
           h.vertices == mesh->vertices && h.count == mesh->triangleCount;
}

[[gnu::noinline]] MeshHot* meshHotTake(const Body* mesh) {
    for (MeshHot& h : meshHots)
        if (meshHotMatches(h, mesh))
            return meshHotLast = &h;
    MeshHot& h = meshHots[meshHotNext++ % 4];
    h.mesh = mesh;
    h.data = mesh->triangleData;
    h.triangles = mesh->triangles;
    h.vertices = mesh->vertices;
    h.count = mesh->triangleCount;
    h.complete = mesh->triangleCount > 0 && mesh->triangleData && mesh->triangles && mesh->vertices;
    size_t count = mesh->triangleCount > 0 ? (size_t)mesh->triangleCount : 0;
    h.bounds.resize(count);
    h.hot.resize(count);
    h.cells = nullptr;
    h.cellCount = 0;
    h.cellBounds.clear();
    for (size_t i = 0; i < count; i++) {
        const TriangleData& td = mesh->triangleData[i];
        const Triangle& tri = mesh->triangles[i];
        const Vector3 &v0 = mesh->vertices[tri.v[0]], &v1 = mesh->vertices[tri.v[1]],
                      &v2 = mesh->vertices[tri.v[2]];
        h.bounds[i] = {{td.minX, td.minY, td.minZ, 0.0f}, {td.maxX, td.maxY, td.maxZ, 0.0f}};
        h.hot[i] = {td.faceNormal,
                    v0,
                    v3Sub(v1, v0),
                    td.insideAxis,
                    td.insideScale,
                    td.material,
                    triangleTermsOf(v0, v1, v2)};
    }
    return meshHotLast = &h;
}

inline MeshHot* meshHotFor(const Body* mesh) {
    if (meshHotLast && meshHotMatches(*meshHotLast, mesh))
        return meshHotLast;
    return meshHotTake(mesh);
}

// The cells' bounds of the mesh's current grid, taken when first asked for. A cell without
// triangles gets bounds that nothing overlaps.
const TriangleBounds* cellBoundsFor(MeshHot* h, const Body* mesh) {
    if (h->cells == mesh->gridCells && h->cellCount == mesh->gridCellCount)
        return h->cellBounds.data();
    const float inf = INFINITY;
    h->cellBounds.assign((size_t)mesh->gridCellCount,
                         TriangleBounds{{inf, inf, inf, 0.0f}, {-inf, -inf, -inf, 0.0f}});
    for (int32_t cell = 0; cell < mesh->gridCellCount; cell++) {
        const int32_t* list = mesh->gridCells[cell];
        if (!list)
            continue;
        TriangleBounds& cb = h->cellBounds[(size_t)cell];
        Float4 low = float4Load(cb.low), high = float4Load(cb.high);
        for (const int32_t* index = list; *index != -1; index++) {
            if (*index < 0 || *index >= mesh->triangleCount)
                continue;
            const TriangleBounds& tb = h->bounds[(size_t)*index];
            // A bound that is not a number never passes an overlap test: it widens nothing (min
            // and max keep their second operand unless the first is lower or higher).
            low = float4Min(float4Load(tb.low), low);
            high = float4Max(float4Load(tb.high), high);
        }
        float4Store(cb.low, low);
        float4Store(cb.high, high);
    }
    h->cells = mesh->gridCells;
    h->cellCount = mesh->gridCellCount;
    return h->cellBounds.data();
}

// An edge shared by two triangles is usually met in opposite directions, so both orders are
// compared. The match is on the bytes of the coordinates: corners that differ by a rounding step
// count as different edges.
inline int32_t edgeListContains(const Vector3& a, const Vector3& b) {
    for (uint32_t i = 0; i < edgeList.count; i++) {
        const Vector3* e = edgeList.ends[i];
        if ((memcmp(&e[0], &a, sizeof a) == 0 && memcmp(&e[1], &b, sizeof b) == 0) ||
            (memcmp(&e[0], &b, sizeof b) == 0 && memcmp(&e[1], &a, sizeof a) == 0))
            return 1;
    }
    return 0;
}

inline int32_t vertexListContains(const Vector3& v) {
    for (uint32_t i = 0; i < vertexList.count; i++)
        if (memcmp(&vertexList.vertices[i], &v, sizeof v) == 0)
            return 1;
    return 0;
}

// The edges and corners of the gathered triangles, for the dormant edge and vertex sweeps.
void gatherEdgesAndVertices(const Body* mesh) {
    // Both lists are built anew from triangleList, which must already hold this mesh's triangles.
    // When either list is full, further entries are left out without being counted.
    edgeList.count = 0;
    vertexList.count = 0;
    for (uint32_t i = 0; i < triangleList.count; i++) {
        const Triangle& tri = mesh->triangles[triangleList.indices[i]];
        Vector3 v[3] = {mesh->vertices[tri.v[0]], mesh->vertices[tri.v[1]], mesh->vertices[tri.v[2]]};
        int32_t edgeKnown[3];
        for (int e = 0; e < 3; e++) {
            const Vector3& a = v[e];
            const Vector3& b = v[(e + 1) % 3];
            edgeKnown[e] = edgeListContains(a, b);
            if (!edgeKnown[e] && edgeList.count < EDGE_LIST_CAPACITY) {
                edgeList.ends[edgeList.count][0] = a;
                edgeList.ends[edgeList.count][1] = b;
                edgeList.count++;
            }
        }
        // A corner on an edge that was already listed is swept with that edge.
        for (int k = 0; k < 3; k++) {
            // Edge e runs from corner e to corner e + 1, so corner k lies on edges k and k + 2,
            // modulo 3: corner 0 is on edges 0 and 2.
            bool onKnownEdge = edgeKnown[k] || edgeKnown[(k + 2) % 3];
            if (!onKnownEdge && !vertexListContains(v[k]) && vertexList.count < VERTEX_LIST_CAPACITY)
                vertexList.vertices[vertexList.count++] = v[k];
        }
    }
}

// The position has to be taken off before turning back; toWorldAxes undoes this in reverse,
// turning first and then adding the position.
inline Vector3 toMeshAxes(const Body* mesh, const Vector3& p) {
    return v3TurnBack(v3Sub(p, mesh->position), mesh->rotation);
}
inline Vector3 toWorldAxes(const Body* mesh, const Vector3& p) {
    return v3Add(v3Turn(p, mesh->rotation), mesh->position);
}

// v3Turn and v3TurnBack with the components side by side, each lane the very operations of its
// component; the fourth lanes are of no use.
inline Float4 turnLanes(Float4 v, const Matrix4& m) {
    return float4Broadcast<0>(v) * float4Load(&m._11) + float4Broadcast<1>(v) * float4Load(&m._21) +
           float4Broadcast<2>(v) * float4Load(&m._31);
}
inline Float4 turnBackLanes(Float4 v, const Matrix4& m) {
    Float4 p1 = v * float4Load(&m._11), p2 = v * float4Load(&m._21), p3 = v * float4Load(&m._31),
           p4 = float4Splat(0.0f);
    float4Transpose(&p1, &p2, &p3, &p4);
    return p1 + p2 + p3;
}
inline Vector3 vectorOfLanes(Float4 v) {
    float f[4];
    float4Store(f, v);
    return {f[0], f[1], f[2]};
}

// A sphere's centre for a pose of its body, in world axes: v3Add(v3Turn(local, rotation), position).
inline Float4 sphereCentreLanes(const Vector3& local, const Matrix4& rotation, const Vector3& position) {
    return turnLanes(centreLanes(local), rotation) + centreLanes(position);
}
inline Vector3 toMeshAxesLanes(const Body* mesh, Float4 p) {
    return vectorOfLanes(turnBackLanes(p - centreLanes(mesh->position), mesh->rotation));
}

} // namespace

// Builds the packed triangles ahead of the first query, so that query does not bear the cost.
// Bodies of another kind, or with any of the arrays absent, are left alone.
void meshQueriesPrepare(const Body* mesh) {
    if (mesh && mesh->kind == BODY_KIND_MESH && mesh->triangleCount > 0 && mesh->triangleData &&
        mesh->triangles && mesh->vertices)
        meshHotFor(mesh);
}

void gridQueryCacheInvalidate(void) {
    gridQueryCache.valid = 0;
    for (MeshHot& h : meshHots)
        h.mesh = nullptr;
    meshHotLast = nullptr;
    for (GridFrame& g : gridFrames)
        g.taken = 0;
    gridFrameLast = nullptr;
    detectionMemosClear();
    gatherMemoClear();
    triangleList.count = 0;
}

// Gathers what pointTriangleDistanceOf needs that does not depend on the point, so each triangle
// pays for it once. For corners (0,0,0), (4,0,0) and (0,3,0) this gives a = 16, b = 0, c = 9, det
// = 144 and a unit normal along +z.
TriangleTerms triangleTermsOf(const Vector3& v0, const Vector3& v1, const Vector3& v2) {
    TriangleTerms terms;
    terms.v0 = v0;
    terms.e0 = v3Sub(v1, v0);
    terms.e1 = v3Sub(v2, v0);
    terms.a = v3Dot(terms.e0, terms.e0);
    terms.b = v3Dot(terms.e0, terms.e1);
    terms.c = v3Dot(terms.e1, terms.e1);
    terms.det = fabsf(terms.a * terms.c - terms.b * terms.b);
    terms.inverseDet = 1.0f / terms.det;
    terms.unitNormal = v3Normalize(v3Cross(terms.e0, terms.e1));
    return terms;
}

float pointTriangleDistance(const Vector3* p, Vector3 v0, Vector3 v1, Vector3 v2) {
    return pointTriangleDistanceOf(p, triangleTermsOf(v0, v1, v2));
}

namespace {

// The distance itself, inlined into the penetration test's loop over its candidates.
[[gnu::always_inline]] inline float triangleDistance(const Vector3* p, const TriangleTerms& terms) {
    // Eberly's seven regions of the triangle's parameter plane (s along E0, t along E1).
    const Vector3 diff = v3Sub(terms.v0, *p);
    const float a = terms.a;
    const float b = terms.b;
    const float c = terms.c;
    const float d = v3Dot(terms.e0, diff);
    const float e = v3Dot(terms.e1, diff);
    const float f = v3Dot(diff, diff);
    const float det = terms.det;
    float s = b * e - c * d;
    float t = b * d - a * e;
    // Squared distance at the parameters (s, t).
    auto at = [&](float ss, float tt) {
        return ss * (a * ss + b * tt + 2.0f * d) + tt * (b * ss + c * tt + 2.0f * e) + f;
    };
    // Squared distance to the edge along one axis: lengthSq and dotDiff of that edge.
    auto edge = [&](float lengthSq, float dotDiff) {
        if (dotDiff >= 0.0f)
            return f;
        if (-dotDiff >= lengthSq)
            return lengthSq + 2.0f * dotDiff + f;
        return dotDiff * (-dotDiff / lengthSq) + f;
    };
    float sq;
    bool inside = false;
    if (s + t <= det) {
        if (s < 0.0f)
            sq = (t < 0.0f && d < 0.0f) ? edge(a, d) : edge(c, e); // regions 4 and 3
        else if (t < 0.0f)
            sq = edge(a, d); // region 5
        else {               // region 0
            const float inverseDet = terms.inverseDet;
            sq = at(s * inverseDet, t * inverseDet);
            inside = true;
        }
    } else if (s < 0.0f) { // region 2
        float tmp0 = b + d;
        float tmp1 = c + e;
        if (tmp1 > tmp0) {
            float numer = tmp1 - tmp0;
            float denom = a - 2.0f * b + c;
            float ss = numer / denom;
            sq = numer >= denom ? a + 2.0f * d + f : at(ss, 1.0f - ss);
        } else {
            sq = edge(c, e);
        }
    } else if (t < 0.0f) { // region 6
        float tmp0 = b + e;
        float tmp1 = a + d;
        if (tmp1 > tmp0) {
            float numer = tmp1 - tmp0;
            float denom = a - 2.0f * b + c;
            float tt = numer / denom;
            sq = numer >= denom ? c + 2.0f * e + f : at(1.0f - tt, tt);
        } else {
            sq = edge(a, d);
        }
    } else { // region 1
        float numer = c + e - b - d;
        float denom = a - 2.0f * b + c;
        if (numer <= 0.0f)
            sq = c + 2.0f * e + f;
        else if (numer >= denom)
            sq = a + 2.0f * d + f;
        else
            sq = at(numer / denom, 1.0f - numer / denom);
    }
    float distance = sqrtf(fabsf(sq));
    if (inside && v3Dot(v3Sub(*p, terms.v0), terms.unitNormal) < 0.0f)
        distance = -distance;
    return distance;
}

} // namespace

float pointTriangleDistanceOf(const Vector3* p, const TriangleTerms& terms) {
    return triangleDistance(p, terms);
}

int32_t gridSweptQuery(const QuerySphere* start, const QuerySphere* end, Body* mesh) {
    // Per axis, from the lower centre less its radius to the higher centre plus its radius (the
    // start's when the two are level or not numbers).
    const Float4 s = centreLanes(start->centre), e = centreLanes(end->centre);
    const Float4 rs = radiusLanes(start->radius), re = radiusLanes(end->radius);
    const Mask4 endLower = e < s;
    CellBox box;
    box.lo = float4Select(endLower, e - re, s - rs);
    box.hi = float4Select(endLower, s + rs, e + re);
    if (!gridBoxCells(mesh, &box) || !gridGather(mesh, &box))
        return 0;
    if (gridEdgeTestsEnabled)
        gatherEdgesAndVertices(mesh);
    else {
        edgeList.count = 0;
        vertexList.count = 0;
    }
    return 1;
}

namespace {

// Whether the box overlaps the cell's bounds (the fourth lanes are zero on both sides).
inline bool boundsOverlap4(const TriangleBounds* bounds, Float4 boxLow, Float4 boxHigh) {
    return maskBits((float4Load(bounds->low) <= boxHigh) & (boxLow <= float4Load(bounds->high))) == 0xF;
}

// Whether the box misses the bounds of every cell it covers, and so every triangle a gathering
// would list (a few cells at most; a larger box is gathered).
bool boxOutsideCells(MeshHot* meshHot, const Body* mesh, const CellBox* box, Float4 boxLow, Float4 boxHigh) {
    const TriangleBounds* cellBounds = cellBoundsFor(meshHot, mesh);
    const int32_t nx = mesh->gridCountX, ny = mesh->gridCountY;
    const TriangleBounds* corner = cellBounds + (box->first[0] + nx * (box->first[1] + ny * box->first[2]));
    // Per axis, the cells past the first: bit 0 for x, 1 for y, 2 for z.
    const Int4 more = lastCells(box) - firstCells(box);
    const int32_t twoCells = (int32_t)(maskBits(more == int4Splat(1)) & 7);
    const int32_t moreCells = (int32_t)(maskBits(more > int4Splat(1)) & 7);
    if (!moreCells) {
        // A box no larger than a cell: one or two cells along each axis, straight from the corner.
        auto rowOverlaps = [&](const TriangleBounds* row) {
            return boundsOverlap4(row, boxLow, boxHigh) ||
                   ((twoCells & 1) && boundsOverlap4(row + 1, boxLow, boxHigh));
        };
        auto layerOverlaps = [&](const TriangleBounds* layer) {
            return rowOverlaps(layer) || ((twoCells & 2) && rowOverlaps(layer + nx));
        };
        return !(layerOverlaps(corner) || ((twoCells & 4) && layerOverlaps(corner + nx * ny)));
    }
    const int32_t spanX = box->last[0] - box->first[0] + 1, spanY = box->last[1] - box->first[1] + 1,
                  spanZ = box->last[2] - box->first[2] + 1;
    if (spanX * spanY * spanZ > 8)
        return false;
    for (int32_t iz = 0; iz < spanZ; iz++)
        for (int32_t iy = 0; iy < spanY; iy++)
            for (int32_t ix = 0; ix < spanX; ix++)
                if (boundsOverlap4(corner + (ix + nx * (iy + ny * iz)), boxLow, boxHigh))
                    return false;
    return true;
}

// What the penetration test gathers over the triangles near a sphere: the normals and distances
// of those within its radius of its centre, and the last one's material.
struct PenetrationSum {
    Vector3 normal = {0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    int32_t count = 0;
    int32_t material = 0;
};

// The test of one triangle: within the radius of the centre, on either side, it counts.
[[gnu::always_inline]] inline void trianglePenetrationAdd(PenetrationSum* sum, const Vector3& c, float r,
                                                          const TriangleHot& td) {
    float d = triangleDistance(&c, td.terms);
    if (-r < d && d < r) {
        sum->normal = v3Add(sum->normal, td.normal);
        sum->distance += d;
        sum->count += 1;
        sum->material = td.material;
    }
}

// The outcome: along the summed normals, out by the radius less the mean distance; nothing when
// the normals sum to zero.
[[gnu::always_inline]] inline int32_t penetrationOutcome(const PenetrationSum& sum, float r, Vector3* normal,
                                                         Vector3* penetration, int32_t* material) {
    if (v3IsZero(sum.normal))
        return 0;
    Vector3 unit = v3Normalize(sum.normal);
    if (normal)
        *normal = unit;
    if (penetration)
        *penetration = v3Scale(unit, r - sum.distance / (float)sum.count);
    if (material)
        *material = sum.material;
    return 1;
}

// The packed triangles of a mesh with all its arrays, the last one taken first; null otherwise.
[[gnu::always_inline]] inline MeshHot* meshHotComplete(const Body* mesh) {
    MeshHot* meshHot = meshHotLast;
    if (meshHot && meshHot->complete && meshHotMatches(*meshHot, mesh))
        return meshHot;
    return mesh->triangleCount > 0 && mesh->triangleData && mesh->triangles && mesh->vertices
               ? meshHotTake(mesh)
               : nullptr;
}

} // namespace

// The triangles of the cells the sphere's box covers, each tested against the sphere and the
// sums turned into one push out. With the shortcuts on, a box that misses the bounds of every
// cell it covers ends the test before the gathering; triangles whose bounds miss the box are
// passed over (the test could not count them).
int32_t sphereMeshPenetration(const QuerySphere* sphere, Body* mesh, Vector3* normal, Vector3* penetration,
                              int32_t* material) {
    const Vector3 c = sphere->centre;
    const float r = sphere->radius;
    CellBox box;
    box.lo = centreLanes(c) - radiusLanes(r);
    box.hi = centreLanes(c) + radiusLanes(r);
    if (!gridBoxCells(mesh, &box))
        return 0;
    // The fourth lanes are zero on both sides.
    const Float4 boxLow = box.lo;
    const Float4 boxHigh = box.hi;
    // The gathering leaves the packed triangles alone: one look-up serves both.
    MeshHot* meshHot = detectionMemosEnabled ? meshHotComplete(mesh) : nullptr;
    if (meshHot && boxOutsideCells(meshHot, mesh, &box, boxLow, boxHigh))
        return 0;
    if (!gridGather(mesh, &box))
        return 0;
    if (!meshHot)
        meshHot = meshHotFor(mesh);
    PenetrationSum sum;
    const TriangleBounds* bounds = meshHot->bounds.data();
    const TriangleHot* hot = meshHot->hot.data();
    for (uint32_t i = 0; i < triangleList.count; i++) {
        int32_t index = triangleList.indices[i];
        if (boundsOverlap4(&bounds[index], boxLow, boxHigh))
            trianglePenetrationAdd(&sum, c, r, hot[index]);
    }
    return penetrationOutcome(sum, r, normal, penetration, material);
}

int32_t sweptSphereTriangles(Body* mesh, float r, const Vector3* start, const Vector3* end, Vector3* centre,
                             Vector3* point, float* time, int32_t* material) {
    const float noHit = 1.1f;
    float best = noHit;
    *time = noHit;
    int32_t hitMaterial = 0;
    const Vector3 S = *start;
    const Vector3 E = *end;
    const MeshHot* meshHot = meshHotFor(mesh);
    const TriangleBounds* bounds = meshHot->bounds.data();
    const TriangleHot* hot = meshHot->hot.data();
    // The rest of the test for a triangle whose end distance dE is not above r.
    auto consider = [&](int32_t index, float dE) __attribute__((always_inline)) {
        const TriangleHot& td = hot[index];
        const TriangleBounds& tb = bounds[index];
        const Vector3& n = td.normal;
        const Vector3& v0 = td.v0;
        if (fabsf(dE) < r && !(r + E.x >= tb.low[0] && E.x - r <= tb.high[0] && r + E.y >= tb.low[1] &&
                               E.y - r <= tb.high[1] && r + E.z >= tb.low[2] && E.z - r <= tb.high[2]))
            return;
        float dS = v3Dot(v3Sub(S, v0), n);
        if (!(dE < dS))
            return;
        float t = (dS - r) / (dS - dE);
        if (!(t >= 0.0f && t <= 1.0f && t < best))
            return;
        Vector3 P = v3Add(v3Scale(E, t), v3Scale(S, 1.0f - t));
        Vector3 rel = v3Sub(P, v0);
        float u = v3Dot(rel, td.insideAxis);
        if (!(u >= -0.001f && u <= 1.001f))
            return;
        float w = td.insideScale * v3Dot(n, v3Cross(rel, td.edge01));
        if (!(w >= -0.001f && u + w <= 1.001f))
            return;
        best = t;
        *centre = P;
        *point = v3Sub(P, v3Scale(n, r));
        hitMaterial = td.material;
    };
    // The end distances of four listed triangles side by side, each lane the very operations of
    // v3Dot(v3Sub(E, v0), n); the triangles not beyond r are then taken one by one in list order.
    static_assert(offsetof(TriangleHot, v0) == offsetof(TriangleHot, normal) + 12 &&
                      offsetof(TriangleHot, edge01) == offsetof(TriangleHot, v0) + 12,
                  "normal and v0 are read as 16-byte runs within the record");
    const Float4 end4 = centreLanes(E), r4 = float4Splat(r);
    auto products = [&](int32_t index) {
        const float* base = &hot[index].normal.x;
        return (end4 - float4Load(base + 3)) * float4Load(base);
    };
    const int32_t* list = triangleList.indices;
    const uint32_t count = triangleList.count;
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Float4 p0 = products(list[i]), p1 = products(list[i + 1]), p2 = products(list[i + 2]),
               p3 = products(list[i + 3]);
        float4Transpose(&p0, &p1, &p2, &p3);
        float dE[4];
        const Float4 d = p0 + p1 + p2;
        float4Store(dE, d);
        for (uint32_t pass = maskBits(~(d > r4)); pass; pass &= pass - 1) {
            const uint32_t k = (uint32_t)__builtin_ctz(pass);
            consider(list[i + k], dE[k]);
        }
    }
    for (; i < count; i++) {
        const int32_t index = list[i];
        const TriangleHot& td = hot[index];
        float dE = v3Dot(v3Sub(E, td.v0), td.normal);
        if (!(dE > r))
            consider(index, dE);
    }
    if (gridEdgeTestsEnabled) {
        for (uint32_t i = 0; i < edgeList.count; i++) {
            Vector3 c, edgePoint;
            float t;
            if (sweptSphereEdge(r, start, end, edgeList.ends[i], &c, &t, &edgePoint) && t < best) {
                best = t;
                *centre = c;
                *point = edgePoint;
            }
        }
        for (uint32_t i = 0; i < vertexList.count; i++) {
            Vector3 c;
            float t;
            if (sweptSphereVertex(r, start, end, &vertexList.vertices[i], &c, &t) && t < best) {
                best = t;
                *centre = c;
                *point = vertexList.vertices[i];
            }
        }
    }
    *time = best;
    if (best == noHit)
        return 0;
    if (material)
        *material = hitMaterial;
    return 1;
}

// Measures to the endless line through the edge, not to the segment, and the two ends must differ.
// For the edge (0,0,0) to (4,0,0) and the point (1,3,0), k is 0.25, the perpendicular is (0,3,0)
// and the distance 3.
float pointLineDistance(const Vector3* p, const Vector3 edge[2], Vector3* perpendicular) {
    Vector3 along = v3Sub(edge[1], edge[0]);
    Vector3 rel = v3Sub(*p, edge[0]);
    float k = v3Dot(rel, along) / v3Dot(along, along);
    *perpendicular = v3Sub(rel, v3Scale(along, k));
    return v3Length(*perpendicular);
}

int32_t sweptSphereEdge(float radius, const Vector3* start, const Vector3* end, const Vector3 edge[2],
                        Vector3* centre, float* time, Vector3* edgePoint) {
    Vector3 perpendicular;
    float d0 = pointLineDistance(start, edge, &perpendicular);
    float d1 = pointLineDistance(end, edge, &perpendicular);
    // Takes the distance as changing evenly along the sweep: from 3 to 1 with radius 2 the touch
    // is at 0.5. Equal distances divide by zero, and the range check below rejects the result
    // whether it is infinite or not a number.
    float t = (d0 - radius) / (d0 - d1);
    if (!(t >= 0.0f && t <= 1.0f))
        return 0;
    *time = t;
    *centre = v3Add(v3Scale(*start, 1.0f - t), v3Scale(*end, t));
    // The perpendicular left from above belongs to the end position, so it is measured again at
    // the touch to find the foot on the line.
    pointLineDistance(centre, edge, &perpendicular);
    *edgePoint = v3Sub(*centre, perpendicular);
    // The foot lies between the two ends exactly when neither end is further from it than the edge
    // is long; beyond that the touch is with the line but not the edge.
    float length = v3Length(v3Sub(edge[1], edge[0]));
    return v3Length(v3Sub(*edgePoint, edge[0])) <= length && v3Length(v3Sub(*edgePoint, edge[1])) <= length;
}

// Treats the corner as sweptSphereEdge treats the line, with evenly changing distance, but needs
// no check of the ends.
int32_t sweptSphereVertex(float radius, const Vector3* start, const Vector3* end, const Vector3* vertex,
                          Vector3* centre, float* time) {
    float d0 = v3Length(v3Sub(*start, *vertex));
    float d1 = v3Length(v3Sub(*end, *vertex));
    float t = (d0 - radius) / (d0 - d1);
    if (!(t >= 0.0f && t <= 1.0f))
        return 0;
    *time = t;
    *centre = v3Add(v3Scale(*start, 1.0f - t), v3Scale(*end, t));
    return 1;
}

int32_t sphereStaticCollide(Body* body, int32_t i, Body* mesh, int32_t* material, Vector3* bodyPosition,
                            Vector3* centre, Vector3* point, float* time) {
    Sphere* sphere = &body->spheres[i];
    const float r = sphere->radius;
    Vector3 m0 = toMeshAxesLanes(
        mesh, sphereCentreLanes(sphere->localCentre, body->previousRotation, body->previousPosition));

    QuerySphere startSphere = {m0, r};
    Vector3 normal;
    if (sphereMeshPenetration(&startSphere, mesh, &normal, nullptr, material)) {
        *time = 0.0f;
        *bodyPosition = body->previousPosition;
        *centre = toWorldAxes(mesh, m0);
        *point = toWorldAxes(mesh, v3Sub(m0, v3Scale(normal, r)));
        sphere->penetrating = 1;
        body->contactFlags |= CONTACT_PENETRATING;
        return 1;
    }
    // The end of the step only once the start is clear.
    Vector3 m1 =
        toMeshAxesLanes(mesh, sphereCentreLanes(sphere->localCentre, body->rotation, body->position));
    QuerySphere endSphere = {m1, r};
    if (v3Equal(m1, m0) || !gridSweptQuery(&startSphere, &endSphere, mesh))
        return 0;
    Vector3 hitCentre, hitPoint;
    if (!sweptSphereTriangles(mesh, r, &m0, &m1, &hitCentre, &hitPoint, time, material))
        return 0;
    *bodyPosition = touchPosition(body->previousPosition, body->position, m0, m1, hitCentre);
    *centre = toWorldAxes(mesh, hitCentre);
    *point = toWorldAxes(mesh, hitPoint);
    return 1;
}

int32_t sphereStaticRestingFind(Body* body, int32_t i, Body* mesh, Vector3* point, Vector3* normal,
                                int32_t* material) {
    const Sphere* sphere = &body->spheres[i];
    const float r = sphere->radius;
    const Float4 centre = sphereCentreLanes(sphere->localCentre, body->rotation, body->position);
    const Vector3 c = vectorOfLanes(centre);
    QuerySphere skin = {toMeshAxesLanes(mesh, centre), r * sphere->skinFactor};
    *material = 0;
    if (!sphereMeshPenetration(&skin, mesh, normal, nullptr, material))
        return 0;
    *normal = v3Turn(*normal, mesh->rotation);
    *point = v3Sub(c, v3Scale(*normal, r));
    return 1;
}

int32_t sphereStaticRestingContacts(Body* body, int32_t i, Body* mesh, int32_t pairIndex) {
    Vector3 point, normal;
    int32_t material;
    if (!sphereStaticRestingFind(body, i, mesh, &point, &normal, &material))
        return 0;
    const float r = body->spheres[i].radius;
    body->spheres[i].restingPoint = point;
    RestingContact* contact = restingContactAppend();
    // The sphere does rest on the mesh even when no contact could be added, so the answer is still
    // 1 and restingPoint is kept.
    if (!contact)
        return 1;
    contact->bodyA = body;
    contact->bodyB = mesh;
    // Both points are arms from the bodies' positions in world axes, not coordinates in either
    // body's own axes.
    contact->pointA = v3Sub(point, body->position);
    contact->pointB = v3Sub(point, mesh->position);
    contact->normal = normal;
    contact->sphereA = i;
    // A mesh has no spheres, so this field carries the material of the touched triangle, the same
    // number that picks the pair's friction below.
    contact->sphereB = material;
    contact->contactOffset = v3Scale(normal, -r);
    contact->friction = pairCoefficientsAt(&pairTable.pairs[pairIndex], i, material).friction;
    return 1;
}

// Returns -1 for no hit; otherwise the material for a mesh or the index of the touched sphere for
// a sphere body. So 0 is a hit. The outputs are written only on a hit.
int32_t bodySphereCast(Body* body, const Vector3* start, const Vector3* sweep, float radius,
                       Vector3* hitPoint, Vector3* hitNormal) {
    float length = v3Length(*sweep);
    if (!(length > 0.0f))
        return -1;
    Vector3 reference;
    iBodyGetPosition(body, &reference);
    Vector3 boundCentre = v3Add(reference, body->boundCentre);
    // Leaves early when the sweep cannot reach the bounding sphere: with length 5, bound radius 2
    // and radius 1, a start 8 or more away from its centre is out.
    if (v3Length(v3Sub(*start, boundCentre)) >= length + body->boundRadius + radius)
        return -1;
    Vector3 end = v3Add(*start, *sweep);
    if (body->kind == BODY_KIND_MESH) {
        QuerySphere s = {toMeshAxes(body, *start), radius};
        QuerySphere e = {toMeshAxes(body, end), radius};
        Vector3 centre, point;
        float time;
        int32_t material = 0;
        // The order matters: the query fills the lists that the sweep reads, and a query without
        // triangles ends the cast before stale lists are swept.
        if (!gridSweptQuery(&s, &e, body) ||
            !sweptSphereTriangles(body, radius, &s.centre, &e.centre, &centre, &point, &time, &material))
            return -1;
        *hitNormal = v3Normalize(v3Turn(v3Sub(centre, point), body->rotation));
        *hitPoint = toWorldAxes(body, point);
        return material;
    }
    // A sphere body: the sphere touched first along the sweep.
    int32_t hit = -1;
    // Starts above the largest time of a sweep, so the first touch is taken; later spheres must be
    // touched earlier to replace it.
    float best = 2.0f;
    for (int32_t j = 0; j < body->sphereCount; j++) {
        const Sphere& sphere = body->spheres[j];
        Vector3 c = v3Add(v3Turn(sphere.localCentre, body->rotation), body->position);
        float t;
        if (sweptSphereSphere(radius, sphere.radius, start, &end, &c, &t) && t < best) {
            best = t;
            hit = j;
            // The centre of the cast sphere at the touch. The normal points from the body's sphere
            // to it, and going back along that normal by radius gives the point on the surface.
            Vector3 at = v3Add(v3Scale(*start, 1.0f - t), v3Scale(end, t));
            *hitNormal = v3Normalize(v3Sub(at, c));
            *hitPoint = v3Sub(at, v3Scale(*hitNormal, radius));
        }
    }
    return hit;
}

// Meshes placed in the 3-D scene: plain meshes, body visuals that copy a physics body's pose
// before every frame, and shadow casters drawn only as stencil shadow volumes. The mesh file,
// the shared mesh table, buffer and texture sharing, the render key and device release and restore.
#pragma once
#include <cstdint>
#include "engine/sprite.h"
#include "platform/d3d8/d3d8.h"
#include "core/vector_math.h"

struct Body;

constexpr uint32_t MESH_TABLE_SIZE = 1000;
constexpr uint32_t BODY_VISUAL_LINK_TABLE_SIZE = 100;
// Header before the sprite layout: bound centre and radius, light scale, alpha.
constexpr size_t MESH_FILE_HEADER_SIZE = 24;

// The geometry part (path, vertices, triangles, counts, checksum, buffers, texture) comes first,
// as in sprites.
struct Mesh : Geometry {
    int32_t renderPass; // 0, 1, 2 or 3
    float lightScale;   // 0 selects the unlit shaders
    float alpha;
    float colour[3];
    float colourUse; // 1.0 or 0
    char secondTexturePath[PATH_SIZE];
    IDirect3DTexture8* secondTexture;
    float secondTextureParams[3];
    float secondTextureFactor;
    D3DCOLOR secondTextureColour;
    uint32_t renderKey;
    Quaternion orientation;
    Matrix4 rotationMatrix;
    Vector3 position;
    Matrix4 world;
    Matrix4 inverseWorld;
    Matrix4 worldViewProjection; // transposed, for c0 to c3
    int32_t preTransformEnabled;
    Matrix4 preTransform;
    int32_t reflective;
    int32_t pointLit;
    Vector3 boundCentre;
    float boundRadius;
    int32_t culled;
    IDirect3DCubeTexture8* environmentMap;
    float environmentStrength;
    float fog[4]; // the fourth component not 0 turns fog on
    int32_t hidden;
    int32_t twoSided;
    int32_t shadowCaster;
    float extrusion;
};

struct BodyVisualLink {
    Mesh* mesh;
    Body* body;
};

extern Mesh meshTemplate;
extern int32_t mirrorPresent;
extern Matrix4 reflectionMatrix;
extern int32_t reflectionShadowsEnabled;
extern BodyVisualLink bodyVisualLinkTable[BODY_VISUAL_LINK_TABLE_SIZE];
extern uint32_t bodyVisualLinkCount;

// The engine interface.
Mesh* iMeshCreate(const char* path, int hidden);
Mesh* iBodyVisualCreate(const char* path, Body* body, int hidden);
// extrusion 0 keeps the file's geometry; any other value rebuilds it into a shadow volume.
Mesh* iBodyVisualShadowCasterCreate(const char* path, Body* body, float extrusion, int hidden);
void iMeshDestroy(Mesh* mesh);
void iMeshHide(Mesh* mesh);
void iMeshShow(Mesh* mesh);
void iMeshSetPosition(Mesh* mesh, const Vector3* position);
void iMeshSetColor(Mesh* mesh, int use, float r, float g, float b);
void iMeshSetRenderMode(Mesh* mesh, int pass);
void iMeshSetReflective(Mesh* mesh, int flag);
void iMeshSetPointLit(Mesh* mesh, int flag);

// Engine internals.
void meshTemplateInit(void);
// Parses a mesh file held in memory into the mesh's geometry part and header fields; false
// (geometry left empty) when the bytes are short, the counts overrun them or an index lies past
// the vertices.
bool meshFileParse(Mesh* mesh, const uint8_t* bytes, size_t size);
void meshFileRead(Mesh* mesh);
Mesh* meshLoad(const char* path);
int meshFind(const Mesh* mesh);
void meshBuffersCreate(Mesh* mesh);
void meshTextureAcquire(Mesh* mesh);
void meshSecondTextureLoad(Mesh* mesh);
void meshRenderKeyUpdate(Mesh* mesh);
void reflectionPlaneSet(const Vector3* point, const Vector3* normal);
void bodyVisualsSync(void);
void sphereAttachmentsSync(void);
void meshDeviceRelease(Mesh* mesh);
void meshesDeviceRelease(void);
void meshesDeviceRestore(void);
// Every mesh's arrays and record, and the body-visual links; the table itself stays.
void meshesFree(void);

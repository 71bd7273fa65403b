// A Direct3D-8-shaped object and device on OpenGL 3.3 core. The engine calls these exactly as it
// would call Direct3D 8; the objects count their references and every resource holds its device.
// It includes only platform/base/, libepoxy and Qt (for presenting into a window).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/constants.h"

typedef uint32_t D3DFORMAT;
typedef uint32_t D3DDEVTYPE;
typedef uint32_t D3DPOOL;
typedef uint32_t D3DRESOURCETYPE;
typedef uint32_t D3DMULTISAMPLE_TYPE;
typedef uint32_t D3DSWAPEFFECT;
typedef uint32_t D3DPRIMITIVETYPE;
typedef uint32_t D3DRENDERSTATETYPE;
typedef uint32_t D3DTEXTURESTAGESTATETYPE;
typedef uint32_t D3DBACKBUFFER_TYPE;
typedef uint32_t D3DCUBEMAP_FACES;
typedef DWORD D3DCOLOR;

#define D3DCOLOR_ARGB(a, r, g, b)                                                                            \
    ((D3DCOLOR)((((a)&0xff) << 24) | (((r)&0xff) << 16) | (((g)&0xff) << 8) | ((b)&0xff)))
#define D3DCOLOR_XRGB(r, g, b) D3DCOLOR_ARGB(0xff, r, g, b)

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DADAPTER_IDENTIFIER8 {
    char Driver[512];
    char Description[512];
    int64_t DriverVersion;
    DWORD VendorId;
    DWORD DeviceId;
    DWORD SubSysId;
    DWORD Revision;
    uint8_t DeviceIdentifier[16];
    DWORD WHQLLevel;
};

struct D3DCAPS8 {
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD Caps;
    DWORD Caps2;
    DWORD Caps3;
    DWORD PresentationIntervals;
    DWORD CursorCaps;
    DWORD DevCaps;
    DWORD PrimitiveMiscCaps;
    DWORD RasterCaps;
    DWORD ZCmpCaps;
    DWORD SrcBlendCaps;
    DWORD DestBlendCaps;
    DWORD AlphaCmpCaps;
    DWORD ShadeCaps;
    DWORD TextureCaps;
    DWORD TextureFilterCaps;
    DWORD CubeTextureFilterCaps;
    DWORD VolumeTextureFilterCaps;
    DWORD TextureAddressCaps;
    DWORD VolumeTextureAddressCaps;
    DWORD LineCaps;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
    DWORD MaxVolumeExtent;
    DWORD MaxTextureRepeat;
    DWORD MaxTextureAspectRatio;
    DWORD MaxAnisotropy;
    float MaxVertexW;
    float GuardBandLeft;
    float GuardBandTop;
    float GuardBandRight;
    float GuardBandBottom;
    float ExtentsAdjust;
    DWORD StencilCaps;
    DWORD FVFCaps;
    DWORD TextureOpCaps;
    DWORD MaxTextureBlendStages;
    DWORD MaxSimultaneousTextures;
    DWORD VertexProcessingCaps;
    DWORD MaxActiveLights;
    DWORD MaxUserClipPlanes;
    DWORD MaxVertexBlendMatrices;
    DWORD MaxVertexBlendMatrixIndex;
    float MaxPointSize;
    DWORD MaxPrimitiveCount;
    DWORD MaxVertexIndex;
    DWORD MaxStreams;
    DWORD MaxStreamStride;
    DWORD VertexShaderVersion;
    DWORD MaxVertexShaderConst;
    DWORD PixelShaderVersion;
    float MaxPixelShaderValue;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    UINT Width;
    UINT Height;
};

struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    DWORD FVF;
};

struct D3DINDEXBUFFER_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
};

struct D3DLOCKED_RECT {
    int Pitch;
    void* pBits;
};

struct D3DVIEWPORT8 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct D3DCOLORVALUE {
    float r, g, b, a;
};

class IDirect3DDevice8;
class PresentTarget;

// The reference-counted base of every object.
class Direct3DUnknown {
  public:
    ULONG AddRef();
    ULONG Release();
    // Not Direct3D: the current count, unchanged (for leak checks).
    ULONG referenceCount() const { return references; }
    // Not Direct3D: a number that names this object in recordings (1, 2, ... in creation order).
    uint32_t serial() const { return serialNumber; }

  protected:
    Direct3DUnknown();
    virtual ~Direct3DUnknown();
    ULONG references;
    uint32_t serialNumber;
};

// Holds its device for as long as it lives.
class Direct3DResource : public Direct3DUnknown {
  public:
    HRESULT GetDevice(IDirect3DDevice8** device);

  protected:
    explicit Direct3DResource(IDirect3DDevice8* device);
    ~Direct3DResource() override;
    IDirect3DDevice8* owner;
};

struct D3D8Texture;

class IDirect3DSurface8 : public Direct3DResource {
  public:
    HRESULT GetDesc(D3DSURFACE_DESC* desc);
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();

    // Internal: a level of a texture, an image surface in system memory, or the back buffer.
    IDirect3DSurface8(IDirect3DDevice8* device, D3D8Texture* texture, UINT level, UINT width, UINT height,
                      D3DFORMAT format, bool backBuffer);
    ~IDirect3DSurface8() override;
    D3D8Texture* texture; // null for image surfaces and the back buffer
    UINT level;
    UINT width, height;
    D3DFORMAT format;
    bool backBuffer;
    uint8_t* bits;                   // image surfaces only
    class IDirect3DTexture8* parent; // held for a texture level
};

class IDirect3DBaseTexture8 : public Direct3DResource {
  public:
    DWORD GetLevelCount();
    D3DRESOURCETYPE GetType();
    DWORD SetLOD(DWORD lod) { return 0; }
    DWORD GetLOD() { return 0; }
    DWORD SetPriority(DWORD) { return 0; }

    // Internal
    IDirect3DBaseTexture8(IDirect3DDevice8* device, D3DRESOURCETYPE type);
    ~IDirect3DBaseTexture8() override;
    D3D8Texture* data;
    D3DRESOURCETYPE type;
};

class IDirect3DTexture8 : public IDirect3DBaseTexture8 {
  public:
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface);
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);
    HRESULT AddDirtyRect(const RECT* rect);

    explicit IDirect3DTexture8(IDirect3DDevice8* device);
};

// Cube textures are never created by this device: its creation call refuses them.
class IDirect3DCubeTexture8 : public IDirect3DBaseTexture8 {
  public:
    explicit IDirect3DCubeTexture8(IDirect3DDevice8* device);
};

struct D3D8Buffer;

class IDirect3DVertexBuffer8 : public Direct3DResource {
  public:
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc);

    IDirect3DVertexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage, D3DPOOL pool);
    ~IDirect3DVertexBuffer8() override;
    D3D8Buffer* data;
};

class IDirect3DIndexBuffer8 : public Direct3DResource {
  public:
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc);

    IDirect3DIndexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~IDirect3DIndexBuffer8() override;
    D3D8Buffer* data;
    D3DFORMAT format;
};

struct D3D8DeviceState;

class IDirect3DDevice8 : public Direct3DUnknown {
  public:
    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirty);
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface);
    HRESULT GetFrontBuffer(IDirect3DSurface8* surface);
    HRESULT GetDeviceCaps(D3DCAPS8* caps);
    HRESULT GetDisplayMode(D3DDISPLAYMODE* mode);
    HRESULT GetDirect3D(class IDirect3D8** direct3d);
    UINT GetAvailableTextureMem();

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture);
    HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture8** texture);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer);
    HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface);

    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture);
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture);

    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                 UINT primitiveCount);

    HRESULT CreateVertexShader(const DWORD* declaration, const DWORD* function, DWORD* handle, DWORD usage);
    HRESULT SetVertexShader(DWORD handle);
    HRESULT GetVertexShader(DWORD* handle);
    HRESULT DeleteVertexShader(DWORD handle);
    HRESULT SetVertexShaderConstant(DWORD reg, const void* data, DWORD count);
    HRESULT GetVertexShaderConstant(DWORD reg, void* data, DWORD count);
    HRESULT CreatePixelShader(const DWORD* function, DWORD* handle);
    HRESULT SetPixelShader(DWORD handle);
    HRESULT GetPixelShader(DWORD* handle);
    HRESULT DeletePixelShader(DWORD handle);
    HRESULT SetPixelShaderConstant(DWORD reg, const void* data, DWORD count);
    HRESULT GetPixelShaderConstant(DWORD reg, void* data, DWORD count);

    // Not Direct3D: shows the last presented image again (a window's repaint while the device
    // is not ready).
    HRESULT PresentLastFrame();

    // Internal
    IDirect3DDevice8(class IDirect3D8* direct3d, UINT adapter);
    ~IDirect3DDevice8() override;
    D3D8DeviceState* state;
};

class IDirect3D8 : public Direct3DUnknown {
  public:
    UINT GetAdapterCount();
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier);
    UINT GetAdapterModeCount(UINT adapter);
    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out);
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                            D3DFORMAT backBufferFormat, BOOL windowed);
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT format);
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE samples);
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat);
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
    HMONITOR GetAdapterMonitor(UINT adapter);
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device);

    IDirect3D8();
};

// The Direct3D object, or null when the version is not 220 or the test seam withholds it.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);

// ---- Test and program seams ----------------------------------------------------------------

// What one adapter offers. The program fills this from the screens; tests describe fakes.
struct D3D8AdapterDescription {
    char description[512];
    D3DDISPLAYMODE desktop;
    // The adapter's modes; when modeCount is 0 the standard sizes that fit the desktop are
    // offered in X8R8G8B8 and R5G6B5, plus the desktop mode itself.
    int modeCount;
    D3DDISPLAYMODE modes[64];
    D3DCAPS8 caps;
    // Depth-stencil formats accepted; 0 ends the list.
    D3DFORMAT depthFormats[8];
    // Multisample types accepted besides none; 0 ends the list.
    D3DMULTISAMPLE_TYPE multiSampleTypes[4];
};

// The capabilities this device offers by default.
void d3d8DefaultCaps(D3DCAPS8* caps);
// A description with the default capabilities, depth formats and multisampling for a desktop.
void d3d8DefaultAdapter(D3D8AdapterDescription* out, UINT width, UINT height, D3DFORMAT format);
// Replaces the adapter list (at most 10; 0 leaves no adapter). A negative count, or never calling
// this, gives one default adapter on a 1024 x 768 X8R8G8B8 desktop.
void d3d8SetAdapters(const D3D8AdapterDescription* adapters, int count);
// The modes an adapter offers (its own list or the synthesised one); at most max are written.
int d3d8AdapterModes(const D3D8AdapterDescription* adapter, D3DDISPLAYMODE* out, int max);

// Fault injection for the device's loss and reset paths.
struct D3D8Faults {
    int noDirect3D;        // Direct3DCreate8 gives null
    HRESULT createFailure; // CreateDevice fails with this code when not 0
    int lostPasses;        // the next TestCooperativeLevel starts a loss of this many passes
    int failingResets;     // so many following Resets fail
};
extern D3D8Faults d3d8Faults;

// Live object counts, for leak tests.
struct D3D8Counters {
    int devices;
    int vertexBuffers;
    int indexBuffers;
    int textures;
    int surfaces;
    int vertexShaders;
    int pixelShaders;
};
extern D3D8Counters d3d8Counters;

// Bytes per pixel of a texture or surface format this device stores; 0 for any other.
UINT d3d8FormatBytes(D3DFORMAT format);
// Converts one pixel of a stored format to A8R8G8B8 and back (alpha 255 for formats without).
uint32_t d3d8PixelToArgb(const uint8_t* pixel, D3DFORMAT format);
void d3d8PixelFromArgb(uint8_t* pixel, D3DFORMAT format, uint32_t argb);

// The device's call recorder: while set, every state change, binding, constant upload, clear,
// draw and present of any device is appended as one line of text, for pass-order tests that
// need no pixels. Lines: "RS state value", "TSS stage type value", "TEX stage serial",
// "VS handle", "PS handle", "VSC register count", "PSC register count", "STREAM serial stride",
// "INDICES serial base", "VIEWPORT x y w h", "BEGIN", "END", "CLEAR flags colour z stencil",
// "DRAW type primitives vs ps" (drawn ones only; indexed: "DRAWI ..."), "PRESENT".
extern std::vector<std::string>* d3d8Recording;

// Checks a shader function token stream of count words: the version token of the kind, comment
// tokens that stay inside the stream, and the end token. D3D_OK or D3DERR_INVALIDCALL.
HRESULT d3d8CheckShaderTokens(const DWORD* tokens, size_t count, bool pixelShader);

// Benchmark seam: records every draw, clear and present of the device, with the GL state each
// draw ran with, from the start until the stop, which hands the recording over.
struct D3D8FrameCapture;
void d3d8CaptureStart(IDirect3DDevice8* device);
D3D8FrameCapture* d3d8CaptureStop(IDirect3DDevice8* device);
int d3d8CaptureDrawCount(const D3D8FrameCapture* capture);
// Issues the recorded calls frames times as a bare OpenGL program would (the device's own
// programs, buffers and textures; state and constants sent only when they change), each pass
// ending in the present's blits and a glFinish. Gives the wall and this thread's CPU seconds.
bool d3d8CaptureReplay(IDirect3DDevice8* device, const D3D8FrameCapture* capture, int frames,
                       double* wallSeconds, double* cpuSeconds);
void d3d8CaptureFree(D3D8FrameCapture* capture);
// Waits until the device's GL work is done.
void d3d8Finish(IDirect3DDevice8* device);

// Reads the back buffer as A8R8G8B8 rows, top row first, into width x height words; false when
// the size differs or the device is lost.
bool d3d8ReadBackBuffer(IDirect3DDevice8* device, uint32_t* out, UINT width, UINT height);

// The Direct3D object: adapters, display modes, capabilities and the device checks.
#include <malloc.h>
#include <cstring>
#include "platform/d3d8/d3d8_internal.h"

// Answers what a program asks before it has a device: which adapters exist, which modes and
// formats they take and what they can do. The adapters live in one static list, filled by
// d3d8SetAdapters or built on first use, and the checks and the mode and capability queries look
// theirs up through d3d8Adapter and fail when the index is out of range. The format helpers also
// give textures and surfaces their pixel sizes. The reference counting shared by the objects is
// here too: an object starts with one reference, and a resource holds one on its device until it
// is destroyed.
D3D8Faults d3d8Faults = {};
// Buffers, textures and surfaces add themselves here in their constructors and take themselves off
// in their destructors, so those fields give the number of live objects.
D3D8Counters d3d8Counters = {};

std::vector<std::string>* d3d8Recording = nullptr;

// Starts at 1, so no object gets serial number 0 before the counter wraps.
static uint32_t nextSerial = 1;

Direct3DUnknown::Direct3DUnknown() : references(1), serialNumber(nextSerial++) {}
Direct3DUnknown::~Direct3DUnknown() {}

ULONG Direct3DUnknown::AddRef() {
    return ++references;
}

// Destroys the object when its last reference goes. During that destruction the count is already
// 0, so a nested Release returns at the first test and does not delete a second time.
ULONG Direct3DUnknown::Release() {
    if (references == 0) {
        return 0;
    }
    // The result is kept in a local because the member may not be read once the object is deleted.
    ULONG left = --references;
    if (left == 0) {
        delete this;
    }
    return left;
}

// The reference taken here keeps the device, and the state that resource destructors reach through
// it, alive for as long as the resource. The base destructor gives it back, which runs after the
// derived destructor has finished with the owner.
Direct3DResource::Direct3DResource(IDirect3DDevice8* device) : owner(device) {
    if (owner) {
        owner->AddRef();
    }
}

Direct3DResource::~Direct3DResource() {
    if (owner) {
        owner->Release();
    }
}

// The caller receives a reference of its own and has to release it; the one the resource holds is
// not passed on.
HRESULT Direct3DResource::GetDevice(IDirect3DDevice8** device) {
    if (!device) {
        return D3DERR_INVALIDCALL;
    }
    *device = owner;
    owner->AddRef();
    return D3D_OK;
}

// ---- Adapters ----------------------------------------------------------------------------

static D3D8AdapterDescription adapterList[D3D8_MAX_ADAPTERS];
static int adapterListCount = -1; // -1: the default adapter, not yet built

// Fills the capabilities of the built-in adapter. The record is cleared first, so a capability not
// named below reads as absent or zero. Some values are also enforced elsewhere: CreateTexture
// refuses sizes above the texture limits, so changing them here changes what can be created.
void d3d8DefaultCaps(D3DCAPS8* caps) {
    memset(caps, 0, sizeof(*caps));
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_DYNAMICTEXTURES;
    caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
    caps->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_EXECUTEVIDEOMEMORY |
                    D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TLVERTEXVIDEOMEMORY |
                    D3DDEVCAPS_TEXTURESYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                    D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                    D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT |
                    D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_PUREDEVICE;
    caps->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW |
                              D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_BLENDOP;
    caps->RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_MIPMAPLODBIAS;
    caps->ZCmpCaps = 0xFF;
    caps->AlphaCmpCaps = 0xFF;
    caps->SrcBlendCaps = 0x3FF;
    caps->DestBlendCaps = 0x3FF;
    // No cube maps: this device does not create cube textures.
    caps->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    caps->TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR |
                              D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR |
                              D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP;
    caps->MaxTextureWidth = 4096;
    caps->MaxTextureHeight = 4096;
    caps->MaxTextureRepeat = 8192;
    caps->MaxTextureAspectRatio = 4096;
    caps->MaxAnisotropy = 1;
    caps->MaxVertexW = 1e10f;
    caps->StencilCaps = 0xFF;
    caps->TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                          D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_ADD;
    caps->MaxTextureBlendStages = 2;
    // This and the vertex constant count below come from the constants that size the device
    // state's arrays, so what is promised cannot exceed the storage.
    caps->MaxSimultaneousTextures = D3D8_SAMPLED_STAGES;
    caps->MaxActiveLights = 8;
    caps->MaxPointSize = 1.0f;
    caps->MaxPrimitiveCount = 0xFFFFF;
    // A limit above 0xFFFF tells callers that 32-bit indices work, in line with CreateIndexBuffer,
    // which accepts D3DFMT_INDEX32.
    caps->MaxVertexIndex = 0xFFFFFF;
    caps->MaxStreams = 1;
    caps->MaxStreamStride = 255;
    caps->VertexShaderVersion = D3DVS_VERSION(1, 1);
    caps->MaxVertexShaderConst = D3D8_VERTEX_CONSTANTS;
    caps->PixelShaderVersion = D3DPS_VERSION(1, 1);
    caps->MaxPixelShaderValue = 1.0f;
}

// Describes one adapter with the given desktop mode at 60 Hz. Clearing the record matters beyond
// tidiness: a mode count of 0 makes d3d8AdapterModes use its own table, and the zeros left behind
// the depth formats and sample types are what end those lists.
void d3d8DefaultAdapter(D3D8AdapterDescription* out, UINT width, UINT height, D3DFORMAT format) {
    memset(out, 0, sizeof(*out));
    strcpy(out->description, "OpenGL 3.3 device");
    out->desktop = D3DDISPLAYMODE{width, height, 60, format};
    d3d8DefaultCaps(&out->caps);
    // Four of the eight places are filled; the fifth stays 0 and stops the search in listHolds.
    const D3DFORMAT depth[] = {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32};
    memcpy(out->depthFormats, depth, sizeof(depth));
    out->multiSampleTypes[0] = D3DMULTISAMPLE_2_SAMPLES;
    out->multiSampleTypes[1] = D3DMULTISAMPLE_4_SAMPLES;
}

// Replaces the adapter list with copies, so the caller's array may go away afterwards. A count
// above the array's size is cut to it, and a count of 0 is kept as it is: the system then has no
// adapters and every lookup fails.
void d3d8SetAdapters(const D3D8AdapterDescription* adapters, int count) {
    if (count < 0) {
        adapterListCount = -1; // back to the default adapter
        return;
    }
    if (count > D3D8_MAX_ADAPTERS) {
        count = D3D8_MAX_ADAPTERS;
    }
    for (int i = 0; i < count; i++) {
        adapterList[i] = adapters[i];
    }
    adapterListCount = count;
}

// Builds the default adapter the first time anyone asks while the count is -1, then stores 1 so
// that later calls leave the entry alone. Readers of the list must come through here or
// d3d8Adapter, since before that the first entry may not be filled.
static int adapterCount() {
    if (adapterListCount < 0) {
        d3d8DefaultAdapter(&adapterList[0], 1024, 768, D3DFMT_X8R8G8B8);
        adapterListCount = 1;
    }
    return adapterListCount;
}

// The pointer leads into the static list, so a later d3d8SetAdapters changes what it shows.
const D3D8AdapterDescription* d3d8Adapter(UINT adapter) {
    if (adapter >= (UINT)adapterCount()) {
        return nullptr;
    }
    return &adapterList[adapter];
}

// Writes up to max display modes and returns how many were written. An adapter's own modes are
// used when it has some; otherwise the list is made from common sizes that fit its desktop, once
// per format. A 1024x768 X8R8G8B8 desktop takes three sizes in two formats, giving 6 modes.
int d3d8AdapterModes(const D3D8AdapterDescription* adapter, D3DDISPLAYMODE* out, int max) {
    int count = 0;
    // Counts even the modes that no longer fit, without storing them; the returns below bring the
    // count back down to max.
    auto add = [&](const D3DDISPLAYMODE& mode) {
        if (count < max) {
            out[count] = mode;
        }
        count++;
    };
    if (adapter->modeCount > 0) {
        for (int i = 0; i < adapter->modeCount && i < 64; i++) {
            add(adapter->modes[i]);
        }
        return count < max ? count : max;
    }
    static const UINT sizes[][2] = {{640, 480},  {800, 600},   {1024, 768}, {1152, 864},
                                    {1280, 960}, {1280, 1024}, {1600, 1200}};
    static const D3DFORMAT formats[] = {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8};
    bool desktopListed = false;
    for (D3DFORMAT format : formats) {
        for (const auto& size : sizes) {
            // Both sides must fit: 1280x960 is left out on a 1366x768 desktop because of its
            // height alone.
            if (size[0] > adapter->desktop.Width || size[1] > adapter->desktop.Height) {
                continue;
            }
            D3DDISPLAYMODE mode{size[0], size[1], 60, format};
            if (mode.Width == adapter->desktop.Width && mode.Height == adapter->desktop.Height &&
                mode.Format == adapter->desktop.Format) {
                desktopListed = true;
            }
            add(mode);
        }
    }
    // The desktop mode has to be in the list even when its size or format is not in the table. A
    // 1366x768 desktop gets the 6 smaller modes and then its own as the seventh.
    if (!desktopListed) {
        add(adapter->desktop);
    }
    return count < max ? count : max;
}

// Whether a list that ends at its first 0 (or at its size) holds the value.
static bool listHolds(const uint32_t* list, size_t size, uint32_t value) {
    // The size test comes first, so a completely full list is not read past its end. Since 0 ends
    // the list, looking for 0 fails.
    for (size_t i = 0; i < size && list[i] != 0; i++) {
        if (list[i] == value) {
            return true;
        }
    }
    return false;
}

bool d3d8AdapterHasDepthFormat(const D3D8AdapterDescription* adapter, D3DFORMAT format) {
    return listHolds(adapter->depthFormats, 8, format);
}

static bool displayFormat(D3DFORMAT format) {
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

// The back buffer has to match the display format, except that an X8R8G8B8 display also takes
// A8R8G8B8, which has the same layout with alpha in the spare byte. The exception does not work
// the other way round.
static bool backBufferFormat(D3DFORMAT display, D3DFORMAT back) {
    if (back == display) {
        return true;
    }
    return display == D3DFMT_X8R8G8B8 && back == D3DFMT_A8R8G8B8;
}

bool d3d8TextureFormatSupported(D3DFORMAT format) {
    return d3d8FormatBytes(format) != 0;
}

// Bytes of one pixel, or 0 for a format that textures and surfaces cannot have.
// d3d8TextureFormatSupported is built on that 0, so adding a format here also makes it creatable,
// and the two pixel conversions below then need a case for it.
UINT d3d8FormatBytes(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

// Scales a channel of the given width to 0..255, rounding to nearest, so that the largest value
// becomes exactly 255. For 5 bits, 16 gives (16 * 255 + 15) / 31 = 132. A channel of no bits
// counts as full.
static uint32_t expand(uint32_t value, int bits) {
    if (bits == 0) {
        return 255;
    }
    uint32_t maximum = (1u << bits) - 1;
    return (value * 255 + maximum / 2) / maximum;
}

// Reads one pixel stored low byte first and returns it as 0xAARRGGBB. Formats without alpha come
// back opaque. The 32-bit formats are handled first because the rest of the method reads just two
// bytes; a format it does not know gives 0.
uint32_t d3d8PixelToArgb(const uint8_t* pixel, D3DFORMAT format) {
    uint32_t v;
    switch (format) {
    case D3DFMT_A8R8G8B8:
        return (uint32_t)pixel[0] | (uint32_t)pixel[1] << 8 | (uint32_t)pixel[2] << 16 |
               (uint32_t)pixel[3] << 24;
    case D3DFMT_X8R8G8B8:
        return (uint32_t)pixel[0] | (uint32_t)pixel[1] << 8 | (uint32_t)pixel[2] << 16 | 0xFF000000u;
    default:
        break;
    }
    v = (uint32_t)pixel[0] | (uint32_t)pixel[1] << 8;
    uint32_t a, r, g, b;
    switch (format) {
    case D3DFMT_R5G6B5:
        a = 255, r = expand(v >> 11, 5), g = expand((v >> 5) & 63, 6), b = expand(v & 31, 5);
        break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        // One bit of alpha is either nothing or full; in X1R5G5B5 that bit is ignored.
        a = format == D3DFMT_A1R5G5B5 ? ((v >> 15) ? 255 : 0) : 255;
        r = expand((v >> 10) & 31, 5), g = expand((v >> 5) & 31, 5), b = expand(v & 31, 5);
        break;
    case D3DFMT_A4R4G4B4:
        a = expand(v >> 12, 4), r = expand((v >> 8) & 15, 4), g = expand((v >> 4) & 15, 4),
        b = expand(v & 15, 4);
        break;
    default:
        return 0;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// The reverse of d3d8PixelToArgb. Colour channels are cut to their top bits, not rounded, which
// still returns the original value for a colour that came from the same format: 5-bit 16 expands
// to 132, and 132 >> 3 is 16 again. A format it does not know leaves the pixel untouched.
void d3d8PixelFromArgb(uint8_t* pixel, D3DFORMAT format, uint32_t argb) {
    uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    uint32_t v = 0;
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        pixel[0] = (uint8_t)b, pixel[1] = (uint8_t)g, pixel[2] = (uint8_t)r;
        pixel[3] = (uint8_t)(format == D3DFMT_A8R8G8B8 ? a : 255);
        return;
    case D3DFMT_R5G6B5:
        // For 0xFF8040C0 the parts are 16, 16 and 24, so v is 0x8000 | 0x0200 | 0x0018 = 0x8218,
        // stored as bytes 0x18 and 0x82.
        v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        // Alpha becomes one bit at the halfway point: 128 sets it, 127 clears it. X1R5G5B5 then
        // has the bit set whatever the alpha was.
        v = (a >= 128 ? 1u : 0u) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        if (format == D3DFMT_X1R5G5B5) {
            v |= 0x8000;
        }
        break;
    case D3DFMT_A4R4G4B4:
        v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
        break;
    default:
        return;
    }
    pixel[0] = (uint8_t)v, pixel[1] = (uint8_t)(v >> 8);
}

// ---- The Direct3D object -----------------------------------------------------------------

namespace {

// The GL driver allocates and frees a few hundred kilobytes around every draw; with the C
// library's default thresholds the freed top of the heap goes back to the system each time and
// comes back as page faults on the next draw. Keep it.
void heapTrimmingStop(void) {
    // The setting holds for the whole process, so making it once is enough however many objects
    // are created.
    static bool stopped = false;
    if (stopped)
        return;
    stopped = true;
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

} // namespace

// Gives null when the caller was built for another SDK version or when the noDirect3D fault is
// switched on. Otherwise the caller owns the one reference of the new object.
IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION || d3d8Faults.noDirect3D) {
        return nullptr;
    }
    heapTrimmingStop();
    return new IDirect3D8();
}

IDirect3D8::IDirect3D8() {}

UINT IDirect3D8::GetAdapterCount() {
    return (UINT)adapterCount();
}

HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || !identifier) {
        return D3DERR_INVALIDCALL;
    }
    memset(identifier, 0, sizeof(*identifier));
    strcpy(identifier->Driver, "opengl");
    memcpy(identifier->Description, a->description, sizeof(identifier->Description));
    // The copy above takes the full size of the field, so a description that fills it would have
    // no terminator without this.
    identifier->Description[sizeof(identifier->Description) - 1] = 0;
    // Adapters share the driver name, so the index is what tells their identifiers apart.
    identifier->DeviceIdentifier[0] = (uint8_t)adapter;
    return D3D_OK;
}

UINT IDirect3D8::GetAdapterModeCount(UINT adapter) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a) {
        return 0;
    }
    // Large enough for either source of modes: at most 64 from the adapter, or at most 15 from the
    // table of 7 sizes in 2 formats plus the desktop.
    D3DDISPLAYMODE modes[80];
    return (UINT)d3d8AdapterModes(a, modes, 80);
}

// Builds the same list as GetAdapterModeCount on each call, so the indices below that count are
// valid and keep their order until the adapters are replaced.
HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || !out) {
        return D3DERR_INVALIDCALL;
    }
    D3DDISPLAYMODE modes[80];
    int count = d3d8AdapterModes(a, modes, 80);
    if (mode >= (UINT)count) {
        return D3DERR_INVALIDCALL;
    }
    *out = modes[mode];
    return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || !mode) {
        return D3DERR_INVALIDCALL;
    }
    *mode = a->desktop;
    return D3D_OK;
}

// An unknown adapter or a device type other than HAL is an invalid call, whereas a format pair
// that cannot be used is merely not available. Callers that try several formats can tell the two
// apart.
HRESULT IDirect3D8::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat_,
                                    D3DFORMAT backFormat, BOOL windowed) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    if (!displayFormat(displayFormat_) || !backBufferFormat(displayFormat_, backFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    // A window shares the desktop's format, so R5G6B5 passes for full screen on an X8R8G8B8
    // desktop but fails for a window.
    if (windowed && displayFormat_ != a->desktop.Format) {
        return D3DERR_NOTAVAILABLE;
    }
    return D3D_OK;
}

// Usage decides which rule applies, and depth is tested first: depth formats come from the
// adapter's list, render targets have to suit the display format, and plain textures and surfaces
// need a format with a known pixel size.
HRESULT IDirect3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT format) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        // Depth textures are not offered.
        if (resourceType != D3DRTYPE_SURFACE) {
            return D3DERR_NOTAVAILABLE;
        }
        return d3d8AdapterHasDepthFormat(a, format) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    if (resourceType == D3DRTYPE_TEXTURE || resourceType == D3DRTYPE_SURFACE) {
        if (usage & D3DUSAGE_RENDERTARGET) {
            return backBufferFormat(adapterFormat, format) ? D3D_OK : D3DERR_NOTAVAILABLE;
        }
        return d3d8TextureFormatSupported(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                               D3DMULTISAMPLE_TYPE samples) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    // No multisampling is accepted for every adapter and has to be tested apart, because the list
    // names just the extra sample types.
    if (samples == D3DMULTISAMPLE_NONE || listHolds(a->multiSampleTypes, 4, samples)) {
        return D3D_OK;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    if (!backBufferFormat(adapterFormat, renderTargetFormat) && renderTargetFormat != adapterFormat) {
        return D3DERR_NOTAVAILABLE;
    }
    return d3d8AdapterHasDepthFormat(a, depthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) {
    const D3D8AdapterDescription* a = d3d8Adapter(adapter);
    if (!a || !caps || type != D3DDEVTYPE_HAL) {
        return D3DERR_INVALIDCALL;
    }
    *caps = a->caps;
    // The stored record does not know its place in the list, so the ordinal is filled into the
    // caller's copy.
    caps->AdapterOrdinal = adapter;
    return D3D_OK;
}

HMONITOR IDirect3D8::GetAdapterMonitor(UINT adapter) {
    // The handle is made from the index, shifted by one so that adapter 0 does not give a null
    // handle.
    return (HMONITOR)(uintptr_t)(adapter + 1);
}

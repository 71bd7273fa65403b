/*
 * Works out which Direct3D 8 adapters, display modes and depth-stencil formats can be used, and
 * turns error codes into message boxes. adaptersEnumerate drives the search: it runs
 * deviceEnumerate with a stencil requirement and, if that fails, once more without it. Each pass
 * filters an adapter's modes through modesCollect, tests every pixel format with behaviourChoose
 * and depthStencilFind, and stores the survivors in adapters. direct3d must be set before a search
 * starts. The outcome is left in globals that the display code reads when it creates the device:
 * adapterIndex, each adapter's currentDevice and windowed.
 */
#include "engine/adapters.h"

#include "engine/engine.h"
#include "platform/base/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Only the entries below adapterCount are valid; slots above it may hold data from an earlier pass
// or a rejected adapter.
AdapterInfo adapters[10];
UINT adapterCount = 0;
UINT adapterIndex = 0;
IDirect3D8* direct3d = nullptr;
// Lowest depth depthStencilFind accepts. At 16 it rules out D3DFMT_D15S1, which has 15 bits.
int32_t minDepthBits = 16;
// At 4 only D24S8 and D24X4S4 qualify in depthStencilFind. At 0 the stencil no longer restricts
// the choice.
int32_t minStencilBits = 4;
// backBufferClear reads this before it adds the stencil flag, because Direct3D rejects a stencil
// clear on a depth buffer without stencil bits.
int32_t stencilAvailable = 1;
int32_t useDepthBuffer = 1;

namespace {

bool isSixteenBit(D3DFORMAT format) {
    return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
}

// Strict ordering for the sort in modesCollect. Formats compare by enumerant, highest first, so
// R5G6B5 (23) comes before X8R8G8B8 (22) and the 16-bit modes lead the list.
bool modeLess(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    if (a.Format != b.Format)
        return (int32_t)a.Format > (int32_t)b.Format;
    if (a.Width != b.Width)
        return a.Width < b.Width;
    return a.Height < b.Height;
}

// Hardware or mixed vertex processing needs vertex shaders 1.0; software always works.
bool deviceConfirm(const D3DCAPS8& caps, DWORD behaviour) {
    if (behaviour & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING))
        return caps.VertexShaderVersion >= D3DVS_VERSION(1, 0);
    return true;
}

// The behaviour flags for a format, or 0 when none is confirmed.
DWORD behaviourChoose(const D3DCAPS8& caps) {
    // Tries the fastest choice first and steps down. Software processing ends the chain and needs
    // no capability, so a card with hardware transform and lighting but vertex shaders below 1.0
    // still gets a usable value.
    if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if ((caps.DevCaps & D3DDEVCAPS_PUREDEVICE) &&
            deviceConfirm(caps, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE))
            return D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
        if (deviceConfirm(caps, D3DCREATE_HARDWARE_VERTEXPROCESSING))
            return D3DCREATE_HARDWARE_VERTEXPROCESSING;
        if (deviceConfirm(caps, D3DCREATE_MIXED_VERTEXPROCESSING))
            return D3DCREATE_MIXED_VERTEXPROCESSING;
    }
    return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
}

// The rendering window keeps 4:3 of the host's client width; the right and bottom margins are not kept.
} // namespace

// 640 x 480 is taken whatever the desktop size; the larger sizes need a desktop at least as wide
// and as high. A 1280 x 800 desktop therefore keeps 1024 x 768 but drops 1280 x 960, since 960
// exceeds 800.
int modesCollect(const D3DDISPLAYMODE* available, int availableCount, const D3DDISPLAYMODE& desktop,
                 D3DDISPLAYMODE* out, int max) {
    int count = 0;
    for (int i = 0; i < availableCount; i++) {
        const D3DDISPLAYMODE& m = available[i];
        bool size = (m.Width == 640 && m.Height == 480) ||
                    (m.Width == 800 && m.Height == 600 && desktop.Width >= 800 && desktop.Height >= 600) ||
                    (m.Width == 1024 && m.Height == 768 && desktop.Width >= 1024 && desktop.Height >= 768) ||
                    (m.Width == 1280 && m.Height == 960 && desktop.Width >= 1280 && desktop.Height >= 960);
        if (!size)
            continue;
        bool repeat = false;
        // The refresh rate is left out of the comparison, so 640 x 480 at 60 Hz and at 75 Hz in
        // one format become a single entry.
        for (int k = 0; k < count; k++)
            repeat |= out[k].Width == m.Width && out[k].Height == m.Height && out[k].Format == m.Format;
        // Once out is full, further modes are dropped, so nothing is written past max entries.
        if (repeat || count >= max)
            continue;
        out[count] = m;
        // The entry stands for all refresh rates of its size and format, hence no particular rate
        // is kept.
        out[count].RefreshRate = 0;
        count++;
    }
    std::stable_sort(out, out + count, modeLess);
    return count;
}

// Returns the first candidate that meets the bit limits and that the adapter supports, or
// D3DFMT_UNKNOWN. The table order is thus the order of preference: with 16 depth and 4 stencil
// bits D24S8 is tried before D24X4S4, with 0 stencil bits D16 comes first.
D3DFORMAT depthStencilFind(UINT adapter, D3DDEVTYPE type, D3DFORMAT format) {
    // Built anew on every call, because the allowed column depends on the current minStencilBits,
    // which adaptersEnumerate lowers between passes.
    struct Candidate {
        D3DFORMAT format;
        int depth;
        bool allowed;
    } candidates[] = {
        {D3DFMT_D16, 16, minStencilBits == 0},     {D3DFMT_D15S1, 15, minStencilBits <= 1},
        {D3DFMT_D24X8, 24, minStencilBits == 0},   {D3DFMT_D24S8, 24, minStencilBits <= 8},
        {D3DFMT_D24X4S4, 24, minStencilBits <= 4}, {D3DFMT_D32, 32, minStencilBits == 0},
    };
    for (const Candidate& c : candidates) {
        if (!c.allowed || minDepthBits > c.depth)
            continue;
        // Two questions are needed: whether the format exists as a depth-stencil surface in this
        // display mode, and whether it can be paired with a render target of the same format as
        // the display.
        if (SUCCEEDED(direct3d->CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL,
                                                  D3DRTYPE_SURFACE, c.format)) &&
            SUCCEEDED(direct3d->CheckDepthStencilMatch(adapter, type, format, format, c.format)))
            return c.format;
    }
    return D3DFMT_UNKNOWN;
}

HRESULT deviceEnumerate(void) {
    adapterCount = 0;
    UINT count = direct3d->GetAdapterCount();
    for (UINT a = 0; a < count && adapterCount < 10; a++) {
        AdapterInfo& adapter = adapters[adapterCount];
        // Clears what an earlier pass or a rejected adapter left in the slot; modeCount,
        // currentMode and the window flags rely on starting at 0.
        memset(&adapter, 0, sizeof adapter);
        direct3d->GetAdapterIdentifier(a, 0, &adapter.identifier);
        direct3d->GetAdapterDisplayMode(a, &adapter.desktop);

        static D3DDISPLAYMODE available[512], kept[150];
        int availableCount = 0;
        UINT modeCount = direct3d->GetAdapterModeCount(a);
        // The index moves on only after a success, so a mode that fails to enumerate leaves no
        // gap.
        for (UINT m = 0; m < modeCount && availableCount < 512; m++)
            if (SUCCEEDED(direct3d->EnumAdapterModes(a, m, &available[availableCount])))
                availableCount++;
        int keptCount = modesCollect(available, availableCount, adapter.desktop, kept, 150);

        D3DFORMAT formats[32];
        int formatCount = 0;
        // The desktop's format must stay at index 0: confirmed[0] later decides whether the device
        // may run in a window.
        formats[formatCount++] = adapter.desktop.Format;
        for (int k = 0; k < keptCount; k++) {
            bool known = false;
            for (int f = 0; f < formatCount; f++)
                known |= formats[f] == kept[k].Format;
            if (!known && formatCount < 32)
                formats[formatCount++] = kept[k].Format;
        }

        DeviceInfo& info = adapter.devices[0];
        info.deviceType = D3DDEVTYPE_HAL;
        direct3d->GetDeviceCaps(a, D3DDEVTYPE_HAL, &info.caps);
        info.description = "HAL";

        bool confirmed[32] = {};
        DWORD behaviour[32] = {};
        D3DFORMAT depth[32] = {};
        for (int f = 0; f < formatCount; f++) {
            if (FAILED(direct3d->CheckDeviceType(a, D3DDEVTYPE_HAL, formats[f], formats[f], FALSE)))
                continue;
            behaviour[f] = behaviourChoose(info.caps);
            // Without a depth buffer the format is confirmed at once and its depth entry stays
            // D3DFMT_UNKNOWN. With one, a format lacking a matching depth-stencil format is
            // dropped along with its modes.
            if (useDepthBuffer) {
                depth[f] = depthStencilFind(a, D3DDEVTYPE_HAL, formats[f]);
                if (depth[f] == D3DFMT_UNKNOWN)
                    continue;
            }
            confirmed[f] = true;
        }
        // The entries in formats are distinct, so each kept mode matches at most one of them and
        // the 150 slots of info.modes cannot overflow.
        for (int k = 0; k < keptCount; k++) {
            for (int f = 0; f < formatCount; f++) {
                if (formats[f] != kept[k].Format || !confirmed[f])
                    continue;
                ModeInfo& mode = info.modes[info.modeCount++];
                mode = {kept[k].Width, kept[k].Height, kept[k].Format, behaviour[f], depth[f]};
            }
        }
        // Picks the start mode: the first 16-bit 640 x 480 entry, or the last 640 x 480 entry when
        // none is 16-bit. With no such size currentMode stays 0.
        for (UINT m = 0; m < info.modeCount; m++) {
            if (info.modes[m].width == 640 && info.modes[m].height == 480) {
                info.currentMode = m;
                if (isSixteenBit(info.modes[m].format))
                    break;
            }
        }
        // A window shares the desktop's format, so both that format and the windowed capability
        // are required.
        if (confirmed[0] && (info.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED)) {
            info.canWindow = 1;
            info.windowed = 1;
        }
        // An adapter without a usable mode is not counted, and the next one overwrites its slot.
        if (info.modeCount > 0)
            adapter.deviceCount = 1;
        if (adapter.deviceCount > 0)
            adapterCount++;
    }
    if (adapterCount == 0)
        return ERROR_NO_COMPATIBLE_DEVICES;
    // The first adapter with a windowed device becomes the current one, since the program starts
    // in a window. If adapters were found but none can do that, the result is the separate
    // no-windowable-device error.
    for (UINT a = 0; a < adapterCount; a++) {
        for (UINT d = 0; d < adapters[a].deviceCount; d++) {
            if (adapters[a].devices[d].windowed) {
                adapterIndex = a;
                adapters[a].currentDevice = d;
                windowed = 1;
                return 0;
            }
        }
    }
    return ERROR_NO_WINDOWABLE_DEVICES;
}

// Restores the stencil requirement on every call, so an earlier relaxed search has no influence on
// this one.
HRESULT adaptersEnumerate(void) {
    minStencilBits = 4;
    stencilAvailable = 1;
    HRESULT result = deviceEnumerate();
    // The body sets minStencilBits to 0, which is also the exit condition, so there is at most one
    // retry.
    while (FAILED(result) && minStencilBits != 0) {
        minStencilBits = 0;
        stencilAvailable = 0;
        result = deviceEnumerate();
    }
    return result;
}

void errorText(char* out, size_t size, HRESULT code, int kind) {
    const char* text;
    // Failure codes are negative as a signed HRESULT; the cast lets them match the unsigned case
    // labels.
    switch ((uint32_t)code) {
    case 0x82000001u:
        text = "This software requires DirectX version 8.1 or greater.\n\nPlease download and install the "
               "latest DirectX version\nfrom Microsoft website\n\nYou may also want to visit your video "
               "card\nmanufacturer's website and download the latest\ndriver for your video card.";
        break;
    case 0x82000003u:
        text = "Could not find any compatible Direct3D video card.\n\nPlease visit your video card "
               "manufacturer's website and\ndownload & install the latest driver for your video card.";
        break;
    case 0x82000004u:
        text =
            "This software cannot run in a desktop\nwindow with the current display settings.\n\nPlease "
            "change your desktop settings to a\n16- or 32-bit display mode and re-run this software.\n\nTo "
            "change display settings, right click the desktop\nanywhere and select Properties.";
        break;
    case 0x82000005u:
        text = "This software requires a 3d hardware-accelerated\nvideo card.";
        break;
    case 0x82000006u:
        text = "This software requires functionality that is\nnot available on your video card.\n\nPlease "
               "visit your video card manufacturer's website and\ndownload & install the latest driver for "
               "your video card.";
        break;
    case 0x82000007u:
        text = "Your video card cannot render into a window.\n\nPlease check the 'Full Screen' option on "
               "the\ninitialization panel.";
        break;
    case 0x82000008u:
        text = "Your video card cannot render into a window with\nthe current desktop display "
               "settings.\n\nPlease check the 'Full Screen' option on the\ninitiaization panel.";
        break;
    case 0x82000009u:
        text = "This software requires functionality that is\nnot available on your video card with the "
               "current\ndesktop display settings.\n\nTo change display settings, right click the "
               "desktop\nanywhere and select Properties.";
        break;
    case 0x8200000Au:
        text = "A D3D object has a non-zero reference count.\nIt means that something was not properly "
               "cleaned up.";
        break;
    case 0x8200000Bu:
        text = "Could not load required media.";
        break;
    case 0x8200000Cu:
        text = "Could not reset the Direct3D device.";
        break;
    case 0x8200000Du:
        text = "Could not initialize DirectInput.";
        break;
    case 0x8007000Eu:
        text = "Not enough memory.";
        break;
    case 0x8876017Cu:
        text = "Not enough video memory.";
        break;
    default:
        text =
            "Application error.\n\nPlease make sure that your Windows desktop settings\nare set to a 32-bit "
            "display mode and re-run this software\n\nTo change display settings, right click the "
            "desktop\nanywhere and select Properties.";
        break;
    }
    const char* tail = "";
    if (kind == 1)
        tail = "\n\nThis software will now terminate.";
    else if (kind == 2)
        tail = "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
               "Direct3D feature set, but runs very slowly.";
    // Cuts text that does not fit in size and still terminates it.
    snprintf(out, size, "%s%s", text, tail);
}

HRESULT errorShow(HRESULT code, int kind) {
    char text[512];
    errorText(text, sizeof text, code, kind);
    // The run loop's flag falls only after the user has dismissed the box. Other kinds leave the
    // engine running.
    if (kind == 1) {
        MessageBoxA(nullptr, text, engineCaption, MB_ICONERROR | MB_OK);
        engineRunning = 0;
    } else {
        MessageBoxA(nullptr, text, engineCaption, MB_ICONWARNING | MB_OK);
    }
    // The code comes back unchanged so that a caller can report and return in one statement, as
    // deviceReleaseChecked does.
    return code;
}

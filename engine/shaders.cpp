// Loading the engine's shader files into the device.
#include "engine/shaders.h"
#include <cstdio>
#include "core/files.h"
#include "platform/d3d8/d3d8.h"

DWORD shaderHandles[SHADER_FILE_COUNT + 1] = {};

// Elements lie back to back in the stream in the order listed, whatever their register numbers:
// here the normal starts at byte 12 and the texture coordinates at byte 24, although the registers
// jump from 0 to 3 to 7.
const DWORD declarationA[] = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_REG(3, D3DVSDT_FLOAT3),
                              D3DVSD_REG(7, D3DVSDT_FLOAT2), D3DVSD_END()};
const DWORD declarationB[] = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_REG(1, D3DVSDT_FLOAT3),
                              D3DVSD_REG(2, D3DVSDT_FLOAT2), D3DVSD_END()};
const DWORD declarationC[] = {D3DVSD_STREAM(0),
                              D3DVSD_REG(0, D3DVSDT_FLOAT3),
                              D3DVSD_REG(1, D3DVSDT_FLOAT3),
                              D3DVSD_REG(2, D3DVSDT_FLOAT2),
                              D3DVSD_REG(3, D3DVSDT_FLOAT4),
                              D3DVSD_REG(4, D3DVSDT_FLOAT4),
                              D3DVSD_END()};

// Reads and unscrambles a file into words; 0 words when it is missing, empty or not a stream.
static uint32_t shaderFileRead(const char* path, uint8_t** bytes, bool pixelShader) {
    // A nonzero result hands the buffer to the caller, who frees it with delete[]; the failure
    // paths free it here and null the pointer.
    uint32_t size = fileReadAll(bytes, path);
    if (size == 0 || !*bytes) {
        delete[] * bytes;
        *bytes = nullptr;
        return 0;
    }
    // This has to precede the token check, which reads the plain words. A tail of 1 to 3 bytes is
    // left out of both, as size / 4 rounds down.
    shaderUnscramble(*bytes, size);
    // The device reads up to the end token; check first that the stream ends inside the file.
    if (d3d8CheckShaderTokens((const DWORD*)*bytes, size / 4, pixelShader) != D3D_OK) {
        delete[] * bytes;
        *bytes = nullptr;
        return 0;
    }
    return size / 4;
}

void pixelShaderLoad(IDirect3DDevice8* device, const char* path, DWORD* handle) {
    uint8_t* bytes = nullptr;
    if (shaderFileRead(path, &bytes, true) == 0) {
        return;
    }
    // The words are needed just for the length of this call, so the buffer can go straight after
    // it.
    device->CreatePixelShader((const DWORD*)bytes, handle);
    delete[] bytes;
}

void vertexShaderLoad(IDirect3DDevice8* device, const char* path, const DWORD* declaration, DWORD* handle,
                      DWORD behaviour) {
    uint8_t* bytes = nullptr;
    if (shaderFileRead(path, &bytes, false) == 0) {
        return;
    }
    DWORD usage = (behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING) ? 0 : D3DUSAGE_SOFTWAREPROCESSING;
    device->CreateVertexShader(declaration, (const DWORD*)bytes, handle, usage);
    delete[] bytes;
}

void shadersCreate(IDirect3DDevice8* device, DWORD behaviour) {
    char name[64];
    char path[PATH_SIZE];
    for (int n = 1; n <= SHADER_FILE_COUNT; n++) {
        snprintf(name, sizeof(name), "system\\default%02d.lha", n);
        iPathMakeAbsolute(path, name);
        if (n <= SHADER_LAST_PIXEL) {
            pixelShaderLoad(device, path, &shaderHandles[n]);
            continue;
        }
        // Files 19 and 27 take their own vertex layouts. The choice hangs on the file number, so
        // renumbering a shader means changing this line too.
        const DWORD* declaration = n == 19 ? declarationC : n == 27 ? declarationB : declarationA;
        vertexShaderLoad(device, path, declaration, &shaderHandles[n], behaviour);
    }
}

void shadersRelease(IDirect3DDevice8* device) {
    for (int n = 1; n <= SHADER_FILE_COUNT; n++) {
        if (shaderHandles[n] == 0) {
            continue;
        }
        // Pixel and vertex shaders have separate delete calls, so this split must match the one in
        // shadersCreate.
        if (n <= SHADER_LAST_PIXEL) {
            device->DeletePixelShader(shaderHandles[n]);
        } else {
            device->DeleteVertexShader(shaderHandles[n]);
        }
        // Clearing the handle makes a second release skip it. It also matters for a later
        // shadersCreate, which leaves the handle unchanged when a file fails to load and would
        // otherwise keep a deleted one.
        shaderHandles[n] = 0;
    }
}

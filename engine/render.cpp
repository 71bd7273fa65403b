#include "engine/render.h"

#include "engine/display.h"
#include "engine/sprite.h"

D3DCOLOR clearColour = 0;
ColourValue ambientColour = {0.75f, 0.75f, 0.75f, 1.0f};
int32_t pixelShadersUsable = 0;
int32_t depthTexturesUsable = 0;
int32_t cubeMapsUsable = 0;

void renderCapabilitiesRead(void) {
    pixelShadersUsable = deviceCaps.PixelShaderVersion >= D3DPS_VERSION(1, 1) ? 1 : 0;
    depthTexturesUsable =
        SUCCEEDED(direct3d->CheckDeviceFormat(adapterIndex, D3DDEVTYPE_HAL, presentParams.BackBufferFormat,
                                              D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D16))
            ? 1
            : 0;
    cubeMapsUsable = (deviceCaps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP) ? 1 : 0;
    ambientColour = {0.75f, 0.75f, 0.75f, 1.0f};
}

void frameRender(void) {
    if (!device)
        return;
    device->BeginScene();
    backBufferClear(clearColour);
    // ---- 2-D passes (until the 3-D frame lands: background sprites, then the overlay of
    // layer-0 sprites, the text list and layer-1 sprites) ----
    backgroundSpritesDraw();
    overlayDraw();
    // ---- end of the 2-D passes ----
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

void renderStatesDefault(void) {
    if (!device)
        return;
    bool stencil = presentParams.AutoDepthStencilFormat == D3DFMT_D24S8 ||
                   presentParams.AutoDepthStencilFormat == D3DFMT_D24X4S4 ||
                   presentParams.AutoDepthStencilFormat == D3DFMT_D15S1;
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_STENCILENABLE, stencil ? TRUE : FALSE);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILREF, 0);
    device->SetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFFu);
    device->SetRenderState(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS,
                           presentParams.MultiSampleType != D3DMULTISAMPLE_NONE ? TRUE : FALSE);
}

void textureStagesDefault(void) {
    if (!device)
        return;
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(1, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(1, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

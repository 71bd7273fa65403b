// The texture loader that meshes call: a path (rewritten when a sibling picture is preferred)
// to a device texture, or null.
#pragma once
#include "platform/d3d8/d3d8.h"

IDirect3DTexture8* textureLoad(char* path);

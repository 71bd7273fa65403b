// The numeric values of the Windows, Direct3D 8, DirectInput 8 and DirectSound 8 constants the
// programs use. One family per file; every value is defined exactly once.
#pragma once
#include "platform/base/wintypes.h"
#include "platform/base/constants_win.h"
#include "platform/base/constants_d3d8.h"
#include "platform/base/constants_dinput.h"
#include "platform/base/constants_dsound.h"

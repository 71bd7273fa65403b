// Direct3D 8 constant values (formats, states, errors, caps).
#pragma once

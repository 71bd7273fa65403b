// DirectInput 8 constant values (key codes, device types, errors).
#pragma once

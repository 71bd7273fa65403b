// DirectSound 8 constant values (buffer flags, errors, volumes).
#pragma once

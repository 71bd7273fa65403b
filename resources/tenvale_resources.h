// The bowling program's dialogs: the host dialog 102 with its rendering control 1004, and the
// Game Options dialog 159.
#pragma once

void tenvaleResourcesRegister(void);

// What the play screen uses of the shell: its windows, menus, fonts, brushes, pictures and helpers,
// and the model.
#pragma once
#include "platform/win/win.h"
#include "puzzle/commands.h"
#include "puzzle/vorlith.h"
#include "puzzle/model/model.h"
#include <cmath>
#include <cstdio>
#include <cstring>

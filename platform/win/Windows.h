// SPDX-License-Identifier: MIT
// Everything of the window system in one include.
#pragma once

#include "win/Gdi.h"
#include "win/User.h"
#include "win/WinTypes.h"

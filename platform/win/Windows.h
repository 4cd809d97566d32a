// Everything of the window system in one include.
#pragma once

#include "win/User.h"
#include "win/WinTypes.h"

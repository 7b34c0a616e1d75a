#pragma once
// The code page 437 table is pure and lives in core; the terminal's files
// include it through this name.
#include "core/Cp437.h"

// kernel part of the Windows-style layer.
#pragma once

#include "platform/win_types.h"

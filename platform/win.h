// The one header the program includes: the Windows-style API of our platform layer.
#pragma once

#include "platform/win_accessible.h"
#include "platform/win_commdlg.h"
#include "platform/win_gdi.h"
#include "platform/win_help.h"
#include "platform/win_kernel.h"
#include "platform/win_picture.h"
#include "platform/win_resource.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

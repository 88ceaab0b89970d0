// The window layer's host of the toolkit back end: what the registered back end reads of the
// layer and reports to it.
#pragma once

#include "platform/backend/toolkit_backend.h"

namespace user {

ToolkitHost& WindowLayerHost();

}  // namespace user

// The resource tables registered, searched in the order they were added. Internal to
// platform/res and its test instruments.
#pragma once

#include <vector>

#include "platform/win_resource.h"

namespace res {

std::vector<const RESOURCE_TABLE*>& Tables();

}  // namespace res

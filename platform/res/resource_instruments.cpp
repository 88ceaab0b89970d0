// Resets the resource registry between tests.
#include "platform/res/resource_tables.h"
#include "platform/win_automation.h"

void ClearResources() { res::Tables().clear(); }

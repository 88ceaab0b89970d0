#include "resources/resources.h"

const RESOURCE_TABLE cityDialogResources = {};

#include "resources/resources.h"

namespace {

const RES_STRING kStrings[] = {
    {301, "Tevaro"},   // window class, menu and icon name
    {302, "HORIVAN"},  // product name
};

}  // namespace

const RESOURCE_TABLE stringResources = {nullptr, 0, nullptr, 0, kStrings, 2, nullptr, 0, nullptr, 0};

#include "resources/resources.h"

namespace {

const RES_STRING kStrings[] = {
    {301, "Tevaro"},   // window class, menu and icon name
    {302, "HORIVAN"},  // product name
};

}  // namespace

const RESOURCE_TABLE stringResources = {
    nullptr,  0,  // menus
    nullptr,  0,  // dialogs
    kStrings, 2,  // strings
    nullptr,  0,  // bitmaps
    nullptr,  0,  // icons
};

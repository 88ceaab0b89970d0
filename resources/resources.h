// The program's resources, one table per group, registered with the layer at start.
#pragma once

#include "platform/win_resource.h"

extern const RESOURCE_TABLE worldBitmapResources;  // bitmap "WORLD"
extern const RESOURCE_TABLE cityDialogResources;   // "CITIES", "CITIESTOO", "CHOOSECOLOR"
extern const RESOURCE_TABLE menuResources;         // menu "TEVARO"
extern const RESOURCE_TABLE stringResources;       // string table
extern const RESOURCE_TABLE
    appDialogResources;                     // "ABOUT", "FILEDLG", "FILEDLG2", "FILEDLG3", "FONTDLG"
extern const RESOURCE_TABLE iconResources;  // icon "TEVARO"

// Registers every table above.
void RegisterProgramResources();

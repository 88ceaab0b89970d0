#include "resources/resources.h"

void RegisterProgramResources() {
  RegisterResources(&worldBitmapResources);
  RegisterResources(&cityDialogResources);
  RegisterResources(&menuResources);
  RegisterResources(&stringResources);
  RegisterResources(&appDialogResources);
  RegisterResources(&iconResources);
}

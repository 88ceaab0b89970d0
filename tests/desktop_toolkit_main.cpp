// The main of the test programs that run the layer on the desktop toolkit: the back end is
// registered before any test makes a window, a font or a dialog.
#include <gtest/gtest.h>

#include "platform/win_toolkit.h"

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The colour chooser: the common colour dialog on the program's narrow template, which shows
// the basic colours and one row whose first cell holds the present colour.
#include "clocks/clock_record.h"
#include "dialogs/city_dialogs.h"

COLORREF ChooseClockColour(HWND owner, COLORREF current, HINSTANCE instance) {
  COLORREF custom[16];
  for (COLORREF& colour : custom) colour = 0x00FFFFFF;
  custom[0] = current;
  CHOOSECOLOR request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.hInstance = instance;
  request.rgbResult = current;
  request.lpCustColors = custom;
  request.Flags = CC_ENABLETEMPLATE | CC_PREVENTFULLOPEN;
  request.lpTemplateName = "CHOOSECOLOR";
  return ChooseColor(&request) ? request.rgbResult : current;
}

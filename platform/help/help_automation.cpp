// The help hook of win_automation.h: the page the help window shows.
#include <string>

#include "platform/help/help_state.h"
#include "platform/win_automation.h"

std::string AutoHelpPage() { return help::ShownPage(); }

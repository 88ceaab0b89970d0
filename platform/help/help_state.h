// The page the help window shows, for the hook that reads it back (AutoHelpPage).
#pragma once

#include <string>

namespace help {

// The path of the page shown; empty while no help window is open.
std::string ShownPage();

}  // namespace help

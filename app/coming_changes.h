// Notice of the clocks' coming changes: a clock says in its words, the week before its zone
// or its rule puts the clocks forward or back, when and by how much; the option Show Coming
// Changes (kept in the profile, off unless set) says it in the clock's date line as well.
#pragma once

#include <string>

#define PROFILE_COMING_CHANGES_KEY "Show Coming Changes"

// "Clocks go forward 1 hour on Sunday 28 March at 01:00" for the clock of slot while its
// change comes within the notice, else empty.
std::string ComingChangeNotice(int slot);

// Reads the option from the profile, has the date lines follow it and marks its menu item.
void LoadComingChangesOption();
// Turns the option over, keeps it in the profile and redraws the wall.
void ToggleComingChanges();
bool ComingChangesShown();

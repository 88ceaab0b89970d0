// The one Qt application object of the process, shared by text drawing, windows and
// dialogs. This header names no Qt type, so any layer file may include it.
#pragma once

// Creates the application on first use. Without a display (DISPLAY and WAYLAND_DISPLAY unset
// or empty) and no QT_QPA_PLATFORM chosen, it runs on Qt's offscreen platform.
// Returns false only when Qt cannot start at all.
bool QtEnsureApplication();

// Starts reading the font configuration on a thread of its own, before the application
// exists (not offscreen, where it would only contend with the start).
void QtReadFontConfigurationAhead();
// Waits until the configuration read ahead is read; called before the first text and the
// first menu bar.
void QtAwaitFontConfiguration();

// True when the application runs on the offscreen platform (no real windows are shown).
bool QtIsOffscreen();

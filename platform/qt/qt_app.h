// The one Qt application object of the process, shared by text drawing, windows and
// dialogs. This header names no Qt type, so any layer file may include it.
#pragma once

// Creates the application on first use. Without a display (DISPLAY and WAYLAND_DISPLAY unset
// or empty) and no QT_QPA_PLATFORM chosen, it runs on Qt's offscreen platform.
// Returns false only when Qt cannot start at all.
bool QtEnsureApplication();

// The program will show text: the application's start reads the font configuration
// alongside (not offscreen, where the two would only contend).
void QtExpectText();
// Waits until the configuration read alongside the start is read; called before the first
// text and the first menu bar.
void QtAwaitFontConfiguration();

// True when the application runs on the offscreen platform (no real windows are shown).
bool QtIsOffscreen();

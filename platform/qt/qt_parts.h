// The parts of the Qt back end that QtBackend forwards its text, picture, dialog and help
// members to: fonts and text in qt_font.cpp and qt_text.cpp, picture files in qt_picture.cpp,
// the file and font dialogs in qt_common_dialogs.cpp, the help window in qt_help.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/toolkit_backend.h"

// Resolves a LOGFONT (see CreateFontIndirect); null when the back end cannot start. Equal
// LOGFONTs share one resolved font: labels make the same fonts over and over.
std::shared_ptr<const TextFont> TextFontResolve(const LOGFONT& logFont);
// The scale fonts are resolved at now (a window's device pixel ratio): a LOGFONT resolves to
// another font when it changes.
double TextFontScale();

void TextFontMetrics(const TextFont* font, TEXTMETRIC* metrics);
// Sum of the characters' whole-pixel advances for Windows-1252 text; UTF-8 text (see
// platform/program_text.h) is one run as the back end lays it out, and draws as it measures.
int64_t TextFontWidth(const TextFont* font, const char* text, int count);

// Draws the glyphs of text with the cell's top-left corner at (left, top) in pixel
// (0x00RRGGBB), without antialiasing and without a background, touching only pixels inside
// the target's clip.
void TextFontDraw(const TextFont* font, const TextTarget& target, int64_t left, int64_t top,
                  const char* text, int count, uint32_t pixel);
// For tests: false draws every string through the back end as one run, as fonts that cannot
// keep their glyphs do; true (the default) lets the others draw from their kept glyphs.
void TextFontUseGlyphs(bool on);

// Picture files through the toolkit's readers (PNG, JPEG, compressed bitmap files, ...): the
// rows, top row first, of 32-bit pixels (blue, green, red, 0) appended to rows, JPEGs turned
// by their EXIF orientation and transparent parts over black. A picture past PICTURE_MAX_PIXELS
// or PICTURE_MAX_SIDE, or one whose decode would pass PICTURE_MAX_DECODE_BYTES, is refused
// from its header, before decoding; rows is then as it was. A PICTURE_ code. With a cover
// size (0 x 0: none), a JPEG larger than it is decoded by the reader at the smallest of its
// halved scales that still covers it, in either orientation; *scaled says whether it was.
int PictureFileDecode(const char* path, int* width, int* height, std::vector<uint8_t>* rows);
int PictureFileDecode(const char* path, int coverWidth, int coverHeight, int* width, int* height,
                      std::vector<uint8_t>* rows, bool* scaled);

// A file dialog in open mode. State: 0 open, 1 accepted (path chosen), 2 cancelled. The
// filter is a pattern list ("*.png;*.bmp") or a named one ("Pictures (*.png *.bmp)").
// desktopAllowed: the desktop's own dialog may stand in for the toolkit's, when the platform
// theme offers one; it gives back only the chosen path.
int QtOpenFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& filter, const std::string& name, bool mustExist,
                     bool desktopAllowed);
// A file dialog in save mode: its button says "Save", any name is taken, and the dialog asks
// nothing before replacing a file (the layer asks, so that scripts answer the same question).
// State, show and close as for the open mode.
int QtSaveFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& filter, const std::string& name, bool desktopAllowed);
// Whether the desktop's dialog stands in for the toolkit's once shown.
bool QtFileDialogIsDesktops(int dialog);
int QtFileDialogState(int dialog, std::string* path);
void QtFileDialogShow(int dialog, const std::string& directory, const std::string& filter,
                      const std::string& name);
void QtCloseFileDialog(int dialog);

// Font families the font dialog offers.
std::vector<std::string> QtFontFamilies(bool ansiOnly);
// The family the dialog shows for a face: the one the clocks' text is drawn with.
std::string QtFontFamilyOf(const std::string& face);
// A font dialog offering face, style and size only; state as above. Face, bold, italic and
// points: while open those shown, once accepted those chosen.
int QtOpenFontDialog(HWND owner, const std::string& caption, const std::string& face, bool bold,
                     bool italic, int points);
int QtFontDialogState(int dialog, std::string* face, bool* bold, bool* italic, int* points);
void QtFontDialogSelect(int dialog, const std::string& face, bool bold, bool italic, int points);
// Opens an accepted dialog again, on the choice it was left with.
void QtFontDialogReopen(int dialog);
void QtCloseFontDialog(int dialog);

// Shows the page at path with title as the window's caption when the page has none, or
// closes the window (path empty); closed runs when the user closes it.
void QtShowHelpPage(const std::string& path, const std::string& title,
                    std::function<void()> closed);

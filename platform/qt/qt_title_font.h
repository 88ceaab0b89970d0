// A group box's title gets the room its text's bounding box takes in the box's font, which
// for a title drawn wholly from a fallback face (a Japanese title under a Latin desktop font)
// is that face's, less than the line height the title's text is measured by.
#pragma once

#include <QFont>
#include <QString>

// font, or where the toolkit draws all of text from one other face, that face first at the
// same size with font's own families after it: the title's metrics are then the ones of the
// face that draws it.
QFont QtFontHoldingText(const QFont& font, const QString& text);

// How a window's surface reaches the toolkit's buffer. The surface's pixels carry no alpha
// (their top byte is 0), while the buffer of a window on a compositor that blends (Wayland)
// keeps the alpha it is given: the pixels are made opaque on their way.
#pragma once

#include <cstdint>

#include "platform/backend/toolkit_backend.h"

class QImage;
class QPainter;
class QRect;
class QRectF;

// Draws the source pixels of image (a Format_RGB32 view of a surface) at target, each pixel
// opaque.
void QtDrawSurfacePart(QPainter* painter, const QImage& image, const QRect& source,
                       const QRectF& target);

// The same paint of the whole surface (ratio 1) into buffer, pixels of the surface's size:
// premultiplied 0xAARRGGBB as on Wayland when hasAlpha, 0xFFRRGGBB as on X11 otherwise. For
// measuring it.
void QtDrawSurfaceIntoBuffer(const user::WindowPixels& surface, uint32_t* buffer, bool hasAlpha);

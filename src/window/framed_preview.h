#pragma once
// The framed sky preview: the cut-out with the camera's frame (or the panels of a mosaic) and
// the object's size ellipse drawn on it.
#include <QImage>
#include <QString>

#include "framing/preview_frame.h"

namespace zelvaro {

inline const QColor FRAME_COLOUR{0xff, 0xd5, 0x4a};
inline const QColor OBJECT_COLOUR{0x7f, 0xdc, 0xff};

// `sky` (the cut-out, any size) scaled to the frame's picture size, frames and ellipse on it.
QImage framed_preview(const QImage& sky, const PreviewFrame& frame);

// "M31 – 2 × 2 Mosaik", "M57 – 1 %": what the caption says below the picture.
QString framed_caption(const std::string& id, const FrameFit& fit);

}  // namespace zelvaro

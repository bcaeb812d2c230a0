// Paints the display picture into an off-screen image that the window then copies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "core/layout/design_scale.h"
#include "core/segments/segment_table.h"

struct PixelColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const PixelColour&, const PixelColour&) = default;
};

// Owns the picture and a canvas over it. The canvas keeps brush colour, font colour, font size
// and font face between calls, as the picture's drawing relies on: each segment restores the
// colours and size it found, but the "Monospace" face stays once names have been written.
//
// Shapes are drawn without anti-aliasing and pixel for pixel: a polygon covers the pixels on
// its edges and inside it, an ellipse the pixels whose centres lie in the ellipse inscribed in
// its box, and the black outline is the shape's own pixels that touch the outside. For the
// built-in segments these are exactly the pixels that the hit test accepts.
//
// On a screen of another resolution the picture is drawn at its scaled size, not enlarged: a
// canvas pixel belongs to a shape when its centre lies in the scaled shape, the outline is as
// wide as a scaled picture pixel and names are written at the scaled font size. Nothing is
// smoothed, so the edges stay as sharp as at the design's resolution.
class SegmentPainter {
 public:
  static constexpr int kDefaultWidth = 200;
  static constexpr int kDefaultHeight = 280;

  // Creates the picture, `width` × `height` canvas pixels, filled black, with the brush left
  // black. The shapes are defined at the design's resolution and drawn at `pixels_per_inch`.
  explicit SegmentPainter(int width = kDefaultWidth, int height = kDefaultHeight,
                          int pixels_per_inch = kDesignPixelsPerInch);
  ~SegmentPainter();
  SegmentPainter(const SegmentPainter&) = delete;
  SegmentPainter& operator=(const SegmentPainter&) = delete;

  // Repaints the whole picture: grey ground, then every segment of the current kind. When the
  // picture is as the last repaint left it and that repaint was made from the same segments
  // (lit or not, shape, name and its place), the same names and hidden text switches and the
  // same canvas state, painting again would give the very same pixels: then nothing is painted.
  // Returns whether it painted.
  bool DrawSegments(const TSeg& seg, bool hidden_text_on);

  // Draws one segment in its lit or dark colours, its name when `show_labels`, and the hidden
  // text at the top left when `hidden_text_on`.
  void DrawSegment(const TSegStroke& stroke, bool show_labels, bool hidden_text_on);

  // The picture, with every drawing operation finished, ready to be used as a source. It is
  // the painter's own: it changes only through the painter, which is what lets an unchanged
  // repaint be skipped.
  cairo_surface_t* Surface() const;
  // Changes whenever the picture's pixels may have changed, and no two painters share a value:
  // whoever shows the picture need not look at its pixels again while this stays the same.
  uint64_t PictureVersion() const;
  int Width() const;
  int Height() const;

  // One pixel of the picture; (0,0,0) for a position outside it.
  PixelColour PixelAt(int x, int y) const;

 private:
  struct Canvas;
  struct PaintedPicture;
  // A new picture version, after pixels were or may have been changed.
  void PictureChanged();
  void PaintSegment(const TSegStroke& stroke, bool show_labels, bool hidden_text_on);

  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<PaintedPicture> painted_;
  uint64_t picture_version_ = 0;
};

// The picture control: shows a bitmap copied onto it, reports pointer events in its pixels and
// shows the parts of the picture to screen readers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/control.h"
#include "platform/picture_parts.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };
using TShiftState = uint32_t;  // modifier bits as the toolkit reports them

using TMouseEvent = std::function<void(TComponent* sender, TMouseButton button, TShiftState shift,
                                       int32_t x, int32_t y)>;
using TMouseMoveEvent =
    std::function<void(TComponent* sender, TShiftState shift, int32_t x, int32_t y)>;
using TPartEvent = std::function<void(TComponent* sender, int32_t id)>;

class TImage : public TControl {
 public:
  TImage(TComponent* owner, std::string_view name);
  ~TImage() override;
  const char* ClassName() const override { return "TImage"; }

  // Draws `source` onto the control's picture with its top-left corner at (x, y). The
  // control's picture has the control's size and is made on first use. An image of exactly
  // the control's size drawn at the origin is shown as it is, not copied: it must keep its
  // pixels until the next Draw.
  void Draw(int x, int y, cairo_surface_t* source);
  // The control's picture, or nullptr before anything was drawn.
  cairo_surface_t* Picture() const { return picture_; }

  // Whether a screen reader can find the parts of the picture: describing them is wasted
  // work otherwise.
  bool PartsReadable() const;
  // The parts a screen reader finds inside the picture (see TPicturePart), described afresh
  // on every refresh; readers hear only what changed.
  void SetParts(std::span<const TPicturePart> parts);

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  // A screen reader toggled the part with this id.
  TPartEvent OnPartToggle;

 private:
  void ReportMove(TShiftState shift, double x, double y);
  // Shows the rows of the picture that changed since the last Draw.
  void SendChangedRows();

  // The toolkit's part, in gtk2/ and gtk3/: how the picture reaches the screen.
  struct Shown;
  struct ShownDeleter {
    void operator()(Shown* shown) const;
  };
  // Paints the control from what is shown whenever the toolkit asks.
  void PaintOnDraw();
  // Gets the toolkit's side ready for a picture of this size; true when it has shown nothing of
  // it yet.
  bool PrepareShown(int width, int height);
  // Shows `rows` rows of the picture from row `first` on.
  void ShowRows(int first, int rows);

  cairo_surface_t* picture_ = nullptr;
  std::unique_ptr<Shown, ShownDeleter> shown_;
  // A fingerprint of each row as last shown; a row is shown again when its fingerprint changes.
  std::vector<uint64_t> row_fingerprints_;
};

// The parts of a picture as a screen reader finds them: one check box per part inside the
// picture's accessible object, with a "toggle" action. The program describes the parts; the
// picture takes no keyboard focus, so only readers ever meet them.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/gtk_forward.h"

struct TPicturePart {
  int id = 0;  // the program's own key for the part, handed back when a reader toggles it
  std::string name;
  std::string description;
  bool checked = false;
  // The part's box in the picture widget's pixels.
  int left = 0, top = 0, width = 0, height = 0;
};

// A picture widget whose accessible object can hold parts: a plain drawing area when no
// accessibility module is loaded, so that an ordinary run pays nothing for them.
GtkWidget* NewPictureWidget();

// Shows `parts` inside the accessible object of `picture` (made by NewPictureWidget), in this
// order. Readers are told only what differs from the parts shown before: a checked state or a
// description that changed, or, when the parts are others (names or ids differ), every old
// part removed and every new one added. Does nothing without an accessibility module.
void SetPictureParts(GtkWidget* picture, std::span<const TPicturePart> parts);

// `toggle(id)` runs when a reader performs the "toggle" action of the part with that id.
void SetPicturePartToggle(GtkWidget* picture, std::function<void(int id)> toggle);

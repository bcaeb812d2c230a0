// The places a form's design gives its controls, and the check that the toolkit put every
// control of a shown form at its place, scaled for the screen.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <string>

#include "core/layout/design_scale.h"
#include "platform/control.h"
#include "platform/form.h"
#include "widget_geometry.h"

struct Place {
  int left, top, width, height, font_height;
};

// Every control of a form's design, by name, as the design describes it at 96 dpi: the form is
// built from its design and never created, so nothing scales it.
template <typename Form>
std::map<std::string, Place> DesignPlaces() {
  auto* design = new Form(nullptr);
  std::map<std::string, Place> places;
  for (int i = 0; i < design->ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(design->Components(i)))
      places[control->Name()] = {control->Left(), control->Top(), control->Width(),
                                 control->Height(), control->Font().height_px};
  }
  FreeComponent(design);
  return places;
}

inline Place ScaledPlace(const Place& design, const DesignScale& scale) {
  Place place = design;
  scale.ApplyToSpan(place.left, place.width);
  scale.ApplyToSpan(place.top, place.height);
  if (design.font_height > 0) place.font_height = scale.Apply(design.font_height);
  return place;
}

// Every control of the shown form sits at its design place scaled by `scale`, with its scaled
// font, and the toolkit really put it there, relative to its parent's client area.
template <typename Form>
void ExpectEveryControlAtItsPlace(Form* form, const DesignScale& scale) {
  const std::map<std::string, Place> design = DesignPlaces<Form>();
  ASSERT_GT(design.size(), 0u);
  for (const auto& [name, design_place] : design) {
    auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
    ASSERT_NE(control, nullptr) << name;
    const Place expected = ScaledPlace(design_place, scale);
    EXPECT_EQ(control->Left(), expected.left) << name;
    EXPECT_EQ(control->Top(), expected.top) << name;
    EXPECT_EQ(control->Width(), expected.width) << name;
    EXPECT_EQ(control->Height(), expected.height) << name;
    EXPECT_EQ(control->Font().height_px, expected.font_height) << name;
    const GtkAllocation allocation = AllocationOf(control->Widget());
    const TWinControl* parent = control->Parent();
    GtkWidget* client =
        parent == form ? gtk_widget_get_parent(control->Widget()) : parent->Widget();
    EXPECT_EQ(allocation.x - AllocationOf(client).x, expected.left) << name;
    EXPECT_EQ(allocation.y - AllocationOf(client).y, expected.top) << name;
    EXPECT_EQ(allocation.width, expected.width) << name;
    EXPECT_EQ(allocation.height, expected.height) << name;
  }
}

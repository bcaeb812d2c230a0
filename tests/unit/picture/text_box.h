// What Pango reports for a text, to compare written text with: sizes of text in the picture are
// checked against this, never against the shapes of one machine's glyphs.
#pragma once

#include <pango/pangocairo.h>

#include <string>

// The logical box, in pixels, that Pango gives `text` in `face` at `points`, laid out as the
// picture lays out text: at `pixels_per_inch`, without smoothing, fully hinted, with hinted
// metrics.
inline PangoRectangle TextBox(const char* face, int points, const std::string& text,
                              int pixels_per_inch = 96) {
  PangoFontMap* font_map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(font_map);
  pango_cairo_context_set_resolution(context, pixels_per_inch);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context, options);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, face);
  pango_font_description_set_size(description, points * PANGO_SCALE);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  pango_font_description_free(description);
  cairo_font_options_destroy(options);
  g_object_unref(context);
  g_object_unref(font_map);
  return logical;
}

// The face the picture writes segment names in.
inline constexpr const char* kNameFace = "Monospace";

// Ownership of what Cairo and Pango hand out to whoever draws a picture: each object is
// released once, by the pointer that holds it.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

#include "core/base/glib_ownership.h"

using SurfacePointer =
    std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_t, cairo_surface_destroy>>;
using CairoPointer = std::unique_ptr<cairo_t, Releaser<cairo_t, cairo_destroy>>;
using FontOptionsPointer =
    std::unique_ptr<cairo_font_options_t,
                    Releaser<cairo_font_options_t, cairo_font_options_destroy>>;
using FontDescriptionPointer =
    std::unique_ptr<PangoFontDescription,
                    Releaser<PangoFontDescription, pango_font_description_free>>;
using FontMapPointer = std::unique_ptr<PangoFontMap, GObjectReleaser>;
using TextContextPointer = std::unique_ptr<PangoContext, GObjectReleaser>;
using LayoutPointer = std::unique_ptr<PangoLayout, GObjectReleaser>;

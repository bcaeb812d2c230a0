// Forward declarations of the few GTK/GDK/Cairo types our headers mention, so that the
// program's own headers never pull the toolkit in.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo_surface cairo_surface_t;

// Turning our cursors into the toolkit's; used inside the platform layer only.
#pragma once

#include <gtk/gtk.h>

#include "platform/graphics.h"

// The shared cursor for a cursor value, or nullptr for the default pointer.
GdkCursor* ToolkitCursor(TCursor cursor);

// Cursors of the toolkit.
#include "platform/toolkit_graphics.h"

GdkCursor* ToolkitCursor(TCursor cursor) {
  // One cursor of each kind for the whole run: the motion handlers must not allocate.
  if (cursor == crHandPoint) {
    static GdkCursor* hand = gdk_cursor_new_for_display(gdk_display_get_default(), GDK_HAND2);
    return hand;
  }
  if (cursor == crHSplit) {
    static GdkCursor* split =
        gdk_cursor_new_for_display(gdk_display_get_default(), GDK_SB_H_DOUBLE_ARROW);
    return split;
  }
  return nullptr;
}

// The memo over a non-editable GtkTextView in a scrolled window.
#include "platform/memo.h"

#include <gtk/gtk.h>

#include "core/base/glib_ownership.h"
#include "platform/text_style.h"
#include "platform/toolkit_layout.h"

// Shows text in a read-only view whose buffer is the one place the content is kept. Append sends
// its text through TextForDisplay first, so Text and the caret offsets refer to the converted
// text, which can be shorter than what was passed in: "a\r\n\fb" is stored as "a\nb". Offsets
// count characters, not bytes, so they differ from std::string positions once the text holds
// non-ASCII characters.
std::string TextForDisplay(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\f') continue;
    if (text[i] != '\r') {
      result += text[i];
    } else {
      result += '\n';
      // Steps over the LF of a CR LF pair so that the pair gives one break, while two CRs in a row
      // still give two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return result;
}

TMemo::TMemo(TComponent* owner, std::string_view name)
    : TControl(owner, name, gtk_scrolled_window_new(nullptr, nullptr)),
      text_view_(gtk_text_view_new()) {
  gtk_text_view_set_editable(GTK_TEXT_VIEW(text_view_), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text_view_), GTK_WRAP_WORD);
  // No scroll bars until SetScrollBars asks for one; the border, in contrast, is on from the
  // start.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Widget()), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Widget()), GTK_SHADOW_IN);
  KeepScrollBarsBesideContent(Widget());
  gtk_container_add(GTK_CONTAINER(Widget()), text_view_);
  gtk_widget_show(text_view_);
}

void TMemo::SetBorder(bool border) {
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Widget()),
                                      border ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
}

void TMemo::SetScrollBars(TScrollStyle scroll_bars) {
  // Lines wrap, so the horizontal bar stays off; ssVertical shows the vertical one even when the
  // text fits.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Widget()), GTK_POLICY_NEVER,
                                 scroll_bars == ssVertical ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER);
}

void TMemo::SetWindowBackground(bool window_background) {
  ShowWindowBackground(text_view_, window_background);
}

void TMemo::Append(std::string_view text) {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_view_));
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  // Like adding a line: after existing text the new one starts on a line of its own.
  std::string line = gtk_text_buffer_get_char_count(buffer) > 0 ? "\n" : "";
  // Appending "b" to "a" inserts "\nb". An empty text adds a blank line to a memo with content but
  // leaves an empty memo empty.
  line += TextForDisplay(text);
  gtk_text_buffer_insert(buffer, &end, line.data(), static_cast<int>(line.size()));
}

void TMemo::Clear() {
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_view_)), "", 0);
}

std::string TMemo::Text() const {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_view_));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  return TakeGText(gtk_text_buffer_get_text(buffer, &start, &end, TRUE));
}

int TMemo::CaretPosition() const {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_view_));
  GtkTextIter caret;
  // The buffer's insert mark is the caret.
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  return gtk_text_iter_get_offset(&caret);
}

void TMemo::SetCaretPosition(int position) {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_view_));
  GtkTextIter caret;
  // An offset beyond the text gives the end of the text.
  gtk_text_buffer_get_iter_at_offset(buffer, &caret, position);
  gtk_text_buffer_place_cursor(buffer, &caret);
  // Scrolling to a mark waits until the new text has been laid out; the view might otherwise
  // keep the place it had in the previous text.
  gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(text_view_), gtk_text_buffer_get_insert(buffer));
  // For the start of the text the view is also moved straight to the top of its range, not left to
  // the mark alone.
  if (position == 0) {
    GtkAdjustment* vertical = gtk_text_view_get_vadjustment(GTK_TEXT_VIEW(text_view_));
    if (vertical != nullptr) gtk_adjustment_set_value(vertical, gtk_adjustment_get_lower(vertical));
  }
}

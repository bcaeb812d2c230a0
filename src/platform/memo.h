// The memo: read-only text of several lines, word-wrapped, with an optional border and
// vertical scroll bar.
#pragma once

#include <string>
#include <string_view>

#include "platform/control.h"

enum TScrollStyle { ssNone, ssVertical };

class TMemo : public TControl {
 public:
  TMemo(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TMemo"; }

  void SetBorder(bool border);
  void SetScrollBars(TScrollStyle scroll_bars);
  // The text area shows the window's background colour instead of the text-field colour.
  void SetWindowBackground(bool window_background);

  // Adds the text as a new line (or lines) after what the memo holds.
  void Append(std::string_view text);
  void Clear();
  // What the memo shows (see TextForDisplay).
  std::string Text() const;

  // The caret as a character offset. Setting it brings the caret into view, so position 0
  // shows the text from its first line.
  int CaretPosition() const;
  void SetCaretPosition(int position);

 protected:
  GtkWidget* TextWidget() const override { return text_view_; }

 private:
  GtkWidget* text_view_;
};

// The text as a memo shows it: CR LF and lone CR line breaks as "\n", since the toolkit draws a
// CR as a visible glyph in some fonts, and without form feeds, the page breaks of texts made for
// printing, which it draws as a box.
std::string TextForDisplay(std::string_view text);

// Fonts and text colours of controls, as the toolkit styles them; used inside the platform layer
// only. Each toolkit has its own way of styling, in gtk2/ and gtk3/.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>

#include "platform/graphics.h"

// Sets the text colour of the widget's normal states; clDefault gives the theme's colour back.
// A disabled control keeps the toolkit's greyed look.
void ApplyTextColor(GtkWidget* widget, TColor color);
// The widget name that gives a widget `font`: widgets of one font share one style, where a font
// set on each widget would give each its own copy. nullptr for the desktop's default font; the
// name is copied by the toolkit, and good until the next call.
const char* SharedFontStyleName(const TFont& font);
// Gives a text view the window's background colour in place of the text-field colour, or the
// text-field colour back; the colour follows theme changes.
void ShowWindowBackground(GtkWidget* text_view, bool window_background);

// The toolkit's part of SharedFontStyleName: declares the style `name` that gives the widgets
// named so `font`. Runs once for each font.
void DeclareFontStyle(const std::string& name, const TFont& font);
// A text as a double-quoted string of the toolkit's style language.
std::string QuotedStyleText(std::string_view text);

// What a screen reader is told about a control beyond what the toolkit finds by itself: a name
// for a control that shows no text, and the label that names another control.
#pragma once

#include <string_view>

#include "platform/gtk_forward.h"

// True when an accessibility module is loaded (GTK_MODULES=gail:atk-bridge). Without one
// nobody can ask, so the calls below do nothing and an ordinary run pays nothing for them.
bool AccessibilityLoaded();

// The name a screen reader announces for `widget` in place of one derived from its content.
void SetAccessibleName(GtkWidget* widget, std::string_view name);

// Makes `label` (a GtkLabel) the label of `target`: the two are linked both ways (label-for,
// labelled-by), and the target is announced by the label's text, also after the text changes.
void SetAccessibleLabel(GtkWidget* target, GtkWidget* label);

// Leaves `left_out` out of the group a screen reader reports for the radio button `member`
// ("2 of 6"): the toolkit lists every member of the group, also one the user never sees.
void LeaveOutOfAccessibleGroup(GtkWidget* member, GtkWidget* left_out);

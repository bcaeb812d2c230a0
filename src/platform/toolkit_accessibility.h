// How a widget type gets accessible objects of a type of ours, where the two toolkits differ;
// used inside the platform layer only. Each toolkit has its own part, in gtk2/ and gtk3/.
#pragma once

#include <gtk/gtk.h>

// The type of the accessible objects the toolkit gives a drawing area, to derive ours from.
GType DrawingAreaAccessibleType();
// Makes every widget of widget_type (a new type derived from a toolkit one) get an accessible
// object of accessible_type. Called once, before the first such widget is made.
void GiveAccessibleType(GType widget_type, GType accessible_type);

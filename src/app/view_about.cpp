// Help > About: a new About window each time, owned by the working window.
#include "app/view.h"

void TFormView::MenuItem_HelpAboutClick(TComponent*) {}

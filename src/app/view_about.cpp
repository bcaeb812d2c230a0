// Help > About: a new About window each time, owned by the working window.
#include "app/about.h"
#include "app/view.h"

// Earlier About windows are neither reused nor closed; all go with the working window.
void TFormView::MenuItem_HelpAboutClick(TComponent*) {
  TForm::Create<TFormAbout>(this)->ShowOnTop();
}

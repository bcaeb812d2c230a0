// The application object.
#include "platform/application.h"

#include <gtk/gtk.h>

#include <string>

#include "core/base/failure_report.h"
#include "core/base/message_text.h"

namespace {
TApplication* current_application = nullptr;
}  // namespace

TApplication* Application() { return current_application; }

TApplication::TApplication() : TComponent(nullptr, "Application") { current_application = this; }

TApplication::~TApplication() {
  // Forms go while the application is still reachable, so that their handlers may ask for it.
  DestroyComponents();
  if (current_application == this) {
    current_application = nullptr;
    Screen().SetScalesForms(false);  // the switch was this run's
  }
}

bool TApplication::Initialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) arguments_.emplace_back((*argv)[i]);
  if (!gtk_init_check(argc, argv)) {
    const char* display = g_getenv("DISPLAY");
    // Appended piece by piece: a literal joined in front of a temporary string is misread by
    // GCC 12 at -O3 as an overlapping copy (-Wrestrict).
    std::string line = "cannot open the display";
    if (display != nullptr) {
      line += ' ';
      line += Quoted(display);
    }
    line += "; a graphical session is needed";
    ReportFailure(line);
    return false;
  }
  return true;
}

void TApplication::Run() {
  if (main_form_ != nullptr) main_form_->Show();
  while (!terminated_) gtk_main_iteration();
}

void TApplication::SetBiDiMode(TBiDiMode mode) {
  bidi_mode_ = mode;
  gtk_widget_set_default_direction(mode == bdRightToLeft ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
}

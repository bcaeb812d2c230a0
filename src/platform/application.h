// The application object: initialise, create the main form, run the event loop, terminate.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/form.h"
#include "platform/screen.h"

enum TBiDiMode { bdLeftToRight, bdRightToLeft };

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Opens the display. False, after one line on stderr, when there is none.
  bool Initialize(int* argc, char*** argv);
  // The command-line arguments after the program name, as the program was started.
  const std::vector<std::string>& Arguments() const { return arguments_; }

  // Creates a form owned by the application; the first one becomes the main form once its
  // creation has finished.
  template <typename T>
  T* CreateForm() {
    T* form = TForm::Create<T>(this);
    if (main_form_ == nullptr) {
      main_form_ = form;
      form->BecomeMainForm([this] { Terminate(); });
    }
    return form;
  }
  TForm* MainForm() const { return main_form_; }

  // Shows the main form and dispatches events until Terminate has been called.
  void Run();
  // Marks the run as ended; the loop returns once control gets back to it.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Whether forms are scaled from their 96-dpi design to the screen's resolution as they are
  // created; the screen keeps the switch, where forms find it.
  bool Scaled() const { return Screen().ScalesForms(); }
  void SetScaled(bool scaled) { Screen().SetScalesForms(scaled); }

  TBiDiMode BiDiMode() const { return bidi_mode_; }
  void SetBiDiMode(TBiDiMode mode);

 private:
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  std::vector<std::string> arguments_;
};

// The one application object of the run, or nullptr outside of it.
TApplication* Application();

// Program entry and the hidden main window that owns the working window.
#pragma once

#include "platform/form.h"

// The application's main window: never on screen, it exists to own the working window.
class TFormMain : public TForm {
 public:
  explicit TFormMain(TComponent* owner);
  const char* ClassName() const override { return "TFormMain"; }
  void FormCreate(TComponent* sender);
  void FormShow(TComponent* sender);
};

// Makes the program's own icon, embedded at build time, the icon of every window.
void InstallApplicationIcon();

int RunTavik(int argc, char** argv);

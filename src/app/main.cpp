// Program entry and the hidden main window that owns the working window.
#include "app/main.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "app/view.h"
#include "platform/app_icon.h"
#include "platform/application.h"

// Generated at build time from data/icons/tavik-48.png, as plain pixels.
extern const unsigned char kTavikIconPixels[];
extern const std::size_t kTavikIconPixelsSize;

TFormMain::TFormMain(TComponent* owner) : TForm(owner, "FormMain") {
  SetDesignBounds(1045, 218, 320, 240);
  SetPosition(poScreenCenter);
  OnCreate = [this](TComponent* sender) { FormCreate(sender); };
  OnShow = [this](TComponent* sender) { FormShow(sender); };
}

void TFormMain::FormCreate(TComponent*) {
  auto* view = TForm::Create<TFormView>(this);
  view->Show();
  Hide();
}

// Hidden again inside its own show event, so it never reaches the screen.
void TFormMain::FormShow(TComponent*) { Hide(); }

void InstallApplicationIcon() {
  SetApplicationIcon(std::span<const uint8_t>(kTavikIconPixels, kTavikIconPixelsSize));
}

int RunTavik(int argc, char** argv) {
  QKeyCount = 0;
  HiddenTextOn = false;
  TApplication application;
  application.SetScaled(true);
  if (!application.Initialize(&argc, &argv)) return 1;
  InstallApplicationIcon();
  application.CreateForm<TFormMain>();
  application.Run();
  return 0;
}

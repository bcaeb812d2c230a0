// A fixture that starts the program in-process as the entry does (application, hidden main
// window, working window), with its settings in a private folder, and drains events.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "../support/temporary_folder.h"
#include "app/main.h"
#include "app/view.h"
#include "platform/application.h"
#include "platform/timer.h"
#include "toolkit_probes.h"

class RunningProgram : public testing::Test {
 public:
  static void DrainEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
    FinishPendingLayout();
    while (gtk_events_pending()) gtk_main_iteration();
  }

 protected:
  void SetUp() override {
    g_setenv("XDG_CONFIG_HOME", config_home_.c_str(), TRUE);
    HiddenTextOn = false;
    Seg = TSeg{};  // as at program start: an earlier test may have left common anode set
    application_ = std::make_unique<TApplication>();
    application_->SetScaled(true);  // as the entry does
    main_form_ = application_->CreateForm<TFormMain>();
    view_ = dynamic_cast<TFormView*>(main_form_->FindComponent("FormView"));
    ASSERT_NE(view_, nullptr);
    // The tests run each refresh tick themselves (Tick). The real timer, due every 100 ms,
    // would otherwise land between two steps of a test whenever the machine is slow.
    view_->Timer_PinMapping->OnTimer = nullptr;
    DrainEvents();
  }

  void TearDown() override {
    application_.reset();
    DrainEvents();
  }

  // One refresh tick, as the timer would run it.
  void Tick() { view_->Timer_PinMappingTimer(view_); }

  const TemporaryFolder config_folder_{"tavik-gui"};
  const std::string config_home_ = config_folder_.Path();
  std::unique_ptr<TApplication> application_;
  TForm* main_form_ = nullptr;
  TFormView* view_ = nullptr;
};

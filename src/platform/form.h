// Forms: top-level windows with a menu bar and a fixed-layout client area, and the events
// of their life: creation, show, close, key preview and destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"

class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };
enum TShowInTaskBar { stDefault, stAlways, stNever };
enum TBorderIcon : uint32_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TKeyEvent = std::function<void(TComponent* sender, uint16_t& key, uint32_t shift)>;

class TForm : public TWinControl {
 public:
  // Creates a form from its design (its constructor) and then runs its creation event, so
  // that handlers see the whole design.
  template <typename T>
  static T* Create(TComponent* owner) {
    T* form = new T(owner);
    form->FinishCreation();
    return form;
  }
  ~TForm() override;
  const char* ClassName() const override { return "TForm"; }

  // Visible flag on, show event, then on screen (unless the show event hid the form again).
  void Show();
  void Hide();
  // Restores a minimised form, shows it and raises it above the other windows.
  void ShowOnTop();
  // A close request: the close event chooses what happens; the default is to hide, or for the
  // main form to free it, which ends the run.
  void Close();
  // Made the main form by the application that created it; `end_run` ends the run.
  void BecomeMainForm(std::function<void()> end_run) { end_run_ = std::move(end_run); }
  bool Visible() const { return form_visible_; }
  void SetVisible(bool visible) override { visible ? Show() : Hide(); }

  // The window title.
  void SetTitle(std::string_view title);
  const std::string& Title() const { return title_; }
  // Design position and client size (below the menu bar).
  void SetDesignBounds(int left, int top, int client_width, int client_height);
  void SetClientSize(int client_width, int client_height);
  void SetPosition(TPosition position) { position_ = position; }
  // Fixed size: the window cannot be resized or maximised.
  void SetFixedSize(bool fixed);
  void SetMinimumSize(int width, int height);
  void SetBorderIcons(uint32_t icons) { border_icons_ = icons; }
  void SetShowInTaskBar(TShowInTaskBar show) { show_in_taskbar_ = show; }
  void SetAlwaysOnTop(bool on_top);
  void SetKeyPreview(bool preview) { key_preview_ = preview; }
  void SetMenu(TMainMenu* menu);
  // The settings list a settings store of this form keeps.
  const std::string& SessionProperties() const { return session_properties_; }
  void SetSessionProperties(std::string_view list) { session_properties_ = list; }
  // The resolution the form's geometry is in: the design's until the form has been scaled to
  // the screen's at its creation.
  int PixelsPerInch() const { return pixels_per_inch_; }
  // A distance of the 96-dpi design in the form's current pixels, for code that sets geometry
  // after the creation.
  int Scale96ToForm(int design) const {
    return MulDiv(design, pixels_per_inch_, kDesignPixelsPerInch);
  }
  void ChangeScale(const DesignScale& scale) override;

  // The window's actual client size, as the toolkit laid it out.
  void GetClientAllocation(int& width, int& height) const;

  void BeforeDestruction() override;
  // Runs at the very start of the form's destruction, before the destroy event.
  void AddDestructionHook(std::function<void()> hook) {
    destruction_hooks_.push_back(std::move(hook));
  }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TKeyEvent OnKeyDown;

 protected:
  TForm(TComponent* owner, std::string_view name);

 private:
  void FinishCreation();
  void ScaleDesign(const DesignScale& scale);
  void Place();
  void ApplyWindowFunctions();
  static int OnKeyPress(GtkWidget* window, void* event, TForm* self);

  GtkWidget* box_;
  TMainMenu* menu_ = nullptr;
  std::string title_;
  std::string session_properties_;
  bool form_visible_ = false;
  bool placed_ = false;
  bool key_preview_ = false;
  bool fixed_size_ = false;
  int min_width_ = 0;
  int min_height_ = 0;
  int pixels_per_inch_ = kDesignPixelsPerInch;
  TPosition position_ = poDesigned;
  uint32_t border_icons_ = biSystemMenu | biMinimize | biMaximize;
  TShowInTaskBar show_in_taskbar_ = stDefault;
  std::vector<std::function<void()>> destruction_hooks_;
  std::function<void()> end_run_;  // set only on the main form
};

// The key code of the toolkit's key value as the handlers see it: letters as their upper-case
// character code, digits as theirs; 0 for keys no handler looks at.
uint16_t VirtualKeyCode(unsigned keyval);

// The tab control and its tab sheets; a sheet places its children again, by their docking and
// anchoring rules, each time it is given a new size.
#pragma once

#include <cstdint>
#include <vector>

#include "core/layout/dock_layout.h"
#include "platform/control.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  // Adds the sheet as the last tab of `page_control`; the caption is the tab's text.
  TTabSheet(TComponent* owner, std::string_view name, TPageControl* page_control);
  ~TTabSheet() override;
  const char* ClassName() const override { return "TTabSheet"; }

  int PageIndex() const;

  // The child follows these rules from now on; it must be a child of this sheet.
  void Place(TControl* child, const TPlacement& placement);
  // A new width for a left-docked child, kept between its minimum and what leaves the children
  // after it some room. Splitters move their boundary through this.
  void SetDockedWidth(TControl* child, int width) override;
  // The left-docked child just before `control` in the docking order, or nullptr.
  TControl* DockedBefore(const TControl* control) const override;

  // The rules' distances and minimum widths, and the room a splitter leaves, scale with the
  // sheet.
  void ChangeScale(const DesignScale& scale) override;

  // Each time the sheet becomes the active tab.
  TNotifyEvent OnShow;

 protected:
  GtkWidget* TextWidget() const override;
  void ApplyCaption() override;

 private:
  friend class TPageControl;
  struct Rule {
    TControl* child;
    TPlacement placement;
  };
  const TPlacement* PlacementOf(const TControl* child) const;
  // The children as the layout rules see them, in the order of Controls().
  std::vector<LayoutChild> LayoutChildren() const;
  void LayOut(int width, int height);

  TPageControl* page_control_;
  std::vector<Rule> rules_;
  // Room a splitter always leaves to the children docked after the one it resizes.
  int room_left_by_splitter_ = 30;
};

class TPageControl : public TWinControl {
 public:
  TPageControl(TComponent* owner, std::string_view name);
  ~TPageControl() override;
  const char* ClassName() const override { return "TPageControl"; }

  // alClient: the control fills its parent's client area whatever size that is given. The
  // control must have its parent already.
  void SetAlign(TAlign align);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  // The active tab's index, -1 without tabs. Setting it runs the events a click on the tab runs.
  int PageIndex() const;
  void SetPageIndex(int index);
  TTabSheet* ActivePage() const;

  // Lays the tabs and everything on them out left to right whatever the application's text
  // direction, for windows whose arrangement must not follow a right-to-left language.
  void KeepLeftToRight();
  // Repaints the control and everything on it.
  void Invalidate();

  // After the active tab has changed, by the user or by the program.
  TNotifyEvent OnChange;

 private:
  friend class TTabSheet;
  void AddPage(TTabSheet* sheet);
  void RemovePage(TTabSheet* sheet);
  void StopFillingParent();
  static void OnSwitchPage(GtkWidget* notebook, void* page, unsigned index, TPageControl* self);

  std::vector<TTabSheet*> pages_;
  GtkWidget* filled_parent_ = nullptr;  // the container whose client area the control fills
  bool changing_pages_ = false;         // tabs added or removed: no change to report
};

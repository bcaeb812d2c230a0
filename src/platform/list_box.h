// The list box: a single-selection list of texts with a selection-change event.
#pragma once

#include <string>
#include <string_view>

#include "core/base/glib_ownership.h"
#include "platform/control.h"

typedef struct _GtkListStore GtkListStore;

class TListBox : public TControl {
 public:
  TListBox(TComponent* owner, std::string_view name);
  ~TListBox() override;
  const char* ClassName() const override { return "TListBox"; }

  // Appends an entry at the end of the list.
  void AddItem(std::string_view text);
  int Count() const;
  std::string Item(int index) const;

  // The selected entry's index, or -1 when none is selected.
  int ItemIndex() const;
  // Selects the entry (-1: none) and brings it into view. Like a user's choice, this runs
  // OnSelectionChange when the selection changes.
  void SetItemIndex(int index);
  // The selected entry's text; empty when nothing is selected.
  std::string GetSelectedText() const;

  // After the selection has changed, by the user or by the program.
  TNotifyEvent OnSelectionChange;

 protected:
  GtkWidget* TextWidget() const override { return tree_view_; }

 private:
  GObjectPtr<GtkListStore> items_;
  GtkWidget* tree_view_;
};

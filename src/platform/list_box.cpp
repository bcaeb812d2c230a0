// The list box over a one-column GtkTreeView without headers, in a scrolled window.
#include "platform/list_box.h"

#include <gtk/gtk.h>

#include "core/base/glib_ownership.h"
#include "platform/toolkit_layout.h"

namespace {

// Entries live in a one-column list store that the tree view displays. Adding, counting and
// reading go to the store, while the selected entry is asked of the tree view's selection each
// time, so no index is kept that could fall out of step. A user's choice and SetItemIndex both end
// in the selection's "changed" signal, which runs OnSelectionChange. Indices count rows from 0.
constexpr int kTextColumn = 0;

}  // namespace

TListBox::TListBox(TComponent* owner, std::string_view name)
    : TControl(owner, name, gtk_scrolled_window_new(nullptr, nullptr)),
      items_(GObjectPtr<GtkListStore>::Adopt(gtk_list_store_new(1, G_TYPE_STRING))),
      tree_view_(gtk_tree_view_new_with_model(GTK_TREE_MODEL(items_.get()))) {
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Widget()), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Widget()), GTK_SHADOW_IN);
  KeepScrollBarsBesideContent(Widget());
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree_view_), FALSE);
  // The -1 puts the column last. Tying the renderer's "text" to the store's column is what makes a
  // new row's string show up without further code.
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(tree_view_), -1, nullptr,
                                              gtk_cell_renderer_text_new(), "text", kTextColumn,
                                              nullptr);
  GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_view_));
  gtk_tree_selection_set_mode(selection, GTK_SELECTION_SINGLE);
  g_signal_connect(selection, "changed", G_CALLBACK(+[](GtkTreeSelection*, TListBox* self) {
                     if (self->OnSelectionChange) self->OnSelectionChange(self);
                   }),
                   this);
  gtk_container_add(GTK_CONTAINER(Widget()), tree_view_);
  gtk_widget_show(tree_view_);
}

TListBox::~TListBox() {
  // The view reports a selection change while it is taken down; nobody is listening by then.
  g_signal_handlers_disconnect_by_data(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_view_)),
                                       this);
}

void TListBox::AddItem(std::string_view text) {
  GtkTreeIter iter;
  gtk_list_store_append(items_.get(), &iter);
  // A string_view need not end in a NUL, so a temporary string supplies one; the store copies the
  // text before the temporary goes.
  gtk_list_store_set(items_.get(), &iter, kTextColumn, std::string(text).c_str(), -1);
}

int TListBox::Count() const {
  return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(items_.get()), nullptr);
}

std::string TListBox::Item(int index) const {
  GtkTreeIter iter;
  // An index past the end fails in the model's lookup, so it gives an empty string just as a
  // negative one does.
  if (index < 0 ||
      !gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(items_.get()), &iter, nullptr, index))
    return {};
  gchar* text = nullptr;
  gtk_tree_model_get(GTK_TREE_MODEL(items_.get()), &iter, kTextColumn, &text, -1);
  return TakeGText(text);
}

int TListBox::ItemIndex() const {
  GtkTreeIter iter;
  GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_view_));
  if (!gtk_tree_selection_get_selected(selection, nullptr, &iter)) return -1;
  GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(items_.get()), &iter);
  // The list is flat, so a path holds one number, the row's position: 2 for the third entry.
  const int index = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  return index;
}

void TListBox::SetItemIndex(int index) {
  // Every index outside the list clears the selection, not just -1: with three entries, 3 does so
  // too.
  if (index < 0 || index >= Count()) {
    gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_view_)));
    return;
  }
  // Moving the cursor selects the entry and makes it the one the keyboard goes on from.
  GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
  gtk_tree_view_set_cursor(GTK_TREE_VIEW(tree_view_), path, nullptr, FALSE);
  gtk_tree_path_free(path);
}

// With nothing selected, ItemIndex gives -1, which Item answers with an empty string.
std::string TListBox::GetSelectedText() const { return Item(ItemIndex()); }

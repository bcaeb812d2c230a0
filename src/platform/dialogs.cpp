// Message box and clipboard over GTK.
#include "platform/dialogs.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/accessibility.h"
#include "platform/class_library_texts.h"
#include "platform/form.h"

void ShowMessageBox(TForm* parent, std::string_view title, std::string_view message,
                    TMsgDlgType type) {
  const GtkMessageType kind = type == mtWarning        ? GTK_MESSAGE_WARNING
                              : type == mtError        ? GTK_MESSAGE_ERROR
                              : type == mtConfirmation ? GTK_MESSAGE_QUESTION
                                                       : GTK_MESSAGE_INFO;
  const std::string message_text(message);
  GtkWidget* dialog = gtk_message_dialog_new(
      parent != nullptr ? GTK_WINDOW(parent->Widget()) : nullptr,
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), kind,
      GTK_BUTTONS_NONE, "%s", message_text.c_str());
  const std::string title_text(title);
  gtk_window_set_title(GTK_WINDOW(dialog), title_text.c_str());
  // The stock box makes its texts selectable, and a selectable text that gets the focus selects
  // itself: that takes the primary selection from whichever program held it and leaves it
  // empty when the box goes. A box that only confirms keeps its texts plain; the focus goes to
  // its button.
  GList* texts = gtk_container_get_children(
      GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
  for (GList* text = texts; text != nullptr; text = text->next)
    if (GTK_IS_LABEL(text->data)) gtk_label_set_selectable(GTK_LABEL(text->data), FALSE);
  g_list_free(texts);
  // The stock box names itself after its kind; a screen reader should say what the title shows.
  SetAccessibleName(dialog, title_text);
  gtk_dialog_add_button(GTK_DIALOG(dialog), ClassLibraryText(rsMbOK).c_str(), GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

void SetClipboardText(std::string_view text) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
}

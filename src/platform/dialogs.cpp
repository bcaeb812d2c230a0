// Message box and clipboard over GTK.
#include "platform/dialogs.h"

#include <gtk/gtk.h>

#include <string>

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
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(title).c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), ClassLibraryText(rsMbOK).c_str(), GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

void SetClipboardText(std::string_view text) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
}

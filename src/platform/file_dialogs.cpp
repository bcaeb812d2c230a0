// Open and save dialogs over GtkFileChooserDialog.
#include "platform/file_dialogs.h"

#include <gtk/gtk.h>

#include "platform/class_library_texts.h"
#include "platform/form.h"

namespace {

void AddFilters(GtkFileChooser* chooser, std::string_view filter) {
  gchar** parts = g_strsplit(std::string(filter).c_str(), "|", -1);
  for (int i = 0; parts[i] != nullptr && parts[i + 1] != nullptr; i += 2) {
    GtkFileFilter* file_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(file_filter, parts[i]);
    gchar** patterns = g_strsplit(parts[i + 1], ";", -1);
    for (int p = 0; patterns[p] != nullptr; ++p) gtk_file_filter_add_pattern(file_filter, patterns[p]);
    g_strfreev(patterns);
    gtk_file_chooser_add_filter(chooser, file_filter);  // the first added is selected
  }
  g_strfreev(parts);
}

std::optional<std::string> RunChooser(TForm* owner, GtkFileChooserAction action,
                                      const std::string& title, std::string_view filter,
                                      std::string_view proposed_name) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title.c_str(), owner != nullptr ? GTK_WINDOW(owner->Widget()) : nullptr, action,
      ClassLibraryText(rsMbCancel).c_str(), GTK_RESPONSE_CANCEL,
      ClassLibraryText(rsMbOK).c_str(), GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  AddFilters(chooser, filter);
  gchar* folder = g_get_current_dir();
  gtk_file_chooser_set_current_folder(chooser, folder);
  g_free(folder);
  if (!proposed_name.empty())
    gtk_file_chooser_set_current_name(chooser, std::string(proposed_name).c_str());

  std::optional<std::string> chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
      chosen = file;
      g_free(file);
    }
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(TForm* owner, std::string_view filter) {
  std::optional<std::string> file =
      RunChooser(owner, GTK_FILE_CHOOSER_ACTION_OPEN, ClassLibraryText(rsOpenFileTitle), filter, {});
  // The open dialog can still return a typed name that does not exist.
  if (file && !g_file_test(file->c_str(), G_FILE_TEST_IS_REGULAR)) return std::nullopt;
  return file;
}

std::optional<std::string> ChooseFileToSave(TForm* owner, std::string_view filter,
                                            std::string_view proposed_name) {
  std::optional<std::string> file = RunChooser(owner, GTK_FILE_CHOOSER_ACTION_SAVE,
                                               ClassLibraryText(rsSaveFileTitle), filter,
                                               proposed_name);
  if (!file) return file;
  gchar* folder = g_path_get_dirname(file->c_str());
  const bool folder_exists = g_file_test(folder, G_FILE_TEST_IS_DIR);
  g_free(folder);
  return folder_exists ? file : std::nullopt;
}

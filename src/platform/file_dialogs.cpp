// Open and save dialogs over GtkFileChooserDialog.
#include "platform/file_dialogs.h"

#include <gtk/gtk.h>

#include "core/base/glib_ownership.h"
#include "platform/class_library_texts.h"
#include "platform/form.h"

namespace {

void AddFilters(GtkFileChooser* chooser, std::string_view filter) {
  gchar** parts = g_strsplit(std::string(filter).c_str(), "|", -1);
  for (int i = 0; parts[i] != nullptr && parts[i + 1] != nullptr; i += 2) {
    GtkFileFilter* file_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(file_filter, parts[i]);
    gchar** patterns = g_strsplit(parts[i + 1], ";", -1);
    for (int p = 0; patterns[p] != nullptr; ++p)
      gtk_file_filter_add_pattern(file_filter, patterns[p]);
    g_strfreev(patterns);
    gtk_file_chooser_add_filter(chooser, file_filter);  // the first added is selected
  }
  g_strfreev(parts);
}

// Why a chosen name cannot be taken, or an empty text when it can.
using NameCheck = std::string (*)(const std::string& file);

// The chooser's answer to OK: a refused name keeps the dialog open and says why in a line of
// its own above the buttons, so a typing error never looks like a file that was taken.
struct Refusal {
  NameCheck check;
  GtkWidget* message;
};

void RefuseUnusableName(GtkDialog* dialog, int response, Refusal* refusal) {
  if (response != GTK_RESPONSE_ACCEPT) return;
  const GTextPtr file(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
  const std::string reason = file ? refusal->check(file.get()) : std::string();
  if (reason.empty()) return;
  gtk_label_set_text(GTK_LABEL(refusal->message), reason.c_str());
  gtk_widget_show(refusal->message);
  g_signal_stop_emission_by_name(dialog, "response");
}

// `text` with its "%s" replaced by the file's name as the user's system shows names.
std::string WithFileName(const std::string& text, const std::string& file) {
  const std::string shown = TakeGText(g_filename_display_name(file.c_str()));
  std::string result = text;
  if (const size_t at = result.find("%s"); at != std::string::npos) result.replace(at, 2, shown);
  return result;
}

std::string ExistingFileCheck(const std::string& file) {
  if (g_file_test(file.c_str(), G_FILE_TEST_IS_REGULAR)) return {};
  return WithFileName(ClassLibraryText(rsFileNotFound), file);
}

std::string ExistingFolderCheck(const std::string& file) {
  const std::string folder_name = TakeGText(g_path_get_dirname(file.c_str()));
  if (g_file_test(folder_name.c_str(), G_FILE_TEST_IS_DIR)) return {};
  return WithFileName(ClassLibraryText(rsFolderNotFound), folder_name);
}

std::optional<std::string> RunChooser(TForm* owner, GtkFileChooserAction action,
                                      const std::string& title, std::string_view filter,
                                      std::string_view proposed_name, NameCheck check) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title.c_str(), owner != nullptr ? GTK_WINDOW(owner->Widget()) : nullptr, action,
      ClassLibraryText(rsMbCancel).c_str(), GTK_RESPONSE_CANCEL, ClassLibraryText(rsMbOK).c_str(),
      GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  AddFilters(chooser, filter);
  gtk_file_chooser_set_current_folder(chooser, TakeGText(g_get_current_dir()).c_str());
  if (!proposed_name.empty())
    gtk_file_chooser_set_current_name(chooser, std::string(proposed_name).c_str());

  Refusal refusal{check, gtk_label_new(nullptr)};
  gtk_misc_set_alignment(GTK_MISC(refusal.message), 0.0f, 0.5f);
  gtk_label_set_line_wrap(GTK_LABEL(refusal.message), TRUE);
  gtk_file_chooser_set_extra_widget(chooser, refusal.message);  // hidden until a refusal
  // Runs after the chooser's own answer, which may already have kept the dialog open (a
  // folder name opens the folder), and before the run ends.
  g_signal_connect(dialog, "response", G_CALLBACK(RefuseUnusableName), &refusal);

  std::optional<std::string> chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (const GTextPtr file{gtk_file_chooser_get_filename(chooser)}) chosen = file.get();
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(TForm* owner, std::string_view filter) {
  return RunChooser(owner, GTK_FILE_CHOOSER_ACTION_OPEN, ClassLibraryText(rsOpenFileTitle), filter,
                    {}, ExistingFileCheck);
}

std::optional<std::string> ChooseFileToSave(TForm* owner, std::string_view filter,
                                            std::string_view proposed_name) {
  return RunChooser(owner, GTK_FILE_CHOOSER_ACTION_SAVE, ClassLibraryText(rsSaveFileTitle), filter,
                    proposed_name, ExistingFolderCheck);
}

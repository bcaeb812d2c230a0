// Message box and clipboard.
#pragma once

#include <string_view>

class TForm;

enum TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation };

// A modal message box with one OK button over `parent` (may be nullptr). The texts are shown
// as they are, never read as a format.
void ShowMessageBox(TForm* parent, std::string_view title, std::string_view message,
                    TMsgDlgType type);

// Puts plain text on the clipboard proper (not the primary selection).
void SetClipboardText(std::string_view text);

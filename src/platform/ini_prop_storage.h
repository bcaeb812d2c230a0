// The settings store: keeps the values its form names in its settings list in one section of
// an INI file, and acts only while it is active.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

class TForm;

class TIniPropStorage : public TComponent {
 public:
  // Saves at the very start of the owner's destruction when it is active then.
  TIniPropStorage(TForm* owner, std::string_view name, std::string_view section);
  const char* ClassName() const override { return "TIniPropStorage"; }

  const std::string& IniFileName() const { return ini_file_name_; }
  void SetIniFileName(std::string_view file_name) { ini_file_name_ = file_name; }
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  // Reads the file and applies every setting to its control; a missing file or key leaves the
  // controls as they are.
  void Restore();
  // Writes every setting into the file, keeping everything else the file holds.
  void Save();

 private:
  TForm* form_;
  std::string ini_file_name_;
  std::string section_;
  bool active_ = false;
};

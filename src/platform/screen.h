// The screen's list of all forms, in the order they were made.
#pragma once

#include <vector>

class TForm;

class TScreen {
 public:
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int index) const { return forms_.at(index); }
  void AddForm(TForm* form) { forms_.push_back(form); }
  void RemoveForm(TForm* form) { std::erase(forms_, form); }

 private:
  std::vector<TForm*> forms_;
};

TScreen& Screen();

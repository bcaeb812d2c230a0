// The screen: its list of all forms, in the order they were made, and its resolution.
#pragma once

#include <vector>

class TForm;

class TScreen {
 public:
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int index) const { return forms_.at(index); }
  void AddForm(TForm* form) { forms_.push_back(form); }
  void RemoveForm(TForm* form) { std::erase(forms_, form); }

  // The screen's resolution as the toolkit takes it for its own text (the desktop's font
  // resolution, from its settings daemon or the Xft.dpi resource); the design's 96 when the
  // display says nothing.
  int PixelsPerInch() const;
  // Whether forms are scaled from their 96-dpi design to that resolution as they are created.
  bool ScalesForms() const { return scales_forms_; }
  void SetScalesForms(bool scales) { scales_forms_ = scales; }

 private:
  std::vector<TForm*> forms_;
  bool scales_forms_ = false;
};

TScreen& Screen();

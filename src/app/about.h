// The About window: product name and version from the executable's own version record, the
// copyright text, and the licences of the libraries the program is built on.
#pragma once

#include "app/i18n.h"

class TPageControl;
class TTabSheet;
class TLabel;
class TMemo;
class TButton;
class TListBox;
class TSplitter;

class TFormAbout : public TFormi18n {
 public:
  explicit TFormAbout(TComponent* owner);
  const char* ClassName() const override { return "TFormAbout"; }

  TPageControl* PageControl1;
  // The first tab: name, version, copyright.
  TTabSheet* TabSheet1;
  TLabel* Label_AppName;
  TLabel* Label_AppVersion;
  TMemo* Memo1;
  TButton* Button_OK;
  // The licence tab: the list of libraries and licences, and the chosen one's text.
  TTabSheet* TabSheet3;
  TListBox* ListBox1;
  TSplitter* Splitter1;
  TMemo* Memo2;

  void FormCreate(TComponent* sender);
  void FormShow(TComponent* sender);
  void PageControl1Change(TComponent* sender);
  void TabSheet3Show(TComponent* sender);
  void ListBox1SelectionChange(TComponent* sender);
  void Button_OKClick(TComponent* sender);

 private:
  void CreateDesign();
  void BindEvents();
};

// Copies the catalogue's current texts into the About window: captions, the licence list and
// the copyright text. The list and the text are appended to, not replaced.
void UpdateAboutCaptions(TFormAbout& about);

// The About window: its design and its handlers.
#include "app/about.h"

#include <string>

#include "app/globalstr.h"
#include "core/version/executable_file.h"
#include "core/version/version_text.h"
#include "platform/list_box.h"
#include "platform/memo.h"
#include "platform/page_control.h"
#include "platform/splitter.h"
#include "platform/std_controls.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

const TFont kSans12{"Sans", 12, false};
const TFont kMonospace19{"Monospace", 19, false};
const TFont kMonospace12{"Monospace", 12, false};

// The list entries and the texts they stand for, in list order.
struct LicenceEntry {
  const TCatalogueString& entry;
  const TCatalogueString& text;
};
const LicenceEntry kLicenceEntries[] = {
    {strclasslib, strclasslibnotice},
    {strclassliblicense, strclassliblicensetext},
    {strruntimelib, strruntimelibnotice},
    {strruntimeliblicense, strruntimeliblicensetext},
};

}  // namespace

TFormAbout::TFormAbout(TComponent* owner) : TFormi18n(owner, "FormAbout") {
  CreateDesign();
  BindEvents();
}

void TFormAbout::CreateDesign() {
  SetDesignBounds(0, 0, kWidth, kHeight);
  SetMinimumSize(kWidth, kHeight);
  SetPosition(poOwnerFormCenter);
  SetAlwaysOnTop(true);
  SetFont(kSans12);

  PageControl1 = new TPageControl(this, "PageControl1");
  PageControl1->SetBounds(0, 0, kWidth, kHeight);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);

  TabSheet1 = new TTabSheet(this, "TabSheet1", PageControl1);
  TabSheet1->SetFont(kSans12);
  // The labels span the tab with their text centred, so the text stays in the middle however
  // wide the window is made.
  Label_AppName = new TLabel(this, "Label_AppName");
  Label_AppName->SetBounds(0, 10, kWidth, 23);
  Label_AppName->SetFont(kMonospace19);
  Label_AppName->SetAlignment(taCenter);
  Label_AppName->SetParent(TabSheet1);
  TabSheet1->Place(Label_AppName, TPlacement::Anchored(akLeft | akTop | akRight, {0, 10, 0, 0}));
  Label_AppVersion = new TLabel(this, "Label_AppVersion");
  Label_AppVersion->SetBounds(0, 37, kWidth, 15);  // 4 below the name
  Label_AppVersion->SetFont(kMonospace12);
  Label_AppVersion->SetAlignment(taCenter);
  Label_AppVersion->SetParent(TabSheet1);
  TabSheet1->Place(Label_AppVersion, TPlacement::Anchored(akLeft | akTop | akRight, {0, 37, 0, 0}));
  Memo1 = new TMemo(this, "Memo1");
  Memo1->SetBounds(50, 64, kWidth - 100, 176);  // 12 below the version
  Memo1->SetFont(kSans12);
  Memo1->SetBorder(false);
  Memo1->SetScrollBars(ssNone);
  Memo1->SetWindowBackground(true);
  Memo1->SetParent(TabSheet1);
  TabSheet1->Place(Memo1, TPlacement::Anchored(akLeft | akTop | akRight, {50, 64, 50, 0}));
  // Unanchored sideways, the button stays centred on the tab, and so on the memo, which keeps
  // the same distance to both sides.
  Button_OK = new TButton(this, "Button_OK");
  Button_OK->SetBounds((kWidth - 75) / 2, 0, 75, 30);
  Button_OK->SetFont(kSans12);
  Button_OK->SetTabOrder(0);
  Button_OK->SetParent(TabSheet1);
  TabSheet1->Place(Button_OK, TPlacement::Anchored(akBottom, {0, 0, 0, 8}));

  TabSheet3 = new TTabSheet(this, "TabSheet3", PageControl1);
  TabSheet3->SetFont(kSans12);
  ListBox1 = new TListBox(this, "ListBox1");
  ListBox1->SetBounds(4, 4, 100, kHeight - 8);
  ListBox1->SetFont(kSans12);
  ListBox1->SetTabOrder(0);
  ListBox1->SetParent(TabSheet3);
  TabSheet3->Place(ListBox1, TPlacement::Docked(alLeft, {4, 4, 0, 4}, 100));
  Splitter1 = new TSplitter(this, "Splitter1");
  Splitter1->SetBounds(104, 0, 10, kHeight);
  Splitter1->SetParent(TabSheet3);
  TabSheet3->Place(Splitter1, TPlacement::Docked(alLeft));
  Memo2 = new TMemo(this, "Memo2");
  Memo2->SetBounds(114, 4, kWidth - 118, kHeight - 8);
  Memo2->SetFont(kSans12);
  Memo2->SetScrollBars(ssVertical);
  Memo2->SetTabOrder(1);
  Memo2->SetParent(TabSheet3);
  TabSheet3->Place(Memo2, TPlacement::Docked(alClient, {0, 4, 4, 4}));

  // The arrangement is the same in every language: a right-to-left one mirrors nothing here.
  PageControl1->KeepLeftToRight();
}

void TFormAbout::BindEvents() {
  OnCreate = [this](TComponent* sender) { FormCreate(sender); };
  OnShow = [this](TComponent* sender) { FormShow(sender); };
  PageControl1->OnChange = [this](TComponent* sender) { PageControl1Change(sender); };
  TabSheet3->OnShow = [this](TComponent* sender) { TabSheet3Show(sender); };
  ListBox1->OnSelectionChange = [this](TComponent* sender) { ListBox1SelectionChange(sender); };
  Button_OK->OnClick = [this](TComponent* sender) { Button_OKClick(sender); };
}

void TFormAbout::FormCreate(TComponent*) { ApplyStartupLanguage(); }

void TFormAbout::FormShow(TComponent*) {
  UpdateAboutCaptions(*this);
  // From the file the program was started from; a record, table or key that is missing there
  // leaves the text empty.
  const ExecutableVersion version = ReadOwnExecutableVersion();
  Label_AppName->SetCaption(version.ProductName);
  Label_AppVersion->SetCaption(VersionText(version.FileVersion));
}

void UpdateAboutCaptions(TFormAbout& about) {
  about.SetTitle(strabout.Text());
  about.Button_OK->SetCaption(strok.Text());
  about.TabSheet1->SetCaption(strabout.Text());
  about.TabSheet3->SetCaption(strtpll.Text());
  for (const LicenceEntry& licence : kLicenceEntries) about.ListBox1->AddItem(licence.entry.Text());
  about.Memo1->Append(strcopyrighttext.Text());
}

void TFormAbout::PageControl1Change(TComponent*) {
  switch (PageControl1->PageIndex()) {
    case 0:
      // Back on the first tab the window takes its design size again.
      SetClientSize(Scale96ToForm(kWidth), Scale96ToForm(kHeight));
      PageControl1->Invalidate();  // the tab control covers the whole window
      break;
    case 1: PageControl1->Invalidate(); break;
    default: break;
  }
}

void TFormAbout::TabSheet3Show(TComponent*) {
  if (ListBox1->Count() > 0 && ListBox1->ItemIndex() < 0) ListBox1->SetItemIndex(0);
}

void TFormAbout::ListBox1SelectionChange(TComponent*) {
  Memo2->Clear();
  const std::string selected = ListBox1->GetSelectedText();
  // Compared with the texts as they are now, so a translated list finds its translated texts.
  for (const LicenceEntry& licence : kLicenceEntries)
    if (selected == licence.entry.Text()) Memo2->Append(licence.text.Text());
  Memo2->SetCaretPosition(0);
}

void TFormAbout::Button_OKClick(TComponent*) { Close(); }

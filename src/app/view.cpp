// The working window's behaviour: start-up, the refresh tick, the picture, the code word, the
// display kind and pin mapping, and the settings files.
#include "app/view.h"

#include <glib.h>

#include <algorithm>
#include <vector>

#include "app/globalstr.h"
#include "app/kind_button_table.h"
#include "app/pin_column_table.h"
#include "core/base/environment.h"
#include "core/base/glib_ownership.h"
#include "core/layout/design_scale.h"
#include "core/picture/segment_painter.h"
#include "core/segments/code_word.h"
#include "core/segments/hit_test.h"
#include "core/segments/pin_mapping.h"
#include "core/segments/wiring.h"
#include "core/settings/settings_path.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/ini_prop_storage.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

TSeg Seg;
std::unique_ptr<SegmentPainter> SegmentBitmap;
uint32_t QKeyCount = 0;
bool HiddenTextOn = false;

namespace {

constexpr uint16_t kKeyQ = 81;

// The picture is drawn at the screen's resolution, but its segments are hit in the picture's own
// pixels: the pointer is traced back to the picture pixel it points at.
int SegmentUnderPointer(const TFormView& view, int32_t X, int32_t Y) {
  const DesignScale scale{kDesignPixelsPerInch, view.PixelsPerInch()};
  return FindSegmentAt(Seg, scale.DesignPixelAt(X), scale.DesignPixelAt(Y));
}

// A press on a segment and a screen reader's toggle do the same; the next tick shows it.
void ToggleSegment(int record) { Seg.SegmentTable[record].Lit = !Seg.SegmentTable[record].Lit; }

struct PinControls {
  std::vector<TLabel*> labels;
  std::vector<PinEntry> entries;
};

// Every enabled pin edit of the window, in the order of the pin columns.
PinControls EnabledPinEdits(const TFormView& view) {
  PinControls pins;
  pins.labels.reserve(PinColumns().size());
  pins.entries.reserve(PinColumns().size());
  for (const PinColumn& pin : PinColumns()) {
    const TEdit* edit = view.*pin.edit;
    if (!edit->Enabled()) continue;
    pins.labels.push_back(view.*pin.label);
    pins.entries.push_back({std::string(pin.segment), true, edit->Text()});
  }
  return pins;
}

}  // namespace

void InitSegmentTable() {
  FillSegmentTable(Seg, [](std::string_view identifier) {
    const TCatalogueString* entry = FindCatalogueString(identifier);
    return entry != nullptr ? std::string(entry->Text()) : std::string();
  });
}

// ---- window life ---------------------------------------------------------------------------

void TFormView::FormCreate(TComponent*) {
  ApplyStartupLanguage();
  InitSegmentTable();
}

void TFormView::FormShow(TComponent*) {
  UpdateViewCaptions(*this);
  CreateSegmentBitmap();
  Seg.CurrentSegType = tmSeg8;
  Timer_PinMapping->SetEnabled(true);
  RadioButton_Seg8->SetChecked(true);
  SegmentSet(this);
  QKeyCount = 0;

  IniPropStorage1->SetIniFileName(SettingsFilePath(EnvironmentVariable("XDG_CONFIG_HOME"),
                                                   EnvironmentVariable("HOME"), ExecutablePath()));
  IniPropStorage1->SetActive(true);
  IniPropStorage1->Restore();
  IniPropStorage1->SetActive(false);
}

void TFormView::Timer_PinMappingTimer(TComponent*) {
  PinMappingCheck(this);
  ReadPinMapping();
  DrawSegments();
  ShowSegmentBitmap();
  ShowSegmentsToReaders();
  UpdateCode();
  if (QKeyCount > 1) HiddenTextOn = true;
  QKeyCount = 0;
}

void TFormView::FormKeyDown(TComponent*, uint16_t& key, uint32_t) {
  if (key == kKeyQ) ++QKeyCount;
}

void TFormView::FormClose(TComponent*, TCloseAction&) {
  // Armed here, the store writes the settings while the window is destroyed at program end.
  IniPropStorage1->SetActive(true);
  Application()->Terminate();
}

void TFormView::MenuItem_FileExitClick(TComponent*) { Application()->Terminate(); }

// ---- picture -------------------------------------------------------------------------------

void TFormView::CreateSegmentBitmap() {
  SegmentBitmap =
      std::make_unique<SegmentPainter>(Image1->Width(), Image1->Height(), PixelsPerInch());
}

void TFormView::DrawSegments() {
  if (SegmentBitmap) SegmentBitmap->DrawSegments(Seg, HiddenTextOn);
}

void TFormView::ShowSegmentBitmap() {
  if (!SegmentBitmap) return;
  // The picture control shows this very picture already, unchanged (no two pictures share a
  // version): looking through its rows for changes would find none.
  const uint64_t version = SegmentBitmap->PictureVersion();
  if (version == shown_picture_version_) return;
  Image1->Draw(0, 0, SegmentBitmap->Surface());
  shown_picture_version_ = version;
}

void TFormView::CheckBox_LabelsChange(TComponent*) { Seg.ShowLabels = CheckBox_Labels->Checked(); }

bool TFormView::PointInSegment(int32_t X, int32_t Y, PSegStroke stroke) const {
  return ::PointInSegment(X, Y, *stroke);
}

void TFormView::Image1MouseDown(TComponent*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
  const int hit = SegmentUnderPointer(*this, X, Y);
  if (hit >= 0) ToggleSegment(hit);
}

void TFormView::Image1MouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  Image1->SetCursor(SegmentUnderPointer(*this, X, Y) >= 0 ? crHandPoint : crDefault);
}

void TFormView::Image1MouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {}

void TFormView::Image1Click(TComponent*) {}

void TFormView::Image1PartToggle(TComponent*, int32_t id) {
  // The reader may act on a segment of a kind left since the last tick; a press could not
  // reach it now either.
  if (id >= 0 && id < kSegmentCount && BelongsTo(Seg.SegmentTable[id], Seg.CurrentSegType))
    ToggleSegment(id);
}

void TFormView::ShowSegmentsToReaders() {
  if (!Image1->PartsReadable()) return;
  const PinControls pins = EnabledPinEdits(*this);
  const std::vector<std::string> problems = PinErrorReasons(pins.entries, Seg.CurrentSegType);
  const DesignScale scale{kDesignPixelsPerInch, PixelsPerInch()};
  std::vector<TPicturePart> parts;
  for (int i = 0; i < kSegmentCount; ++i) {
    const TSegStroke& stroke = Seg.SegmentTable[i];
    if (!BelongsTo(stroke, Seg.CurrentSegType)) continue;
    TPicturePart& part = parts.emplace_back();
    part.id = i;
    part.name = stroke.Txt.Text;
    part.checked = stroke.Lit;
    // The segment's pin edit is the one the pins are read from.
    part.description = "pin " + std::to_string(stroke.Pin);
    for (std::size_t pin = 0; pin < pins.entries.size(); ++pin) {
      if (pins.entries[pin].name == stroke.Txt.Text && !problems[pin].empty())
        part.description = problems[pin];
    }
    const PixelBox box = SegmentBox(stroke);
    part.left = box.left;
    part.width = box.width;
    scale.ApplyToSpan(part.left, part.width);
    part.top = box.top;
    part.height = box.height;
    scale.ApplyToSpan(part.top, part.height);
  }
  Image1->SetParts(parts);
}

// ---- code word -----------------------------------------------------------------------------

void TFormView::UpdateCode() { Label_Code_Result->SetCaption(CodeWordText(Seg)); }

void TFormView::ConfigureUpdate(TComponent*) {
  Seg.CommonAnode = RadioButton_CC->Checked() ? tcCC : tcCA;
}

void TFormView::Label_Code_ResultClick(TComponent*) {
  SetClipboardText(Label_Code_Result->Caption());
  ShowMessageBox(this, strinfomation.Text(), strcopiedtoclipboard.Text(), mtInformation);
}

void TFormView::Label_Code_ResultMouseEnter(TComponent*) {
  Label_Code_Result->SetCursor(crHandPoint);
  Label_Code_Result->SetFontColor(clHighlight);
}

void TFormView::Label_Code_ResultMouseLeave(TComponent*) {
  Label_Code_Result->SetCursor(crDefault);
  Label_Code_Result->SetFontColor(clDefault);
}

// ---- display kind and pins -----------------------------------------------------------------

void TFormView::SegmentSet(TComponent*) {
  // The first checked button sets the kind and enables the pin edits (and their labels) of its
  // segments; with none checked the kind stays and every pin edit is enabled.
  const KindButton* checked = nullptr;
  for (const KindButton& kind : KindButtons()) {
    if (checked == nullptr && (this->*kind.button)->Checked()) checked = &kind;
  }
  std::vector<std::string> segments;
  if (checked != nullptr) {
    Seg.CurrentSegType = checked->kind;
    segments = SegmentNamesOf(checked->kind);
  }
  for (const PinColumn& pin : PinColumns()) {
    const bool enabled = checked == nullptr ||
                         std::find(segments.begin(), segments.end(), pin.segment) != segments.end();
    (this->*pin.edit)->SetEnabled(enabled);
    (this->*pin.label)->SetEnabled(enabled);
  }
}

void TFormView::PinMappingCheck(TComponent*) {
  const PinControls pins = EnabledPinEdits(*this);
  const std::vector<bool> errors = CheckPins(pins.entries, Seg.CurrentSegType);
  for (size_t i = 0; i < pins.labels.size(); ++i)
    pins.labels[i]->SetFontColor(errors[i] ? clRed : clDefault);
}

void TFormView::ReadPinMapping() { ReadPins(EnabledPinEdits(*this).entries, Seg); }

void TFormView::Button_ResetSettingClick(TComponent*) {
  RadioButton_Seg8->SetChecked(true);
  RadioButton_CC->SetChecked(true);
  CheckBox_Labels->SetChecked(false);
  ResetPinsToDefaults();
}

void TFormView::Edit_DP1Change(TComponent*) {}

// ---- settings files ------------------------------------------------------------------------

namespace {

// Runs one store operation on a chosen file and binds the store back to the settings file.
template <typename Operation>
void WithStoreOn(TIniPropStorage& store, const std::string& file_name, Operation operation) {
  const std::string settings_file = store.IniFileName();
  store.SetActive(false);
  store.SetIniFileName(file_name);
  store.SetActive(true);
  operation(store);
  store.SetActive(false);
  store.SetIniFileName(settings_file);
}

}  // namespace

void TFormView::MenuItem_FileLoadClick(TComponent*) {
  if (std::optional<std::string> file = ChooseFileToOpen(this, kIniFileFilter))
    WithStoreOn(*IniPropStorage1, *file, [](TIniPropStorage& store) { store.Restore(); });
}

void TFormView::MenuItem_FileSaveClick(TComponent*) {
  const std::unique_ptr<GDateTime, Releaser<GDateTime, g_date_time_unref>> now(
      g_date_time_new_now_local());
  const std::string proposed =
      "tavik_config" + TakeGText(g_date_time_format(now.get(), "%H%M")) + ".ini";
  if (std::optional<std::string> file = ChooseFileToSave(this, kIniFileFilter, proposed))
    WithStoreOn(*IniPropStorage1, *file, [](TIniPropStorage& store) { store.Save(); });
}
